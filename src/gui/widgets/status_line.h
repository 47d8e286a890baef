#pragma once
#include <QWidget>
#include <optional>
#include <string>

#include "core/app/status_hold.h"
#include "core/links/frame_status_text.h"
#include "gui/graphs/latin1_glyphs.h"
#include "gui/widgets/status_line_image.h"

namespace bremora::gui {

class RepaintPacer;

// The main window's status line: one line of plain text in a fixed place. A new text
// only marks the line for the next paint; the same text again marks nothing, and the
// window's layout is never involved.
class StatusLine : public QWidget {
    Q_OBJECT
  public:
    StatusLine(QWidget* parent, RepaintPacer& pacer);

    // Ignored while a lasting text is held.
    void setText(const std::string& text);
    // A raw frame, its text written only when the line is painted or read: frames that
    // come faster than the line is painted cost a copy of their bytes. Ignored while a
    // lasting text is held.
    void setFrame(const FrameStatusText& frame);
    // A failure: shown now and held against ordinary texts (StatusHold) on `clock`.
    void setLastingText(const std::string& text, const Clock& clock);
    QString text() const;
    // Always plain text: received texts are never read as markup.
    Qt::TextFormat textFormat() const { return Qt::PlainText; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void show(const std::string& text);
    // Whether ordinary texts must wait; a hold that has ended is forgotten, so that the
    // clock is not read for every packet after it.
    bool held();
    // The text of the frame kept, if one waits to be written.
    void writeFrame() const;

    RepaintPacer& pacer_;
    mutable std::string text_;  // single-byte, shown as Latin-1
    FrameStatusText frame_;
    mutable bool framePending_ = false;
    // The font's glyphs, looked up once: a new text is drawn without shaping it.
    std::optional<Latin1Glyphs> glyphs_;
    // The line's pixels, made once per text.
    StatusLineImage image_;
    std::optional<StatusHold> hold_;
};

}  // namespace bremora::gui
