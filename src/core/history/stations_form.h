#pragma once
// The Channel Stations window's rules: the day, week or month it shows, stepping back
// and forward, following today. Today's day comes from the running table, refreshed as
// frames are heard; other spans from the figures kept in the history file, refreshed as
// minutes are written while they hold today. The window only holds the controls.
#include <cstdint>
#include <span>
#include <string>

#include "core/channel/station_rows.h"
#include "core/history/history_span.h"
#include "core/history/station_day_keeper.h"
#include "core/report/date_time_texts.h"
#include "core/util/clock.h"

namespace bremora {

// The spans the window offers: Day, Week, Month.
std::span<const HistorySpanKind> stationSpanKinds();

class StationsForm {
  public:
    // Opens on today.
    StationsForm(StationDayKeeper& keeper, const Clock& clock);

    // The span of `kind` holding today when today is shown, else the shown span's start.
    void setKind(HistorySpanKind kind);
    void stepBack();
    // Not past the span holding today.
    void stepForward();
    void showToday();
    bool showsToday() const;
    bool canStepForward() const;
    const HistorySpan& span() const { return span_; }
    // "Sun 13.12.2026", "Week 07.12.2026 - 13.12.2026", "December 2026".
    std::string title() const;

    // Whether the rows shown are out of date: something new heard or kept, or another span.
    bool stale() const;
    // Gathers the rows to show next; how many there will be.
    std::size_t gather();
    // Puts what gather() found into `rows`, sorted as they were.
    void fill(StationRows& rows);
    // "412 stations, 3 quiet ones dropped; table of 5000 at most, 1402 KB" (today) or
    // "1904 stations on 7 days, 12 quiet ones dropped" (kept days).
    std::string statusText(std::size_t rows) const;

    // "BremoraStations-13-Dec-2026.csv" for a day, as the day end names it;
    // "BremoraStations-2026-12-07-Week.csv", "BremoraStations-2026-12-01-Month.csv".
    std::string exportFileName(const DateTimeTexts& texts) const;

  private:
    bool live() const;
    std::int64_t firstDay() const;
    std::int64_t endDay() const;
    void show(const HistorySpan& span);

    StationDayKeeper& keeper_;
    const Clock& clock_;
    HistorySpan span_;
    StationDayKeeper::Span gathered_;
    bool gatheredLive_ = false;
    bool filledOnce_ = false;
    bool filledLive_ = false;
    std::uint64_t filledGeneration_ = 0;
    std::uint64_t filledWrites_ = 0;
    HistorySpan filledSpan_;
    std::uint32_t filledDropped_ = 0;
};

}  // namespace bremora
