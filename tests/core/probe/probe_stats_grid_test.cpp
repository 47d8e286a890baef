/*
 * Checks the station grid builder: its eleven fixed columns with their headers and widths, how one
 * ProbeStation becomes a row of texts, and which table entries become rows. Only in-use entries
 * do, kept in table order.
 */
#include "core/probe/probe_stats_grid.h"

#include <gtest/gtest.h>

#include <array>

#include "core/util/date_time.h"

namespace bremora {
namespace {

// Builds an in-use station whose PHG gives power 25, height 160, gain 3 and rate 4. Its probe
// times carry seconds (09:05:30, 10:00:59), and the row shows only hours and minutes.
ProbeStation station(const std::string& callsign, float reliability, std::int16_t direction) {
    ProbeStation s;
    s.inUse = true;
    s.callsign = callsign;
    s.reliability = reliability;
    s.phg = {25, 160, 3, direction, 4};
    s.hourStart = toSeconds({2026, 12, 13, 9, 5, 30});
    s.lastProbe = toSeconds({2026, 12, 13, 10, 0, 59});
    s.actual = 3;
    s.hops = 2;
    return s;
}

TEST(ProbeStatsGrid, HeadersAndWidths) {
    const TextGrid grid = probeStationGrid({});
    const char* headers[] = {"Callsign", "Reliability", "Last Probe", "Pwr",    "Gain", "Height",
                             "Beam",     "Hour Start",  "Per Hour",   "Actual", "Digis"};
    const int widths[] = {0, 0, 0, 600, 600, 0, 600, 0, 800, 600, 600};
    ASSERT_EQ(grid.columns.size(), kProbeGridColumns);
    for (std::size_t c = 0; c < kProbeGridColumns; ++c) {
        EXPECT_EQ(grid.columns[c].header, headers[c]);
        EXPECT_EQ(grid.columns[c].widthTwips, widths[c]) << c;
    }
    EXPECT_TRUE(grid.rows.empty());
}

TEST(ProbeStatsGrid, ARowHoldsTheStationsFiguresInColumnOrder) {
    EXPECT_EQ(probeGridRow(station("N0CALL-1", 66.67f, 0)),
              (std::vector<std::string>{"N0CALL-1", "67%", "10:00", "25", "3", "160", "Omni",
                                        "09:05", "4", "3", "2"}));
}

TEST(ProbeStatsGrid, DirectivityDigitNineLeavesTheBeamEmpty) {
    EXPECT_EQ(probeGridRow(station("N0CALL", 100, 405))[6], "");
    EXPECT_EQ(probeGridRow(station("N0CALL", 100, 90))[6], "E");
}

TEST(ProbeStatsGrid, ReliabilityRoundsHalvesToEven) {
    // Exact halves go to the even neighbour: 87.5 goes up to 88, while 62.5 and 12.5 go down to 62
    // and 12. 99.6 rounds up to 100.
    const std::pair<float, const char*> cases[] = {
        {87.5f, "88%"}, {62.5f, "62%"}, {12.5f, "12%"}, {99.6f, "100%"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(probeGridRow(station("N0CALL", value, 0))[1], text) << value;
}

TEST(ProbeStatsGrid, OnlyInUseStationsInTableOrder) {
    // The default-constructed last entry and the switched-off B leave two of the four entries as
    // rows.
    std::array<ProbeStation, 4> table{station("A", 100, 0), station("B", 50, 0),
                                      station("C", 75, 0), ProbeStation{}};
    table[1].inUse = false;
    const TextGrid grid = probeStationGrid(table);
    ASSERT_EQ(grid.rows.size(), 2u);
    EXPECT_EQ(grid.rows[0][0], "A");
    EXPECT_EQ(grid.rows[1][0], "C");
}

}  // namespace
}  // namespace bremora
