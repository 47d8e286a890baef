#pragma once
#include <QFrame>
#include <QRect>

namespace bremora::gui {

class RepaintPacer;

// The main window's "RX" lamp: green while packets are heard, grey otherwise.
class RxLamp : public QFrame {
  public:
    RxLamp(QWidget* parent, QRect placeTwips, RepaintPacer& pacer);

    // Every packet lights it; only a change of colour is worth a repaint, and that
    // waits for the window's next frame with the rest of what the packet changed.
    void setLit(bool lit);

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void paint(bool lit);

    RepaintPacer& pacer_;
    bool lit_ = false;
};

}  // namespace bremora::gui
