#pragma once
// The Channel Stations table as the window shows it: a snapshot of the stations (of the
// running day, or of kept days), sorted by any column, with every cell's text. Only the
// rows a view asks for are turned into texts, so a refresh of a full table costs a copy
// and a sort.
#include <cstdint>
#include <string>
#include <vector>

#include "core/channel/channel_stations.h"
#include "core/channel/station_figures.h"

namespace bremora {

enum class StationColumn {
    Station,
    Frames,
    Digipeated,
    Duplicates,
    AirtimeSeconds,
    SharePercent,
    FirstHeard,
    LastHeard,
    MedianInterval,
    Path,
    MostHops,
    Advice,
};
inline constexpr int kStationColumns = 12;

// "Station", "Frames", ... as the table's header and the CSV's first row name them.
const char* stationColumnTitle(StationColumn column);

class StationRows {
  public:
    StationRows();

    // Takes a new snapshot of `stations` and sorts it as last asked.
    void refresh(const ChannelStations& stations);
    // Shows `rows` of kept days whose airtime came to `airtime` in all; with `dated`
    // the times of first and last heard carry their date.
    void show(std::vector<StationFigures> rows, const AirtimeSplit<double>& airtime, bool dated);
    void sort(StationColumn column, bool descending);
    StationColumn sortColumn() const { return column_; }
    bool sortDescending() const { return descending_; }

    std::size_t size() const { return order_.size(); }
    const StationFigures& row(std::size_t row) const { return snapshot_[order_[row]]; }
    std::string cellText(std::size_t row, StationColumn column) const;
    // The row as one CSV line (formula-safe), without its line end: what a double-click
    // copies and what the export writes.
    std::string rowCsv(std::size_t row) const;
    // The header line and every row in the order shown, each ended with CR LF.
    std::string csvText() const;
    const AirtimeSplit<double>& dayAirtime() const { return dayAirtime_; }
    double dayTotalAirtime() const { return dayAirtime_[0] + dayAirtime_[1] + dayAirtime_[2]; }

  private:
    std::vector<StationFigures> snapshot_;
    std::vector<std::uint32_t> order_;
    AirtimeSplit<double> dayAirtime_{};
    bool dated_ = false;
    StationColumn column_ = StationColumn::AirtimeSeconds;
    bool descending_ = true;
};

// A decimal with `decimals` places, locale-independent: 12.5 with 1 gives "12.5".
std::string fixedText(double value, int decimals);
// The time of day of toSeconds `seconds`: "hh:mm:ss".
std::string timeOfDayText(std::int64_t seconds);
// The share of `part` in `whole` in percent, 0 for an empty whole.
double sharePercent(double part, double whole);

}  // namespace bremora
