/*
 * Holds a snapshot of station figures with a separate index order, so sorting permutes only 32-bit
 * indices and row(i) reads through order_. refresh copies the live table through figuresOf and
 * show takes rows of kept days; both re-sort by the column and direction last asked. cellText
 * formats one cell on demand, with times as time of day or with their date according to dated_,
 * and the CSV functions join cells and titles with CR LF line ends.
 */
#include "core/channel/station_rows.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/channel/path_advice.h"
#include "core/util/csv_field.h"

namespace bremora {

namespace {

// Indexed by the StationColumn value, so its order must follow the enum's; csvText writes these
// titles without CSV quoting.
constexpr const char* kTitles[kStationColumns] = {
    "Station",     "Frames",     "Digipeated",        "Duplicates", "Airtime s", "Share %",
    "First heard", "Last heard", "Median interval s", "Path",       "Most hops", "Advice"};

StationHabits habitsOf(const StationFigures& s) {
    return {s.path.view(), s.medianIntervalSeconds(), s.positionKnown, s.moved};
}

}  // namespace

const char* stationColumnTitle(StationColumn column) {
    return kTitles[static_cast<int>(column)];
}

std::string fixedText(double value, int decimals) {
    char buffer[48];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::string(buffer, result.ptr);
}

std::string timeOfDayText(std::int64_t seconds) {
    // The double remainder brings negative seconds into the day too: -1 gives 86399, shown as
    // 23:59:59.
    const std::int64_t inDay = ((seconds % 86400) + 86400) % 86400;
    const auto two = [](std::int64_t v) {
        // Two digits with a leading zero; hours stay below 24 and minutes and seconds below 60, so
        // v is always below 100.
        return std::string(1, static_cast<char>('0' + v / 10)) + static_cast<char>('0' + v % 10);
    };
    return two(inDay / 3600) + ":" + two(inDay / 60 % 60) + ":" + two(inDay % 60);
}

double sharePercent(double part, double whole) {
    // 30 of 120 gives 25; a whole of 0 or below gives 0 rather than a division by it.
    return whole > 0.0 ? part / whole * 100.0 : 0.0;
}

StationRows::StationRows() {
    // Room for ChannelStations::kCapacity rows up front, so a snapshot of up to that many rows
    // does not reallocate.
    snapshot_.reserve(ChannelStations::kCapacity);
    order_.reserve(ChannelStations::kCapacity);
}

void StationRows::refresh(const ChannelStations& stations) {
    snapshot_.resize(stations.stations().size());
    std::transform(stations.stations().begin(), stations.stations().end(), snapshot_.begin(),
                   figuresOf);
    dayAirtime_ = stations.dayAirtime();
    // A snapshot of the running day shows times of day only.
    dated_ = false;
    sort(column_, descending_);
}

void StationRows::show(std::vector<StationFigures> rows, const AirtimeSplit<double>& airtime,
                       bool dated) {
    snapshot_ = std::move(rows);
    dayAirtime_ = airtime;
    dated_ = dated;
    sort(column_, descending_);
}

void StationRows::sort(StationColumn column, bool descending) {
    column_ = column;
    descending_ = descending;
    // The order starts as the snapshot's own each time and the sorts are stable, so equal keys
    // keep snapshot order rather than the order of an earlier sort.
    order_.resize(snapshot_.size());
    for (std::size_t i = 0; i < order_.size(); ++i)
        order_[i] = static_cast<std::uint32_t>(i);

    const auto byNumber = [&](auto key) {
        std::stable_sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) {
            const auto ka = key(snapshot_[a]);
            const auto kb = key(snapshot_[b]);
            // Descending swaps the operands instead of negating the result, which keeps a strict
            // ordering for stable_sort.
            return descending ? kb < ka : ka < kb;
        });
    };
    using S = const StationFigures&;
    switch (column) {
        case StationColumn::Station:
            // Callsigns and paths compare as string_views, byte by byte.
            byNumber([](S s) { return s.callsign.view(); });
            break;
        case StationColumn::Frames:
            byNumber([](S s) { return s.frames; });
            break;
        case StationColumn::Digipeated:
            byNumber([](S s) { return s.digipeated; });
            break;
        case StationColumn::Duplicates:
            byNumber([](S s) { return s.duplicates; });
            break;
        case StationColumn::AirtimeSeconds:
        // Share is airtime over the same whole for every row, so both columns sort by total
        // airtime.
        case StationColumn::SharePercent:
            byNumber([](S s) { return s.totalAirtime(); });
            break;
        case StationColumn::FirstHeard:
            byNumber([](S s) { return s.firstHeard; });
            break;
        case StationColumn::LastHeard:
            byNumber([](S s) { return s.lastHeard; });
            break;
        case StationColumn::MedianInterval:
            // An unknown median is -1, so it sorts before every known one ascending and after them
            // descending.
            byNumber([](S s) { return s.medianIntervalSeconds(); });
            break;
        case StationColumn::Path:
            byNumber([](S s) { return s.path.view(); });
            break;
        case StationColumn::MostHops:
            byNumber([](S s) { return s.maxHops; });
            break;
        case StationColumn::Advice: {
            // Worked out once per row rather than in every comparison.
            std::vector<std::string> advice(snapshot_.size());
            for (std::size_t i = 0; i < snapshot_.size(); ++i)
                advice[i] = pathAdvice(habitsOf(snapshot_[i]));
            std::stable_sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) {
                return descending ? advice[b] < advice[a] : advice[a] < advice[b];
            });
            break;
        }
    }
}

std::string StationRows::cellText(std::size_t index, StationColumn column) const {
    const StationFigures& s = row(index);
    // Kept days shown with `dated` carry date and time; otherwise only the time of day is shown.
    const auto timeText = [this](std::int64_t seconds) {
        return dated_ ? formatDateTime(fromSeconds(seconds)) : timeOfDayText(seconds);
    };
    switch (column) {
        case StationColumn::Station:
            return std::string(s.callsign.view());
        case StationColumn::Frames:
            return std::to_string(s.frames);
        case StationColumn::Digipeated:
            return std::to_string(s.digipeated);
        case StationColumn::Duplicates:
            return std::to_string(s.duplicates);
        case StationColumn::AirtimeSeconds:
            return fixedText(s.totalAirtime(), 2);
        case StationColumn::SharePercent:
            return fixedText(sharePercent(s.totalAirtime(), dayTotalAirtime()), 2);
        case StationColumn::FirstHeard:
            return timeText(s.firstHeard);
        case StationColumn::LastHeard:
            return timeText(s.lastHeard);
        case StationColumn::MedianInterval: {
            const double median = s.medianIntervalSeconds();
            // An unknown median, below 0, leaves the cell empty; a known one is rounded to whole
            // seconds.
            return median < 0.0 ? std::string() : fixedText(median, 0);
        }
        case StationColumn::Path:
            return std::string(s.path.view());
        case StationColumn::MostHops:
            return std::to_string(s.maxHops);
        case StationColumn::Advice:
            return pathAdvice(habitsOf(s));
    }
    return {};
}

std::string StationRows::rowCsv(std::size_t index) const {
    std::string line;
    for (int c = 0; c < kStationColumns; ++c) {
        if (c > 0)
            line += ',';
        // Each cell goes through csvField; the fields are joined by commas with no line end.
        line += csvField(cellText(index, static_cast<StationColumn>(c)));
    }
    return line;
}

std::string StationRows::csvText() const {
    std::string text;
    for (int c = 0; c < kStationColumns; ++c) {
        if (c > 0)
            text += ',';
        text += kTitles[c];
    }
    // CR LF follows the header and every row, the last row included.
    text += "\r\n";
    for (std::size_t i = 0; i < size(); ++i) {
        text += rowCsv(i);
        text += "\r\n";
    }
    return text;
}

}  // namespace bremora
