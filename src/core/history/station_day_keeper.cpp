/*
 * Mirrors the live channel stations table into the history file's per-day station rows.
 * restoreToday loads today's rows back into the table at start-up. After each stored minute,
 * minuteStored writes only the stations changed since the last write, under the table's day, and
 * deletes days older than HISTORY_DAYS in batches. spanFigures and writeDayCsv read days back,
 * from the file when there is one and otherwise from the live table. A failed write is reported
 * once and retried with the next minute.
 */
#include "core/history/station_day_keeper.h"

#include <memory>

#include "core/report/stations_csv.h"

namespace bremora {

StationDayKeeper::StationDayKeeper(HistoryRecorder& history, ChannelStations& stations,
                                   const Clock& clock, const Settings& settings)
    : history_(history), stations_(stations), clock_(clock), settings_(settings) {
    // Reserved to the table's capacity, so filling in the changed indices does not grow it later.
    changed_.reserve(ChannelStations::kCapacity);
}

void StationDayKeeper::restoreToday() {
    // Set even without a database, so that minuteStored and writeDayCsv have a day to compare
    // against.
    tableDay_ = localDayOf(clock_.now());
    seenClears_ = stations_.clears();
    HistoryDatabase* database = history_.database();
    if (database == nullptr)
        return;
    StationDayTable& table = database->stationDays();
    const std::vector<StationDay> days = table.read(tableDay_, tableDay_ + 1);
    std::vector<ChannelStation> kept;
    kept.reserve(days.size());
    for (const StationDay& day : days)
        kept.push_back(day.station);
    const StationDayTotals totals = table.totals(tableDay_, tableDay_ + 1);
    stations_.restore(kept, totals.airtime, totals.dropped);
    // Taking the generation after the restore keeps the rows just read from being written straight
    // back.
    keptGeneration_ = stations_.generation();
    keptOnce_ = true;
}

void StationDayKeeper::minuteStored(const DateTime& now) {
    // A cleared table starts over under the day of the clear, so its rows no longer go to the day
    // it was restored for.
    if (stations_.clears() != seenClears_) {
        seenClears_ = stations_.clears();
        tableDay_ = localDayOf(now);
    }
    if (history_.database() == nullptr)
        return;
    keep();
    deleteOldDays(now);
}

void StationDayKeeper::keepNow() {
    if (history_.database() != nullptr)
        keep();
}

void StationDayKeeper::keep() {
    // Nothing has changed since the last write, so no statement runs.
    if (keptOnce_ && stations_.generation() == keptGeneration_)
        return;
    // More dropped than the table noted: the day is written afresh from the table.
    const bool replaceDay = stations_.droppedListOverflowed();
    if (replaceDay) {
        // Every index from 0 to n-1, so the whole table is written.
        changed_.resize(stations_.stations().size());
        for (std::size_t i = 0; i < changed_.size(); ++i)
            changed_[i] = static_cast<std::uint16_t>(i);
    } else {
        stations_.changedStations(changed_);
    }
    const StationDayTable::WriteResult result =
        history_.database()->stationDays().write(tableDay_, stations_, changed_, replaceDay);
    if (result.status != StationDayTable::Write::Written) {
        const std::string why = result.status == StationDayTable::Write::Busy
                                    ? "the file is locked by another program"
                                    : result.error;
        reportOnce("Channel stations not kept (" + why + "); kept to try again");
        return;
    }
    // Reached only on success. After a failure the changes stay unmarked and the generation still
    // differs, so the next call tries them again.
    stations_.markKept(changed_);
    keptGeneration_ = stations_.generation();
    keptOnce_ = true;
    faultReported_ = false;
    ++writes_;
}

void StationDayKeeper::deleteOldDays(const DateTime& now) {
    const int days = settings_.HISTORY_DAYS;
    const std::int64_t today = localDayOf(now);
    // Once the day's pass has ended, this returns early; a negative count from deleteBefore leaves
    // the pass open for another try.
    if (days <= 0 || deletedUpToDay_ == today)
        return;
    const int deleted =
        history_.database()->stationDays().deleteBefore(today - days, kStationDayDeleteBatch);
    // A full batch leaves more for the next roll-over; a short one ends the day's pass.
    if (deleted >= 0 && deleted < kStationDayDeleteBatch)
        deletedUpToDay_ = today;
}

StationDayKeeper::Span StationDayKeeper::spanFigures(std::int64_t firstDay, std::int64_t endDay) {
    Span span;
    if (HistoryDatabase* database = history_.database()) {
        StationDayTable& table = database->stationDays();
        StationDayCombiner combiner;
        table.forEach(firstDay, endDay, [&combiner](const StationDay& day) { combiner.add(day); });
        span.rows = combiner.finish();
        span.totals = table.totals(firstDay, endDay);
    } else if (tableDay_ >= firstDay && tableDay_ < endDay) {
        span.rows.reserve(stations_.stations().size());
        for (const ChannelStation& station : stations_.stations())
            span.rows.push_back(figuresOf(station));
        span.totals = {stations_.dayAirtime(), stations_.droppedStations()};
    }
    return span;
}

std::string StationDayKeeper::writeDayCsv(const std::filesystem::path& folder, const DateTime& day,
                                          const DateTimeTexts& texts) {
    auto rows = std::make_unique<StationRows>();
    const std::int64_t wanted = localDayOf(day);
    if (wanted == tableDay_) {
        rows->refresh(stations_);
    } else {
        Span kept = spanFigures(wanted, wanted + 1);
        // A day with no kept rows writes no file and returns an empty string.
        if (kept.rows.empty())
            return "";
        rows->show(std::move(kept.rows), kept.totals.airtime, false);
    }
    return writeStationsCsvFile(folder / stationsCsvFileName(day, texts), *rows);
}

void StationDayKeeper::reportOnce(const std::string& text) {
    if (faultReported_)
        return;
    faultReported_ = true;
    history_.reportFault(text);
}

}  // namespace bremora
