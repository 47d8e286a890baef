#pragma once
#include <QDialog>
#include <filesystem>

#include "core/history/history_form.h"
#include "core/history/history_recorder.h"
#include "core/util/clock.h"
#include "gui/graphs/qt_canvas.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace bremora::gui {

class SpanChooser;

// "Bremora - History": a day, week, month or year of the history file as a graph, with
// stepping back and forward, the figures under the mouse and "Export CSV...". Not modal;
// while it shows today it follows every new minute.
class HistoryWindow : public QDialog {
    Q_OBJECT
  public:
    HistoryWindow(HistoryRecorder& recorder, const Clock& clock, std::filesystem::path exportFolder,
                  QWidget* parent = nullptr);

    HistoryForm& form() { return form_; }
    const QtCanvas& canvas() const { return canvas_; }
    QComboBox* spanChoice() const;
    QLabel* titleLabel() const;
    QLabel* hoverLabel() const { return hover_; }
    QLabel* statusLabel() const { return status_; }

    // A minute was written to the history file.
    void minuteWritten();
    // Hovering at x (twips) of the graph.
    void hoverAt(double xTwips);
    // "Export CSV...": a save dialog on the span's file; the span goes to the file chosen.
    void exportCsv();

  private:
    // The title and the buttons after the form changed its span.
    void showSpan();

    std::filesystem::path exportFolder_;
    QtCanvas canvas_;
    HistoryForm form_;
    SpanChooser* spans_ = nullptr;
    QLabel* hover_ = nullptr;
    QLabel* status_ = nullptr;
};

}  // namespace bremora::gui
