#pragma once
#include <QObject>
#include <QRect>
#include <QTimer>
#include <vector>

class QWidget;

namespace bremora::gui {

class PacedList;

// Painting follows the screen, not the packets: widgets whose content changed are
// marked here and repainted together once per frame interval, so any number of
// changes within a frame costs one repaint. Lists gather their changes until then.
// The widgets and lists must outlive the pacer.
class RepaintPacer : public QObject {
    Q_OBJECT
  public:
    static constexpr int kFrameIntervalMs = 40;

    explicit RepaintPacer(QObject* parent = nullptr);

    // Marks `area` of the widget (all of it when empty) for the next frame; areas marked
    // within a frame are repainted as their bounding rectangle.
    void markDirty(QWidget* widget, QRect area = {});
    // The list's gathered changes are applied at the next frame.
    void schedule(PacedList* list);
    // Repaints what is marked now; the frame timer does it otherwise.
    void flush();

  private:
    QTimer frame_;
    struct Dirty {
        QWidget* widget;
        QRect area;  // empty: the whole widget
    };
    std::vector<Dirty> dirty_;
    std::vector<PacedList*> lists_;
};

}  // namespace bremora::gui
