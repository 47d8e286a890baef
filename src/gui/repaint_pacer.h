#pragma once
#include <QObject>
#include <QTimer>
#include <vector>

class QWidget;

namespace bremora::gui {

// Painting follows the screen, not the packets: widgets whose content changed are
// marked here and repainted together once per frame interval, so any number of
// changes within a frame costs one repaint. The widgets must outlive the pacer.
class RepaintPacer : public QObject {
    Q_OBJECT
  public:
    static constexpr int kFrameIntervalMs = 40;

    explicit RepaintPacer(QObject* parent = nullptr);

    void markDirty(QWidget* widget);
    // Repaints what is marked now; the frame timer does it otherwise.
    void flush();

  private:
    QTimer frame_;
    std::vector<QWidget*> dirty_;
};

}  // namespace bremora::gui
