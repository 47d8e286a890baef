#pragma once
#include <QObject>
#include <atomic>
#include <string>
#include <thread>

#include "core/report/web_uploader.h"

namespace bremora::gui {

// The web page's FTP upload through libcurl, on one worker thread so that the window and
// the counting go on meanwhile; the result comes back through the event loop. libcurl is
// opened by the first transfer.
class CurlWebUploader : public QObject, public WebUploader {
    Q_OBJECT
  public:
    explicit CurlWebUploader(QObject* parent = nullptr);
    // Stops a running transfer and waits for its thread; its result is dropped.
    ~CurlWebUploader() override;

    bool busy() const override { return busy_; }
    void startUpload(WebUpload upload,
                     std::function<void(const std::string& failure)> done) override;

  private:
    std::thread worker_;
    std::atomic<bool> stopping_{false};
    bool busy_ = false;
};

// The transfer itself, on the calling thread: "" only when the server took the whole
// file, else why not. Gives up when `stop` turns true, after 15 s without a connection and
// after 60 s in all.
std::string uploadByFtp(const WebUpload& upload, const std::atomic<bool>& stop);

}  // namespace bremora::gui
