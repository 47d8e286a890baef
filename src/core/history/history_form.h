#pragma once
// The History window's rules: which span it shows, stepping back and forward, following
// today as minutes come in, the figures under the mouse and the CSV export. The window
// only holds the controls and paints the canvas this draws on.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/history/history_figures.h"
#include "core/history/history_recorder.h"
#include "core/history/history_span.h"
#include "core/util/canvas.h"
#include "core/util/clock.h"

namespace bremora {

class HistoryForm {
  public:
    // Opens on today's day.
    HistoryForm(HistoryRecorder& recorder, const Clock& clock, Canvas& canvas);

    // The span of `kind` holding today when today is shown, else the shown span's start.
    void setKind(HistorySpanKind kind);
    void stepBack();
    // Not past the span holding today.
    void stepForward();
    void showToday();
    bool showsToday() const;
    bool canStepForward() const;

    // A minute was written: when today is shown, the bars of the days changed since the
    // span was read are read again and drawn.
    void minuteWritten();
    // Reads the span from the file and draws it.
    void refresh();

    const HistorySpan& span() const { return figures_.span; }
    const HistoryFigures& figures() const { return figures_; }
    std::string title() const;
    std::string hoverText(double xTwips) const;

    // "BremoraHistory-2026-12-07-Week.csv".
    std::string exportFileName() const;
    // The shown span's minutes in the form of the day's CSV; "" or kHistoryCsvError.
    std::string exportCsv(const std::filesystem::path& file);

  private:
    void show(const HistorySpan& span);

    HistoryRecorder& recorder_;
    const Clock& clock_;
    Canvas& canvas_;
    HistoryFigures figures_;
    // The file's count of changed days when the shown figures were read.
    std::uint64_t seenChanges_ = 0;
    std::vector<std::int64_t> changedDays_;
};

}  // namespace bremora
