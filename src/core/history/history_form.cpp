/*
 * Keeps one HistoryFigures for the shown span and redraws the canvas whenever it changes.
 * Navigation computes a span and hands it to show, which reads it from the recorder's database
 * when one is open, or lays out empty bars otherwise. show also records the database's count of
 * changed days. minuteWritten compares against that count to re-read only the changed days while
 * today is shown.
 */
#include "core/history/history_form.h"

#include <fstream>

#include "core/history/history_csv.h"
#include "core/history/history_graph.h"

namespace bremora {

HistoryForm::HistoryForm(HistoryRecorder& recorder, const Clock& clock, Canvas& canvas)
    : recorder_(recorder), clock_(clock), canvas_(canvas) {
    show(historySpanContaining(HistorySpanKind::Day, clock_.now()));
}

void HistoryForm::setKind(HistorySpanKind kind) {
    // When today is shown, the new span holds now; otherwise it holds the start of the shown span.
    show(historySpanContaining(kind, showsToday() ? clock_.now() : figures_.span.first));
}

void HistoryForm::stepBack() {
    show(stepHistorySpan(figures_.span, -1));
}

void HistoryForm::stepForward() {
    if (canStepForward())
        show(stepHistorySpan(figures_.span, 1));
}

void HistoryForm::showToday() {
    show(historySpanContaining(figures_.span.kind, clock_.now()));
}

bool HistoryForm::showsToday() const {
    return figures_.span.contains(clock_.now());
}

bool HistoryForm::canStepForward() const {
    // Stepping forward is allowed once the shown span has ended by the current local minute.
    return figures_.span.endLocalMinute <= localMinuteOf(clock_.now());
}

void HistoryForm::minuteWritten() {
    if (!showsToday())
        return;
    HistoryDatabase* database = recorder_.database();
    if (database == nullptr) {
        refresh();
        return;
    }
    const ChangedDays& changes = database->changedDays();
    // No day has changed since the figures were read, so there is nothing to redraw.
    if (changes.count() == seenChanges_)
        return;
    // Reading a day may sum days another program changed, which are read in turn.
    while (changes.count() != seenChanges_) {
        // If the changed days since the seen count cannot be listed, the whole span is read again.
        if (!changes.since(seenChanges_, changedDays_)) {
            refresh();
            return;
        }
        // The count is taken before re-reading, so changes caused by the re-read raise the count
        // again and are caught by the loop.
        seenChanges_ = changes.count();
        for (const std::int64_t day : changedDays_)
            resumHistoryDay(figures_, *database, day);
    }
    drawHistoryGraph(canvas_, figures_);
}

void HistoryForm::refresh() {
    show(figures_.span);
}

void HistoryForm::show(const HistorySpan& span) {
    HistoryDatabase* database = recorder_.database();
    if (database != nullptr) {
        // The count is taken before the read, so changes made during it are picked up later.
        seenChanges_ = database->changedDays().count();
        figures_ = sumHistory(span, *database);
    } else {
        figures_ = sumHistory(span, std::span<const MinuteFigures>{});
    }
    drawHistoryGraph(canvas_, figures_);
}

std::string HistoryForm::title() const {
    return historySpanTitle(figures_.span);
}

std::string HistoryForm::hoverText(double xTwips) const {
    return historyHoverText(figures_, historyBucketAt(figures_, xTwips));
}

std::string HistoryForm::exportFileName() const {
    return historyCsvFileName(figures_.span);
}

std::string HistoryForm::exportCsv(const std::filesystem::path& file) {
    HistoryDatabase* database = recorder_.database();
    const std::vector<HistoryRow> rows =
        database == nullptr
            ? std::vector<HistoryRow>{}
            : database->rows(figures_.span.firstLocalMinute, figures_.span.endLocalMinute);
    const std::string text = historyCsvText(figures_.span, rows);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out)
        return kHistoryCsvError;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    // Closing flushes the stream; a failed write or close leaves the stream false and yields the
    // error text.
    return out ? "" : kHistoryCsvError;
}

}  // namespace bremora
