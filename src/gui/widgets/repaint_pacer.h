#pragma once
#include <QObject>
#include <QRect>
#include <QTimer>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace bremora::gui {

class PacedList;

// Painting follows the screen, not the packets: widgets whose content changed are
// marked here and repainted together once per frame interval, so any number of
// changes within a frame costs one repaint. Lists gather their changes until then.
// A change after a pause shows within one frame interval; while changes stream in
// without a pause (a busy channel, a burst from the engine) the frames slow down to
// the busy interval: nobody reads a status line that changes two hundred times a
// second, and the last state always shows. The widgets and lists must outlive the pacer.
class RepaintPacer : public QObject {
    Q_OBJECT
  public:
    static constexpr int kFrameIntervalMs = 40;
    static constexpr int kBusyFrameIntervalMs = 250;
    // A change this soon after a frame continues a stream; this many frames in a row
    // of such changes make the frames slow down.
    static constexpr int kStreamGapMs = 2 * kFrameIntervalMs;
    static constexpr int kStreamFrames = 3;

    // `nowMs` reads a steady clock in milliseconds; the system's when empty.
    explicit RepaintPacer(QObject* parent = nullptr, std::function<qint64()> nowMs = {});

    // Marks `area` of the widget (all of it when empty) for the next frame; areas marked
    // within a frame are repainted as their bounding rectangle.
    void markDirty(QWidget* widget, QRect area = {});
    // The list's gathered changes are applied at the next frame.
    void schedule(PacedList* list);
    // Repaints what is marked now; the frame timer does it otherwise.
    void flush();
    // The frame now, if anything is marked: for changes made by a tick that is paced
    // itself (the second timer), which would otherwise wake the program once more.
    void flushMarked();
    // How long the frame now waited for was set to wait; -1 when none is due.
    int frameWaitMs() const { return frame_.isActive() ? frame_.interval() : -1; }

  private:
    void startFrame();

    std::function<qint64()> nowMs_;
    QTimer frame_;
    std::optional<qint64> lastFrameMs_;
    int streak_ = 0;  // frames in a row whose first change came soon after the last
    struct Dirty {
        QWidget* widget;
        QRect area;  // empty: the whole widget
    };
    std::vector<Dirty> dirty_;
    std::vector<PacedList*> lists_;
};

}  // namespace bremora::gui
