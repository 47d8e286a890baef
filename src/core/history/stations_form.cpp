/*
 * Keeps which day, week or month the stations window shows and decides where its rows come from:
 * the keeper's running table when the span is a Day span of the table's day, otherwise figures
 * gathered from kept days. Rows are filled in two steps, gather() and then fill(); fill() records
 * the span, live flag, table generation and keeper write count it showed, and stale() compares the
 * current values with them to tell when another gather and fill is due.
 */
#include "core/history/stations_form.h"

#include <array>

#include "core/history/history_row.h"
#include "core/report/stations_csv.h"
#include "core/util/date_time.h"

namespace bremora {

namespace {

constexpr std::array<HistorySpanKind, 3> kKinds = {HistorySpanKind::Day, HistorySpanKind::Week,
                                                   HistorySpanKind::Month};

}  // namespace

std::span<const HistorySpanKind> stationSpanKinds() {
    return kKinds;
}

StationsForm::StationsForm(StationDayKeeper& keeper, const Clock& clock)
    : keeper_(keeper), clock_(clock) {
    // Opens on the Day span holding the clock's now.
    span_ = historySpanContaining(HistorySpanKind::Day, clock_.now());
}

void StationsForm::setKind(HistorySpanKind kind) {
    // Showing today, the new span holds now; otherwise it holds the shown span's start, so a past
    // Tuesday switched to Week shows that Tuesday's week.
    show(historySpanContaining(kind, showsToday() ? clock_.now() : span_.first));
}

void StationsForm::stepBack() {
    show(stepHistorySpan(span_, -1));
}

void StationsForm::stepForward() {
    if (canStepForward())
        show(stepHistorySpan(span_, 1));
}

void StationsForm::showToday() {
    show(historySpanContaining(span_.kind, clock_.now()));
}

bool StationsForm::showsToday() const {
    return span_.contains(clock_.now());
}

bool StationsForm::canStepForward() const {
    // True only while the shown span ends at or before the current minute; a span holding now ends
    // after it, so stepping stops there.
    return span_.endLocalMinute <= localMinuteOf(clock_.now());
}

void StationsForm::show(const HistorySpan& span) {
    span_ = span;
}

std::string StationsForm::title() const {
    return historySpanTitle(span_);
}

std::int64_t StationsForm::firstDay() const {
    // 1440 minutes to a day; the end is exclusive, so a week starting on day 100 has an endDay of
    // 107.
    return span_.firstLocalMinute / 1440;
}

std::int64_t StationsForm::endDay() const {
    return span_.endLocalMinute / 1440;
}

bool StationsForm::live() const {
    // A Day span whose day is not the table's day is read from the file, even when it is today.
    return span_.kind == HistorySpanKind::Day && firstDay() == keeper_.tableDay();
}

bool StationsForm::stale() const {
    if (!filledOnce_ || !(filledSpan_ == span_) || filledLive_ != live())
        return true;
    if (live())
        return keeper_.stations().generation() != filledGeneration_;
    // Kept days change only while they hold the table's day.
    return keeper_.tableDay() >= firstDay() && keeper_.tableDay() < endDay() &&
           keeper_.writes() != filledWrites_;
}

std::size_t StationsForm::gather() {
    gatheredLive_ = live();
    if (gatheredLive_) {
        // Nothing is gathered when live: the count is the table's size and fill() takes the rows
        // from the table itself.
        gathered_ = {};
        return keeper_.stations().stations().size();
    }
    gathered_ = keeper_.spanFigures(firstDay(), endDay());
    return gathered_.rows.size();
}

void StationsForm::fill(StationRows& rows) {
    filledOnce_ = true;
    filledSpan_ = span_;
    filledLive_ = gatheredLive_;
    filledGeneration_ = keeper_.stations().generation();
    filledWrites_ = keeper_.writes();
    if (gatheredLive_) {
        rows.refresh(keeper_.stations());
        filledDropped_ = keeper_.stations().droppedStations();
        return;
    }
    filledDropped_ = gathered_.totals.dropped;
    rows.show(std::move(gathered_.rows), gathered_.totals.airtime,
              span_.kind != HistorySpanKind::Day);
    // The gathered rows have been moved out; clearing drops the rest until the next gather().
    gathered_ = {};
}

std::string StationsForm::statusText(std::size_t rows) const {
    std::string text = std::to_string(rows) + " stations";
    // Multi-day kept spans add their day count: days 100 to 107 give "on 7 days".
    if (!filledLive_ && span_.kind != HistorySpanKind::Day)
        text += " on " + std::to_string(endDay() - firstDay()) + " days";
    if (filledDropped_ > 0)
        text += ", " + std::to_string(filledDropped_) + " quiet ones dropped";
    if (filledLive_) {
        text += "; table of " + std::to_string(ChannelStations::kCapacity) + " at most, " +
                std::to_string(ChannelStations::memoryBytes() / 1024) + " KB";
    }
    return text;
}

std::string StationsForm::exportFileName(const DateTimeTexts& texts) const {
    if (span_.kind == HistorySpanKind::Day)
        return stationsCsvFileName(span_.first, texts);
    // Week and Month names are built here; a Day takes the name stationsCsvFileName gives it.
    return "BremoraStations-" + windowDate(span_.first) + "-" + historySpanKindName(span_.kind) +
           ".csv";
}

}  // namespace bremora
