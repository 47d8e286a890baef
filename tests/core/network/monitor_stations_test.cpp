/*
 * Tests the monitor list, the table of monitor stations built from heard load objects, and the
 * parser that reads count and position from a load object's text. MonitorStations keeps its own
 * list of lines and mirrors each change onto the view through addMonitorLine. The recording view
 * replays those changes, so its copy can be compared with lines(). A heard load object is parsed
 * and shown as a line, unless it repeats the station's newest line. It is then entered in the
 * station table, where a station keeps its first position and takes each new count.
 */
#include "core/network/monitor_stations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/network/load_object_report.h"

namespace bremora {
namespace {

class RecordingMonitorView : public MonitorStationsView {
  public:
    // The list as the window holds it after each change.
    void addMonitorLine(const std::string& line, bool dropOldest) override {
        if (dropOldest)
            shown.erase(shown.begin());
        shown.push_back(line);
    }
    void setColourButton(Rgb colour) override { buttonColours.push_back(colour); }

    std::vector<std::string> shown;
    std::vector<Rgb> buttonColours;
};

// Builds load object text the way Beacons sends it, with a fixed name and time stamp so only the
// count and position vary.
std::string loadObject(const std::string& count,
                       const std::string& position = "5241.00N\\00230.00W") {
    return ";BREMORA  *111654z" + position + "? " + count + " In 10 Minutes";
}

class MonitorStationsTest : public ::testing::Test {
  protected:
    RecordingMonitorView view;
    MonitorStations stations{view};
};

TEST(LoadObjectReportTest, ReadsCountAndPosition) {
    struct Case {
        std::string info;
        std::string count, latitude, longitude;
    };
    // Blanks around the position and the count are skipped, and the separator may be '/' or '\'.
    const Case cases[] = {
        {";BREMORA  *111654z5241.00N\\00230.00W? 37 In 10 Minutes", "37", "5241.00N", "00230.00W"},
        {";BREMORA  *111654z5241.00N\\00230.00W?37 In 10 Minutes", "37", "5241.00N", "00230.00W"},
        {";OTHER    *111654z5241.00N/00230.00W? 5 In 10 Minutes", "5", "5241.00N", "00230.00W"},
        {";X*111654z 5241.00N\\00230.00W ?  12  In 10 Minutes", "12", "5241.00N", "00230.00W"},
    };
    for (const auto& c : cases) {
        const auto report = readLoadObject(c.info);
        ASSERT_TRUE(report) << c.info;
        EXPECT_EQ(report->countText, c.count) << c.info;
        EXPECT_EQ(report->latitude, c.latitude) << c.info;
        EXPECT_EQ(report->longitude, c.longitude) << c.info;
    }
    // Text with no position, or with only a latitude, gives no report.
    EXPECT_FALSE(readLoadObject("37 In 10 Minutes"));
    EXPECT_FALSE(readLoadObject(";BREMORA  *111654z5241.00N? 37 In 10 Minutes"));
}

TEST_F(MonitorStationsTest, LoadObjectAddsListLineAndStation) {
    stations.loadObjectHeard("N0CALL-3", loadObject("37"));
    // The line is the callsign padded with blanks to eleven characters, followed by the count
    // text: N0CALL-3 plus three blanks, then 37.
    EXPECT_EQ(stations.lines(), (std::vector<std::string>{"N0CALL-3   37"}));
    EXPECT_EQ(view.shown, stations.lines());
    ASSERT_EQ(stations.monitorStationCount(), 1);
    const auto& station = stations.stations()[0];
    EXPECT_EQ(station.latitude, "5241.00N");
    EXPECT_EQ(station.longitude, "00230.00W");
    EXPECT_EQ(station.callsign, "N0CALL-3");
    EXPECT_EQ(station.tenMinutePackets, 37);
}

TEST_F(MonitorStationsTest, CountWithOrWithoutBlankAfterQuestionMarkReadsAlike) {
    stations.loadObjectHeard("G4ABC", ";BREMORA  *111654z5241.00N\\00230.00W? 37 In 10 Minutes");
    stations.loadObjectHeard("G4XYZ", ";BREMORA  *111654z5241.00N\\00230.00W?37 In 10 Minutes");
    EXPECT_EQ(stations.lines(), (std::vector<std::string>{"G4ABC      37", "G4XYZ      37"}));
    ASSERT_EQ(stations.monitorStationCount(), 2);
    EXPECT_EQ(stations.stations()[1].tenMinutePackets, 37);
}

TEST_F(MonitorStationsTest, RepeatedReportAddsOneLineChangedReportsAddEach) {
    struct Case {
        std::vector<std::string> counts;
        std::size_t lines;
    };
    // Only a count equal to the station's newest line is dropped. 12, 15, 12 gives three lines
    // because 15 stood between, while 7, 7, 7, 8 gives two.
    const Case cases[] = {{{"12", "12"}, 1}, {{"12", "15", "12"}, 3}, {{"7", "7", "7", "8"}, 2}};
    for (const auto& c : cases) {
        RecordingMonitorView freshView;
        MonitorStations fresh(freshView);
        for (const auto& count : c.counts)
            fresh.loadObjectHeard("N0CALL-3", loadObject(count));
        EXPECT_EQ(fresh.lines().size(), c.lines) << c.counts.size();
        EXPECT_EQ(fresh.monitorStationCount(), 1);
        EXPECT_EQ(fresh.stations()[0].tenMinutePackets, std::stoi(c.counts.back()));
    }
}

TEST_F(MonitorStationsTest, ScanStopsAtNewestLineContainingTheCallsign) {
    // showMonitorLine looks back from the newest line for the first one holding the callsign, and
    // skips the new line only if that line equals it.
    stations.showMonitorLine("N0CALL", "N0CALL     12");
    stations.showMonitorLine("G4ABC", "G4ABC      5");
    // An older identical line above a newer line of the same station does not stop it.
    stations.showMonitorLine("N0CALL", "N0CALL     15");
    stations.showMonitorLine("N0CALL", "N0CALL     12");
    // N0CALL 15 was the newest N0CALL line, so the repeated 12 line was appended.
    EXPECT_EQ(stations.lines().size(), 4u);

    // N0CALL is contained in N0CALL-3, so that newer line ends the scan and the repeat of
    // N0CALL's latest report is appended.
    stations.showMonitorLine("N0CALL-3", "N0CALL-3   9");
    stations.showMonitorLine("N0CALL", "N0CALL     12");
    EXPECT_EQ(stations.lines().back(), "N0CALL     12");
    EXPECT_EQ(stations.lines().size(), 6u);
}

TEST_F(MonitorStationsTest, ScanFindsTheCallsignWhereverItStands) {
    // Lines already shown, the report then shown again, and whether it is added: a line
    // holding the callsign anywhere ends the scan before the older equal line.
    struct Case {
        std::vector<std::string> shown;
        std::string callsign;
        bool added;
    };
    const Case cases[] = {
        {{"N0CALL     12", "XN0CALLX   3"}, "N0CALL", true},
        {{"N0CALL     12", "G4ABC      N0CALL"}, "N0CALL", true},
        {{"Q          1", "G4QRS      2"}, "Q", true},
        {{"\xC4"
          "BC       1",
          "X\xC4"
          "BC      2"},
         "\xC4"
         "BC",
         true},
        // Lines of the same characters in another order do not hold it.
        {{"N0CALL     12", "N0CALM     1", "CALL0N     2", "LLAC0N     12"}, "N0CALL", false},
        {{"N0CALL     12", "G4ABC      5"}, "N0CALL", false},
    };
    for (const auto& c : cases) {
        RecordingMonitorView freshView;
        MonitorStations fresh(freshView);
        for (const auto& line : c.shown)
            fresh.appendMonitorLine(line);
        // Showing the oldest line again checks whether a newer line stops the scan first. If a
        // newer line holds the callsign as a contiguous run of characters, the line is added;
        // otherwise the scan reaches the equal line and nothing is added.
        fresh.showMonitorLine(c.callsign, c.shown.front());
        EXPECT_EQ(fresh.lines().size(), c.shown.size() + (c.added ? 1 : 0)) << c.shown.back();
        EXPECT_EQ(freshView.shown, fresh.lines());
    }
}

TEST_F(MonitorStationsTest, ListKeepsTheNewest51Lines) {
    for (int i = 1; i <= 52; ++i)
        stations.appendMonitorLine("line " + std::to_string(i));
    ASSERT_EQ(stations.lines().size(), 51u);
    EXPECT_EQ(stations.lines().front(), "line 2");
    EXPECT_EQ(stations.lines().back(), "line 52");
    EXPECT_EQ(view.shown, stations.lines());
}

TEST_F(MonitorStationsTest, MovedStationKeepsFirstPosition) {
    stations.loadObjectHeard("N0CALL-3", loadObject("12"));
    // The second report's new position is ignored; only the count changes.
    stations.loadObjectHeard("N0CALL-3", loadObject("15", "5300.00N\\00100.00E"));
    ASSERT_EQ(stations.monitorStationCount(), 1);
    EXPECT_EQ(stations.stations()[0].latitude, "5241.00N");
    EXPECT_EQ(stations.stations()[0].longitude, "00230.00W");
    EXPECT_EQ(stations.stations()[0].tenMinutePackets, 15);
}

TEST_F(MonitorStationsTest, FullTableStillListsNewStations) {
    for (int i = 0; i < MonitorStations::kSize; ++i) {
        // Fills the table directly, without touching the list. Each station is named S plus its
        // index, so S1000 sits at index 1000 below.
        stations.updateMonitorStation("5241.00N", "00230.00W", "S" + std::to_string(i), "1");
    }
    ASSERT_EQ(stations.monitorStationCount(), MonitorStations::kSize);
    // A new station reaching a full table still gets its line, but no entry is added.
    stations.loadObjectHeard("LATE", loadObject("4"));
    EXPECT_EQ(stations.monitorStationCount(), MonitorStations::kSize);
    EXPECT_EQ(stations.lines().back(), "LATE       4");
    // Stations already in the table still take their new counts.
    stations.loadObjectHeard("S1000", loadObject("9"));
    EXPECT_EQ(stations.stations()[1000].tenMinutePackets, 9);
}

TEST_F(MonitorStationsTest, MalformedLoadObjectsAreDroppedKeepingEarlierSteps) {
    struct Case {
        std::string callsign;
        std::string info;
        std::size_t lines;
    };
    const Case cases[] = {
        {"N0CALL-1234", loadObject("37"), 0},                          // callsign too long
        {"G4ABC", "37 In 10 Minutes", 0},                              // no position
        {"G4ABC", ";BREMORA  *111654z5241.00N? 37 In 10 Minutes", 0},  // no longitude
        {"G4DEF", loadObject("many"), 1},                              // count not a number
        {"G4GHI", loadObject("40000"), 1},                             // count beyond 16 bits
        {"", "", 0},
    };
    for (const auto& c : cases) {
        RecordingMonitorView freshView;
        MonitorStations fresh(freshView);
        EXPECT_NO_THROW(fresh.loadObjectHeard(c.callsign, c.info)) << c.info;
        EXPECT_EQ(fresh.lines().size(), c.lines) << c.info;
        EXPECT_EQ(fresh.monitorStationCount(), 0) << c.info;
    }
}

TEST_F(MonitorStationsTest, TenCharacterCallsignFillsItsColumn) {
    // Blanks around the callsign are trimmed first, so a ten-character callsign fills its column
    // and keeps one blank before the count.
    stations.loadObjectHeard(" N0CALL-123 ", loadObject("8"));
    EXPECT_EQ(stations.lines(), (std::vector<std::string>{"N0CALL-123 8"}));
    ASSERT_EQ(stations.monitorStationCount(), 1);
    EXPECT_EQ(stations.stations()[0].callsign, "N0CALL-123");
}

TEST_F(MonitorStationsTest, CountIsStoredAsWholeNumber) {
    stations.loadObjectHeard("G4ABC", loadObject("037"));
    stations.loadObjectHeard("G4DEF", loadObject("12.5"));
    // Leading zeros are dropped and 12.5 is stored as 12 in the table, while the list line keeps
    // the count text as heard.
    EXPECT_EQ(stations.stations()[0].tenMinutePackets, 37);
    EXPECT_EQ(stations.stations()[1].tenMinutePackets, 12);
    EXPECT_EQ(stations.lines()[0], "G4ABC      037");
}

TEST_F(MonitorStationsTest, ColourButtonCyclesThroughEightColours) {
    // The button starts white. Each command2Click steps to the next of the eight colours and
    // paints it, coming back to white on the eighth click.
    EXPECT_EQ(stations.getColour(), (Rgb{255, 255, 255}));
    stations.paintColourButton();
    ASSERT_EQ(view.buttonColours.size(), 1u);
    EXPECT_EQ(view.buttonColours[0], (Rgb{255, 255, 255}));

    const Rgb expected[] = {{0, 255, 255}, {255, 0, 255}, {0, 0, 255}, {192, 192, 192},
                            {255, 255, 0}, {255, 0, 0},   {0, 255, 0}, {255, 255, 255}};
    for (const Rgb& colour : expected) {
        stations.command2Click();
        EXPECT_EQ(view.buttonColours.back(), colour);
        EXPECT_EQ(stations.getColour(), colour);
    }
    // From white the cycle starts again at the first colour of the list.
    EXPECT_EQ(stations.nextColour(), (Rgb{0, 255, 255}));
}

}  // namespace
}  // namespace bremora
