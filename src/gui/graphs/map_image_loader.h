#pragma once
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QThreadPool>
#include <atomic>
#include <functional>
#include <memory>

namespace bremora::gui {

// Loads map images off the event loop: the decode runs on a worker thread and the image
// comes back through the event loop, so packets, timers and the minute roll-over go on
// while a large map decodes. One load at a time: a new one supersedes the load in
// progress, whose decode is abandoned and whose `done` is never called.
class MapImageLoader : public QObject {
  public:
    // The image, null when the file could not be loaded.
    using Done = std::function<void(QImage image)>;

    explicit MapImageLoader(QObject* parent = nullptr);
    // Abandons the load in progress and waits for its worker to stop.
    ~MapImageLoader() override;

    // `scaledSize`, when valid, is the size wanted (a preview).
    void load(const QString& path, QSize scaledSize, Done done);
    bool loading() const { return done_ != nullptr; }

  private:
    void finished(quint64 job, QImage image);

    QThreadPool worker_;
    std::shared_ptr<std::atomic<bool>> abandon_;  // the load in progress's
    quint64 job_ = 0;
    Done done_;
};

}  // namespace bremora::gui
