#pragma once
#include <QFrame>
#include <QRect>

namespace bremora::gui {

// The main window's "RX" lamp: green while packets are heard, grey otherwise.
class RxLamp : public QFrame {
  public:
    RxLamp(QWidget* parent, QRect placeTwips);

    // Every packet lights it; only a change of colour is worth a repaint.
    void setLit(bool lit);

  private:
    void paint(bool lit);

    bool lit_ = false;
};

}  // namespace bremora::gui
