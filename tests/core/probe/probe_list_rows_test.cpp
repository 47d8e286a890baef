// A probe's row in the "Probe Mon Stations" list is the number of stations in use before
// its entry, also once the expiry pass has freed entries before it and new stations have
// filled some of them again.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/probe/probe_table.h"
#include "support/fake_clock.h"
#include "support/recording_canvas.h"

namespace bremora {
namespace {

class RowRecordingView : public ProbeTableView {
  public:
    void setProbeList(const std::vector<std::string>&) override {}
    void insertProbeLine(int row, const std::string&) override { rows.push_back(row); }
    void setProbeLine(int row, const std::string&) override { rows.push_back(row); }
    void setStatus(const std::string&) override {}
    bool debugChecked() const override { return false; }
    void showDebugDecoded(const std::string&) override {}
    void showDebugCounters(const ProbeDebugCounters&) override {}

    std::vector<int> rows;
};

struct RowScript {
    const char* name;
    int stations;      // callsigns probing
    int rounds;        // expiry passes with probes between them
    int quietPercent;  // stations that fall silent in a round and expire
};

class ProbeListRows : public ::testing::TestWithParam<RowScript> {};

TEST_P(ProbeListRows, EachRowCountsTheStationsInUseBeforeIt) {
    const RowScript& script = GetParam();
    testing::FakeClock clock({2026, 12, 13, 6, 0, 0});
    testing::RecordingCanvas canvas;
    RowRecordingView view;
    ProbeTable table(clock, canvas, view);
    std::mt19937 random(30);
    const PhgValues values{5, 3, 0, 4, 6};
    int checked = 0;
    for (int round = 0; round < script.rounds; ++round) {
        // Each station probes once or twice, 6 minutes apart, unless it is quiet now.
        for (int pass = 0; pass < 2; ++pass) {
            for (int s = 0; s < script.stations; ++s) {
                if (static_cast<int>(random() % 100) < script.quietPercent)
                    continue;
                const std::string callsign = "G" + std::to_string(s) + "PRB";
                const std::size_t before = view.rows.size();
                table.probeReceived(callsign, static_cast<std::int16_t>(s % 4), values);
                if (view.rows.size() == before)
                    continue;
                const std::int16_t index = table.findProbe(callsign);
                ASSERT_GE(index, 0);
                const auto inUseBefore =
                    std::count_if(table.stations().begin(), table.stations().begin() + index,
                                  [](const ProbeStation& station) { return station.inUse; });
                ASSERT_EQ(view.rows.back(), inUseBefore) << callsign << " round " << round;
                ++checked;
            }
            clock.advance(6 * 60);
        }
        // Long enough for the stations quiet since the last round to expire.
        clock.advance(60 * 60);
        table.reapProbes();
    }
    EXPECT_GT(checked, script.stations);
}

INSTANTIATE_TEST_SUITE_P(Scripts, ProbeListRows,
                         ::testing::Values(RowScript{"AFewStationsOftenQuiet", 40, 8, 50},
                                           RowScript{"AFullTableThinnedOut", 1200, 4, 20},
                                           RowScript{"MostStationsStayingOn", 600, 5, 5}),
                         [](const ::testing::TestParamInfo<RowScript>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace bremora
