#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

namespace bremora::gui {

// The About box: no title bar, centred, closes on "OK", on a click on its frame and
// on any key.
class AboutBox : public QDialog {
    Q_OBJECT
  public:
    explicit AboutBox(QWidget* parent = nullptr);

    static QString versionText();
    static QString productName();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

}  // namespace bremora::gui
