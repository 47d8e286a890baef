/*
 * Drives ProbeTable with a fake clock, a recording canvas and a recording view, pinning down how
 * received probes become per-station counts and reliability percentages. probeReceived finds or
 * places the station, ignores copies heard soon after, counts the rest within the station's hour,
 * and updates its list line and the hop bars. reapProbes recomputes percentages from the whole
 * minutes gone by and drops stations silent more than 70 minutes; reaperTimerTick runs that pass
 * every fifth call. The per-bucket hop summary kept beside the table is checked against a fresh
 * summariseHops, and the debug hooks fire only while the view's box is checked.
 */
#include "core/probe/probe_table.h"

#include <gtest/gtest.h>

#include "support/fake_clock.h"
#include "support/recording_canvas.h"

namespace bremora {
namespace {

using testing::FakeClock;
using testing::RecordingCanvas;

// Records every view call. setProbeLine uses at(), so a write to a row that does not exist throws
// instead of growing the list.
class RecordingProbeView : public ProbeTableView {
  public:
    // Each of the three list writes counts as one update, so a test can tell whether a call
    // touched the list at all.
    void setProbeList(const std::vector<std::string>& l) override {
        lines = l;
        ++listUpdates;
    }
    void insertProbeLine(int row, const std::string& line) override {
        lines.insert(lines.begin() + row, line);
        ++listUpdates;
    }
    void setProbeLine(int row, const std::string& line) override {
        lines.at(static_cast<std::size_t>(row)) = line;
        ++listUpdates;
    }
    void setStatus(const std::string& text) override { status = text; }
    bool debugChecked() const override { return debug; }
    void showDebugDecoded(const std::string& text) override { decoded.push_back(text); }
    void showDebugCounters(const ProbeDebugCounters& c) override { counters.push_back(c); }

    bool debug = false;
    std::vector<std::string> lines;
    int listUpdates = 0;
    std::string status;
    std::vector<std::string> decoded;
    std::vector<ProbeDebugCounters> counters;
};

// PHG values with only the rate varied. The rate is the announced probes per hour that the
// expected count is built from, and a rate of 0 makes a probe ignored.
PhgValues withRate(std::int16_t rate) {
    return {25, 10, 3, 0, rate};
}

class ProbeTableTest : public ::testing::Test {
  protected:
    // Every test starts at 10:00:00 on the fake clock's day.
    ProbeTableTest() { at(10, 0, 0); }

    void at(int hour, int minute, int second) { clock.setTime(hour, minute, second); }
    void probe(const std::string& callsign, std::int16_t hops = 2, std::int16_t rate = 4) {
        table.probeReceived(callsign, hops, withRate(rate));
    }
    // On a missing callsign, the EXPECT reports a failure and index 0 is used instead, so the test
    // goes on without indexing with -1.
    const ProbeStation& station(const std::string& callsign) {
        const auto index = table.findProbe(callsign);
        EXPECT_GE(index, 0) << callsign;
        return table.stations()[index < 0 ? 0 : index];
    }
    // Expected times on the clock's current day with only the time of day replaced, for comparing
    // with the station's epoch-second fields.
    std::int64_t seconds(int hour, int minute, int second) {
        DateTime when = clock.now();
        when.hour = hour;
        when.minute = minute;
        when.second = second;
        return toSeconds(when);
    }

    // Declared before table, so they are constructed first and can be handed to it.
    FakeClock clock;
    RecordingCanvas canvas;
    RecordingProbeView view;
    ProbeTable table{clock, canvas, view};
};

TEST_F(ProbeTableTest, FirstProbeShowsAtOnceWithFullReliability) {
    probe("NOCALL", 2);

    const ProbeStation& s = station("NOCALL");
    EXPECT_TRUE(s.inUse);
    EXPECT_EQ(s.actual, 1);
    EXPECT_EQ(s.hops, 2);
    EXPECT_EQ(s.phg, withRate(4));
    EXPECT_EQ(s.hourStart, seconds(10, 0, 0));
    EXPECT_EQ(s.lastProbe, seconds(10, 0, 0));
    EXPECT_EQ(s.hourEnd, seconds(11, 0, 0));
    EXPECT_EQ(s.reliability, 100.0f);
    // The callsign is padded to 11 characters and the percentage to 6, followed by the hop count
    // in brackets.
    EXPECT_EQ(view.lines, std::vector<std::string>{"NOCALL     100%  ( 2 )"});

    // Only the bars are redrawn: their area is wiped, right of the percentage labels
    // and above the bucket numbers, which stay; then the single green bar.
    ASSERT_FALSE(canvas.calls.empty());
    const RecordingCanvas::Call& wipe = canvas.calls.front();
    EXPECT_EQ(wipe.kind, RecordingCanvas::Kind::Box);
    EXPECT_EQ(wipe.colour, colours::grey);
    EXPECT_GT(wipe.x1, 30 + 9 * 15);  // a little more than two digits' width after x 30
    EXPECT_LT(wipe.y2, 1700);
    EXPECT_TRUE(canvas.textsOnly().empty());
    const auto bars = canvas.linesOnly();
    ASSERT_EQ(bars.size(), 1u);
    // Bars stand 220 units apart from x 300, one per hop bucket, and rise 14 units per percent
    // from 1640. Bucket 2 at 100 % is at x 740 with its top at y 240.
    EXPECT_EQ(bars[0].x1, 300 + 220 * 2);
    EXPECT_EQ(bars[0].y1, 1640 - 14 * 100);
    EXPECT_EQ(bars[0].colour, colours::green);
    EXPECT_EQ(table.hopSummary()[2].stationText, "NOCALL (100%) ");
}

// Third-party headers carry texts of any length in the source field; no callsign is
// longer than ten characters, so such texts never take a place in the table.
TEST_F(ProbeTableTest, CallsignsLongerThanAnAprsCallsignNeverEnter) {
    probe("N0CALL-15 ");  // ten characters, with the blank the engine leaves after it
    probe("N0CALL-15X");
    probe(std::string(200, 'A'));
    EXPECT_EQ(view.lines,
              (std::vector<std::string>{"N0CALL-15  100%  ( 2 )", "N0CALL-15X 100%  ( 2 )"}));
    EXPECT_LT(table.findProbe(std::string(200, 'A')), 0);
    probe("N0CALL-15XY");
    EXPECT_LT(table.findProbe("N0CALL-15XY"), 0);
}

TEST_F(ProbeTableTest, RateFourExampleLosesOneProbe) {
    probe("NOCALL");
    at(10, 5, 0);
    // Probes due are rate x whole minutes since the hour start / 60, plus one for the opening
    // probe. At 10:05, 4 x 5 / 60 = 0, so 1 is due and 1 heard: 100 %.
    table.reapProbes();
    EXPECT_EQ(station("NOCALL").reliability, 100.0f);

    at(10, 15, 0);
    // At 10:15, 4 x 15 / 60 = 1, plus 1 gives 2 due, and 2 are heard.
    probe("NOCALL");
    EXPECT_EQ(station("NOCALL").actual, 2);
    EXPECT_EQ(station("NOCALL").reliability, 100.0f);

    // The 10:30 probe is lost.
    at(10, 35, 0);
    // At 10:35, 4 x 35 / 60 = 2, plus 1 gives 3 due. With 2 heard that is 66.67 %, listed rounded
    // as 67 % and still drawn green.
    table.reapProbes();
    EXPECT_FLOAT_EQ(station("NOCALL").reliability, 66.666664f);
    EXPECT_EQ(view.lines, std::vector<std::string>{"NOCALL     67%   ( 2 )"});
    // With one station in bucket 2, the bucket average is that station's reliability.
    EXPECT_EQ(table.hopSummary()[2].average, station("NOCALL").reliability);
    EXPECT_EQ(canvas.linesOnly().back().colour, colours::green);
}

TEST_F(ProbeTableTest, RepeatOverLongerPathIsIgnored) {
    probe("NOCALL", 1);
    // Counts taken before the copy, so the test can show it caused no list write and no drawing.
    const int updates = view.listUpdates;
    const auto drawn = canvas.calls.size();

    at(10, 1, 0);
    // A copy one minute later over 3 hops falls inside the repeat window and changes nothing, not
    // even hops or lastProbe.
    probe("NOCALL", 3);

    const ProbeStation& s = station("NOCALL");
    EXPECT_EQ(s.hops, 1);
    EXPECT_EQ(s.actual, 1);
    EXPECT_EQ(s.lastProbe, seconds(10, 0, 0));
    EXPECT_EQ(view.listUpdates, updates);
    EXPECT_EQ(canvas.calls.size(), drawn);
}

TEST_F(ProbeTableTest, RepeatWindowEndsExactlyFiveMinutesAfter) {
    // At 4:59 and at exactly 5:00 the second probe is a copy; from 5:01 it counts.
    const struct {
        int minute, second;
        std::int16_t actual;
    } cases[] = {{4, 59, 1}, {5, 0, 1}, {5, 1, 2}};
    for (const auto& c : cases) {
        // Each case gets its own clock and table, so no station carries over between cases.
        FakeClock localClock;
        localClock.setTime(10, 0, 0);
        ProbeTable local{localClock, canvas, view};
        local.probeReceived("NOCALL", 2, withRate(4));
        localClock.setTime(10, c.minute, c.second);
        local.probeReceived("NOCALL", 2, withRate(4));
        EXPECT_EQ(local.stations()[0].actual, c.actual) << c.minute << ":" << c.second;
    }
}

TEST_F(ProbeTableTest, ElapsedMinutesAreExactAtTheBoundary) {
    // Rate 12: one more probe is due every 5 whole minutes.
    probe("NOCALL", 2, 12);
    // At 10:05:01 five whole minutes have passed: 12 x 5 / 60 = 1, plus 1 gives 2 due, and 2 are
    // heard.
    at(10, 5, 1);
    probe("NOCALL", 2, 12);
    EXPECT_EQ(station("NOCALL").reliability, 100.0f);

    // 10:09:59 is still nine whole minutes, and 12 x 9 / 60 = 1 gives 2 due. At 10:10:00 ten
    // minutes give 12 x 10 / 60 = 2, so 3 are due, and 2 of 3 is 66.67 %.
    at(10, 9, 59);
    table.reapProbes();
    EXPECT_EQ(station("NOCALL").reliability, 100.0f);

    at(10, 10, 0);
    table.reapProbes();
    EXPECT_FLOAT_EQ(station("NOCALL").reliability, 66.666664f);
}

TEST_F(ProbeTableTest, ReliabilityNeverExceedsHundred) {
    // One probe an hour announced, two heard within minutes.
    probe("NOCALL", 2, 1);
    // 10:06 is past the five-minute repeat window, so the second probe counts. 1 x 6 / 60 = 0,
    // plus 1 gives 1 due, and 2 of 1 is held at 100 %.
    at(10, 6, 0);
    probe("NOCALL", 2, 1);
    EXPECT_EQ(station("NOCALL").actual, 2);
    EXPECT_EQ(station("NOCALL").reliability, 100.0f);
    // At 10:12, 1 x 12 / 60 is still 0, so 1 is due and the figure stays held at 100 %.
    at(10, 12, 0);
    table.reapProbes();
    EXPECT_EQ(station("NOCALL").reliability, 100.0f);
    EXPECT_EQ(view.lines, std::vector<std::string>{"NOCALL     100%  ( 2 )"});
}

TEST_F(ProbeTableTest, RoundsShownReliabilityHalfToEven) {
    // Rate 8 after 55 minutes: 8 probes due, so n heard give 12.5 x n percent.
    const struct {
        int heard;
        std::string line;
        std::int16_t bar;
    } cases[] = {{1, "NOCALL     12%   ( 2 )", 12},
                 {3, "NOCALL     38%   ( 2 )", 38},
                 {5, "NOCALL     62%   ( 2 )", 62},
                 {7, "NOCALL     88%   ( 2 )", 88}};
    for (const auto& c : cases) {
        FakeClock localClock;
        RecordingCanvas localCanvas;
        ProbeTable local{localClock, localCanvas, view};
        for (int i = 0; i < c.heard; ++i) {
            // Probes 6 minutes apart are beyond the 225 s half-interval at rate 8, so each one
            // counts. At 10:55, 8 x 55 / 60 = 7, plus 1 gives 8 due. The bar top uses the same
            // rounded figure as the list.
            localClock.setTime(10, 6 * i, 0);
            local.probeReceived("NOCALL", 2, withRate(8));
        }
        localClock.setTime(10, 55, 0);
        local.reapProbes();
        EXPECT_EQ(view.lines, std::vector<std::string>{c.line});
        ASSERT_EQ(localCanvas.linesOnly().size() > 0, true);
        EXPECT_EQ(localCanvas.linesOnly().back().y1, 1640 - 14 * c.bar) << c.heard;
    }
}

TEST_F(ProbeTableTest, CallsignsMatchWithoutSurroundingSpacesButWithCase) {
    probe("NOCALL");
    at(10, 10, 0);
    // At 10:10 the padded text matches NOCALL after trimming and counts as its second probe.
    // "nocall" differs in case and takes the next place, and the stored callsign keeps its first
    // form.
    probe(" NOCALL  ");
    probe("nocall");

    EXPECT_EQ(table.findProbe("NOCALL"), 0);
    EXPECT_EQ(table.findProbe("  NOCALL"), 0);
    EXPECT_EQ(table.findProbe("nocall"), 1);
    EXPECT_EQ(table.findProbe("NOCAL"), -1);
    EXPECT_EQ(table.stations()[0].actual, 2);
    EXPECT_EQ(table.stations()[0].callsign, "NOCALL");
    EXPECT_EQ(view.lines.size(), 2u);
}

TEST_F(ProbeTableTest, RateZeroIsIgnored) {
    view.debug = true;
    // Even with debug checked, rate 0 stops the probe before anything is placed, listed, drawn or
    // described.
    probe("NOCALL", 2, 0);
    EXPECT_EQ(table.findProbe("NOCALL"), -1);
    EXPECT_EQ(view.listUpdates, 0);
    EXPECT_TRUE(canvas.calls.empty());
    EXPECT_TRUE(view.decoded.empty());
}

TEST_F(ProbeTableTest, ExpiresBetweenSeventyAndSeventyFiveMinutes) {
    // The probe arrives `lead` seconds before the one-minute timer starts ticking.
    const struct {
        // Removal needs more than 70 minutes of silence. With lead 0, tick 70 is exactly 4200 s,
        // so the station stays until tick 75 (4500 s). Lead 1 makes tick 70 4201 s. Lead 301
        // already reaches 301 + 3900 = 4201 s at tick 65.
        int lead;
        int goneAtTick;
    } cases[] = {{0, 75}, {1, 70}, {299, 70}, {300, 70}, {301, 65}};
    for (const auto& c : cases) {
        FakeClock localClock;
        localClock.setTime(10, 0, 0);
        RecordingProbeView localView;
        ProbeTable local{localClock, canvas, localView};
        local.probeReceived("NOCALL", 2, withRate(4));
        localClock.advance(c.lead);
        int goneAt = 0;
        // The loop stops at the first tick with the station gone. Only every fifth tick runs the
        // expiry pass, so removal always lands on a multiple of 5.
        for (int tick = 1; tick <= 80 && goneAt == 0; ++tick) {
            localClock.advance(60);
            local.reaperTimerTick();
            if (local.findProbe("NOCALL") < 0)
                goneAt = tick;
        }
        EXPECT_EQ(goneAt, c.goneAtTick) << "lead " << c.lead;
        // Removal also takes the station's line out of the list.
        EXPECT_TRUE(localView.lines.empty());
        const int silentSeconds = c.lead + 60 * goneAt;
        EXPECT_GT(silentSeconds, 70 * 60);
        EXPECT_LE(silentSeconds, 75 * 60);
    }
}

TEST_F(ProbeTableTest, ExpiryPassRunsEveryFifthTick) {
    probe("NOCALL");
    const int updates = view.listUpdates;
    // Ticks 1 to 4 do nothing visible. The fifth runs the pass, which rewrites the list even
    // though nothing expires, and so does the tenth.
    for (int tick = 1; tick <= 4; ++tick)
        table.reaperTimerTick();
    EXPECT_EQ(view.listUpdates, updates);
    table.reaperTimerTick();
    EXPECT_EQ(view.listUpdates, updates + 1);
    for (int tick = 1; tick <= 5; ++tick)
        table.reaperTimerTick();
    EXPECT_EQ(view.listUpdates, updates + 2);
}

TEST_F(ProbeTableTest, SilentStationKeepsPercentageAfterItsHour) {
    probe("NOCALL");
    at(10, 15, 0);
    probe("NOCALL");
    at(10, 59, 59);
    table.reapProbes();
    // At 10:59:59, 4 x 59 / 60 = 3, plus 1 gives 4 due; with 2 heard that is 50 %.
    EXPECT_FLOAT_EQ(station("NOCALL").reliability, 50.0f);
    at(11, 0, 0);
    // Once the hour has ended the percentage is not recomputed. Counting 60 minutes would give 5
    // due and 40 %, but 50 % stays.
    table.reapProbes();
    EXPECT_FLOAT_EQ(station("NOCALL").reliability, 50.0f);
    at(11, 20, 0);
    table.reapProbes();
    EXPECT_FLOAT_EQ(station("NOCALL").reliability, 50.0f);
}

TEST_F(ProbeTableTest, ProbeAtHourEndOpensTheNextHour) {
    // At 10:59:59 the probe still belongs to the 10:00 hour: it counts as the third, and the
    // longer 3-hop path does not replace hops 1. At 11:00:00, exactly hourEnd, a new hour opens
    // with one probe and hops 3.
    const struct {
        int minute, second;
        std::int16_t actual, hops;
        std::int64_t hourStart;
    } cases[] = {{59, 59, 3, 1, seconds(10, 0, 0)}, {60, 0, 1, 3, seconds(11, 0, 0)}};
    for (const auto& c : cases) {
        FakeClock localClock;
        localClock.setTime(10, 0, 0);
        ProbeTable local{localClock, canvas, view};
        local.probeReceived("NOCALL", 1, withRate(4));
        localClock.setTime(10, 15, 0);
        local.probeReceived("NOCALL", 1, withRate(4));
        localClock.setTime(10, 35, 0);
        // This pass sets 67 %, which the final list line still shows alongside the new hop count.
        local.reapProbes();
        // Going back to 10:00:00 and advancing reaches 11:00:00 for the second case, without
        // writing minute 60 into the clock.
        localClock.setTime(10, 0, 0);
        localClock.advance(60 * c.minute + c.second);
        local.probeReceived("NOCALL", 3, withRate(4));

        const ProbeStation& s = local.stations()[0];
        EXPECT_EQ(s.actual, c.actual) << c.minute;
        EXPECT_EQ(s.hops, c.hops) << c.minute;
        EXPECT_EQ(s.hourStart, c.hourStart) << c.minute;
        EXPECT_EQ(s.hourEnd, c.hourStart + 3600) << c.minute;
    }
    // A new hour keeps the previous percentage on view until it is recomputed.
    EXPECT_EQ(view.lines, std::vector<std::string>{"NOCALL     67%   ( 3 )"});
}

TEST_F(ProbeTableTest, FullTableDropsFurtherStations) {
    // kSize probes give 1001 list lines, so the table holds 1001 stations, the last being S1000.
    for (int i = 0; i < ProbeTable::kSize; ++i)
        probe("S" + std::to_string(i));
    EXPECT_EQ(view.lines.size(), 1001u);
    EXPECT_EQ(view.status, "");

    probe("LATE");
    EXPECT_EQ(view.status, "Probe Table Full");
    EXPECT_EQ(table.findProbe("LATE"), -1);
    EXPECT_EQ(view.lines.size(), 1001u);

    // Known stations still count.
    at(10, 10, 0);
    // S1000 is already placed, so its probe at 10:10 counts even while the table is full.
    probe("S1000");
    EXPECT_EQ(station("S1000").actual, 2);

    // Once the silent ones expire, a new station takes the lowest free place.
    at(11, 15, 0);
    // At 11:15, S0 to S999 have been silent 75 minutes and go. S1000, silent 65 minutes, stays.
    table.reapProbes();
    EXPECT_EQ(view.lines, std::vector<std::string>{"S1000      100%  ( 2 )"});
    probe("LATE");
    EXPECT_EQ(table.findProbe("LATE"), 0);
}

TEST_F(ProbeTableTest, FreedPlacesRefillInTableOrderAndListRow) {
    for (const char* call : {"G4AAA", "G4BBB", "G4CCC", "G4DDD"})
        probe(call, 1);
    // G4BBB and G4DDD keep probing; the other two fall silent and expire.
    at(10, 40, 0);
    probe("G4BBB", 1);
    probe("G4DDD", 1);
    // At 11:15, G4AAA and G4CCC have been silent 75 minutes and go. G4BBB and G4DDD, last heard at
    // 10:40, stay.
    at(11, 15, 0);
    table.reapProbes();
    EXPECT_EQ(table.findProbe("G4AAA"), -1);
    EXPECT_EQ(table.findProbe("G4CCC"), -1);
    EXPECT_EQ(view.lines.size(), 2u);

    // New stations take the freed places, lowest first, then the end of the table; each
    // line goes to its station's row.
    probe("M0EEE", 1);
    // Matching ignores the surrounding spaces, but the list line and the summary text keep them as
    // received.
    probe(" G4CCC ", 1);
    probe("M0GGG", 1);
    EXPECT_EQ(table.findProbe("M0EEE"), 0);
    EXPECT_EQ(table.findProbe("G4BBB"), 1);
    EXPECT_EQ(table.findProbe("G4CCC"), 2);
    EXPECT_EQ(table.findProbe("G4DDD"), 3);
    EXPECT_EQ(table.findProbe("M0GGG"), 4);
    at(11, 21, 0);
    // At 11:21 G4DDD's hour has ended, so its probe opens a new hour. Its line is rewritten in its
    // own row with the 67 % from 10:40 (4 x 40 / 60 = 2, plus 1 gives 3 due, 2 heard).
    probe("G4DDD", 1);
    EXPECT_EQ(view.lines,
              (std::vector<std::string>{"M0EEE      100%  ( 1 )", "G4BBB      67%   ( 1 )",
                                        " G4CCC     100%  ( 1 )", "G4DDD      67%   ( 1 )",
                                        "M0GGG      100%  ( 1 )"}));
    EXPECT_EQ(table.hopSummary()[1].stationText,
              "M0EEE (100%) G4BBB (67%)  G4CCC  (100%) G4DDD (67%) M0GGG (100%) ");
    EXPECT_EQ(table.hopSummary()[1].stations, 5);
    // The figures kept beside the table through every change sum as the table does.
    const HopSummary fresh = summariseHops(table.stations());
    for (std::size_t b = 0; b < fresh.size(); ++b) {
        EXPECT_EQ(table.hopSummary()[b].stations, fresh[b].stations) << b;
        EXPECT_EQ(table.hopSummary()[b].reliabilitySum, fresh[b].reliabilitySum) << b;
        EXPECT_EQ(table.hopSummary()[b].stationText, fresh[b].stationText) << b;
    }
}

TEST_F(ProbeTableTest, HopsAboveEightShowAsTheyAreButJoinBarEight) {
    // Hop counts above 8 are listed as given, but summed into bucket 8 and drawn at x 300 + 220 x
    // 8 = 2060.
    probe("FAR", 12);
    EXPECT_EQ(view.lines, std::vector<std::string>{"FAR        100%  ( 12 )"});
    EXPECT_EQ(table.hopSummary()[8].stations, 1);
    const auto bars = canvas.linesOnly();
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0].x1, 300 + 220 * 8);
}

TEST_F(ProbeTableTest, BarColourFollowsAverageReliability) {
    probe("NOCALL");
    at(10, 35, 0);
    table.reapProbes();  // 1 of 3 due: 33.3 %
    ASSERT_EQ(canvas.linesOnly().size() > 0, true);
    // 33.3 % draws red where 66.67 % drew green, with the bar top at 1640 - 14 x 33 = 1178.
    EXPECT_EQ(canvas.linesOnly().back().colour, colours::red);
    EXPECT_EQ(canvas.linesOnly().back().y1, 1640 - 14 * 33);
}

TEST_F(ProbeTableTest, DebugHooksOnlyWhileChecked) {
    // With debug unchecked, neither hook runs, for a new station or a counted one.
    probe("NOCALL");
    at(10, 10, 0);
    probe("NOCALL");
    EXPECT_TRUE(view.decoded.empty());
    EXPECT_TRUE(view.counters.empty());

    view.debug = true;
    probe("G4ABC", 1);  // a new station: decoded data only
    EXPECT_EQ(view.decoded, std::vector<std::string>{describeProbe("G4ABC", 1, withRate(4))});
    EXPECT_TRUE(view.counters.empty());

    at(10, 20, 0);
    // At 10:20 this is the third counted probe (10:00, 10:10, 10:20). 4 x 20 / 60 = 1, plus 1
    // gives 2 due, and 3 of 2 is held at 100 %.
    probe("NOCALL", 3);
    ASSERT_EQ(view.counters.size(), 1u);
    const ProbeDebugCounters& c = view.counters[0];
    EXPECT_EQ(c.expected, 2);
    EXPECT_EQ(c.received, clock.now());
    EXPECT_EQ(c.actual, 3);
    EXPECT_EQ(c.reliability, 100.0f);
    DateTime start = clock.now();
    start.minute = 0;
    EXPECT_EQ(c.hourStart, start);
    EXPECT_EQ(view.decoded.back(), describeProbe("NOCALL", 3, withRate(4)));

    // A repeat is described but leaves the counters alone.
    at(10, 21, 0);
    probe("NOCALL", 4);
    EXPECT_EQ(view.decoded.size(), 3u);
    EXPECT_EQ(view.decoded.back(), describeProbe("NOCALL", 4, withRate(4)));
    EXPECT_EQ(view.counters.size(), 1u);
}

// Three probe hours at each rate the calculator offers, every probe a few seconds early
// or late and heard a second time 20 s later over a longer path: nothing is lost, so the
// station reads 100 % after every probe and at expiry passes between probes.
class ProbeRates : public ::testing::TestWithParam<std::int16_t> {
  protected:
    // Offsets in seconds that move each probe up to 3 s early or late, cycling every six probes.
    static constexpr int kJitter[] = {0, 3, -2, 1, -3, 2};

    // Seconds after the first probe when probe `k` arrives.
    static std::int64_t arrival(std::int16_t rate, int k) {
        // Multiplying before dividing keeps fractional intervals from adding up. At rate 35, probe
        // 2 falls at 7200 / 35 = 205 s before jitter, not 2 x 102.
        return std::int64_t{k} * 3600 / rate + kJitter[k % 6];
    }
    // Sets the clock to this many seconds after 10:00:00.
    void at(std::int64_t second) { clock.set(fromSeconds(start + second)); }

    FakeClock clock{{2026, 12, 13, 10, 0, 0}};
    // Declared after clock, since its initializer reads clock.now().
    std::int64_t start = toSeconds(clock.now());
    RecordingCanvas canvas;
    RecordingProbeView view;
    ProbeTable table{clock, canvas, view};
};

TEST_P(ProbeRates, NothingLostReadsHundredPercent) {
    const std::int16_t rate = GetParam();
    for (int k = 0; k < 3 * rate; ++k) {
        if (k > 0) {
            // A pass midway between two arrivals must not find any probe missing.
            at((arrival(rate, k - 1) + arrival(rate, k)) / 2);
            table.reapProbes();
            ASSERT_EQ(table.stations()[0].reliability, 100.0f) << "pass before probe " << k;
        }
        at(arrival(rate, k));
        table.probeReceived("G4ABC-7", 1, withRate(rate));
        ASSERT_EQ(table.stations()[0].reliability, 100.0f) << "probe " << k;
        // The copy 20 s later is inside the repeat window at every rate here; the shortest window,
        // at 35 an hour, is 51 s. So the copy is ignored and hops stays 1.
        at(arrival(rate, k) + 20);
        table.probeReceived("G4ABC-7", 2, withRate(rate));
    }
    EXPECT_EQ(table.stations()[0].hops, 1);
    EXPECT_EQ(table.hopSummary()[1].average, 100.0f);
}

// The second probe is lost: a minute after the third the count falls one short of
// the probes due by then (the opening one and one for each 60 / rate minutes gone by),
// and at the end of the probe hour one short of all the rate announces.
TEST_P(ProbeRates, OneLostProbeReadsWhatTheExpectedCountGives) {
    const std::int16_t rate = GetParam();
    for (int k = 0; k < rate; ++k) {
        if (k == 1)
            continue;
        at(arrival(rate, k));
        table.probeReceived("G4ABC-7", 1, withRate(rate));
        if (k == 2) {
            const std::int64_t passAt = arrival(rate, 2) + 60;
            at(passAt);
            table.reapProbes();
            // For rate 4, probe 2 arrives at 1800 - 2 = 1798 s and the pass at 1858 s is 30 whole
            // minutes. 4 x 30 / 60 = 2, plus 1 gives 3 due, and 2 heard give 66.67 %.
            const int due = static_cast<int>(rate * (passAt / 60) / 60 + 1);
            EXPECT_EQ(due, 3);
            EXPECT_FLOAT_EQ(table.stations()[0].reliability, 100.0f / 3 * 2);
        }
    }
    // At 59:30, rate 4 gives 4 x 59 / 60 = 3, plus 1 makes 4 due, and 3 heard give 75 %. Rate 35
    // gives 34, plus 1 makes 35.
    at(59 * 60 + 30);
    table.reapProbes();
    EXPECT_EQ(table.stations()[0].actual, rate - 1);
    EXPECT_FLOAT_EQ(table.stations()[0].reliability, 100.0f / rate * (rate - 1));
}

// Rates 4 and 6 fall under the five-minute repeat window; 12, 30 and 35 fall under half their
// interval.
INSTANTIATE_TEST_SUITE_P(ProbeTable, ProbeRates, ::testing::Values(4, 6, 12, 30, 35));

// Above 6 an hour a copy is one heard within half the announced interval: at 12 an hour
// 150 s, at 35 an hour 51 s.
TEST_F(ProbeTableTest, FastRatesTakeCopiesWithinHalfTheirInterval) {
    // At 6 an hour, half the interval is also 300 s, matching the five-minute window. At 35, 3600
    // / 35 / 2 is 51.4 s, so 51 s is a copy and 52 s counts.
    const struct {
        std::int16_t rate;
        int second;
        std::int16_t actual;
    } cases[] = {{6, 300, 1}, {6, 301, 2}, {12, 150, 1}, {12, 151, 2}, {35, 51, 1}, {35, 52, 2}};
    for (const auto& c : cases) {
        FakeClock localClock;
        localClock.setTime(10, 0, 0);
        ProbeTable local{localClock, canvas, view};
        local.probeReceived("G4ABC-7", 2, withRate(c.rate));
        localClock.advance(c.second);
        local.probeReceived("G4ABC-7", 2, withRate(c.rate));
        EXPECT_EQ(local.stations()[0].actual, c.actual) << c.rate << " at " << c.second;
    }
}

}  // namespace
}  // namespace bremora
