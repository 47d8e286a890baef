#pragma once
#include <QFrame>
#include <QLine>
#include <QString>
#include <vector>

#include "gui/graphs/qt_canvas.h"

class QLabel;

namespace bremora::gui {

class RepaintPacer;

// A framed picture box of the main window: a persistent drawing surface with fixed
// decorations (caption, red axis lines, marks) that stay when the drawing is cleared.
class GraphPanel : public QFrame {
    Q_OBJECT
  public:
    struct Decorations {
        QString caption;
        int captionWidthTwips = 0;
        std::vector<QLine> redLinesTwips;  // x1, y1, x2, y2 in twips
        QString cornerMark;                // shown at cornerMarkTwips
        QPoint cornerMarkTwips;
    };

    GraphPanel(QWidget* parent, const QString& objectName, QRect placeTwips,
               const Decorations& decorations);

    QtCanvas& canvas() { return canvas_; }
    // Drawings on the canvas repaint the panel at the pacer's pace instead of at once.
    void paceRepaints(RepaintPacer& pacer);
    QLabel* captionLabel() const { return caption_; }
    // How much the panel has grown beyond its drawn size; the drawing grows as much.
    double drawingScaleX() const;
    double drawingScaleY() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // The canvas's pixels drawn on since the last repaint was asked for, in the panel.
    QRect changedArea();

    QtCanvas canvas_;
    std::vector<QLine> redLines_;
    QLabel* caption_ = nullptr;
    QSize designSize_;
};

// A caption label in the main window's dark orange on the grey background.
QLabel* makeCaption(QWidget* parent, const QString& text, QRect placeTwips);

}  // namespace bremora::gui
