// The stations of a day: their figures over a known traffic script, the bounded table
// and the rows as the window and the CSV show them.
#include "core/channel/channel_stations.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/channel/station_rows.h"

namespace bremora {
namespace {

// Each test feeds frames at known offsets from 08:00 into a ChannelStations table, then refreshes
// StationRows before reading the figures back.
class ChannelDay : public ::testing::Test {
  protected:
    void hear(const std::string& source, const std::string& digipeaters, const std::string& info,
              double airtime, std::int64_t at) {
        HeardFrame frame;
        frame.source = source;
        frame.destination = "APRS";
        frame.digipeaters = digipeaters;
        frame.info = info;
        // The time is whole seconds after start, so an offset of 1000 reads as 08:16:40.
        stations->frameHeard(frame, airtime, start + at);
    }

    // 08:00 to 09:00: a fixed station beaconing every 10 s, each beacon heard direct and
    // then through N0DIG-2; a moving station every 120 s only through N0DIG-2; one status
    // frame with obsolete aliases.
    void playTheHour() {
        for (int i = 0; i < 360; ++i) {
            const std::string info = "!5241.00N/00230.00W-Fixed #" + std::to_string(i);
            hear("G4ABC-7", "WIDE1-1,WIDE2-2", info, 0.5, i * 10);
            // Two seconds later the same information returns through N0DIG-2, marked taken, and
            // these 360 copies are what the figures below count as duplicates.
            hear("G4ABC-7", "N0DIG-2*,WIDE2-1", info, 0.6, i * 10 + 2);
        }
        for (int i = 0; i < 30; ++i) {
            // Each position differs (5210 to 5239), so none of these frames repeats an earlier
            // one.
            const std::string info = "!52" + std::to_string(10 + i) + ".00N/00230.00W>";
            hear("M0XYZ-9", "N0DIG-2*,WIDE2-1", info, 1.0, i * 120 + 5);
        }
        hear("2E0KLM", "RELAY,WIDE", ">on the air", 0.4, 1000);
    }

    const std::int64_t start = toSeconds({2026, 12, 13, 8, 0, 0});
    std::unique_ptr<ChannelStations> stations = std::make_unique<ChannelStations>();
    std::unique_ptr<StationRows> rows = std::make_unique<StationRows>();
};

TEST_F(ChannelDay, EachStationsFiguresOverAKnownHour) {
    playTheHour();
    const auto& day = stations->dayAirtime();
    // Direct 180.4 = 360 × 0.5 + 0.4; Digipeated 30 = 30 × 1.0; Duplicate 216 = 360 × 0.6; the day
    // total is 426.4 s.
    EXPECT_NEAR(day[classIndex(AirtimeClass::Direct)], 180.4, 1e-9);
    EXPECT_NEAR(day[classIndex(AirtimeClass::Digipeated)], 30.0, 1e-9);
    EXPECT_NEAR(day[classIndex(AirtimeClass::Duplicate)], 216.0, 1e-9);

    rows->refresh(*stations);
    ASSERT_EQ(rows->size(), 3u);
    // Busiest first.
    const StationFigures& fixed = rows->row(0);
    EXPECT_EQ(fixed.callsign.view(), "G4ABC-7");
    EXPECT_EQ(fixed.frames, 360u);
    EXPECT_EQ(fixed.digipeated, 0u);
    EXPECT_EQ(fixed.duplicates, 360u);
    // 396 = 180 direct + 216 of duplicates, and 396 / 426.4 = 92.87 %, so a station's airtime
    // includes its duplicates.
    EXPECT_EQ(rows->cellText(0, StationColumn::AirtimeSeconds), "396.00");
    EXPECT_EQ(rows->cellText(0, StationColumn::SharePercent), "92.87");
    EXPECT_EQ(rows->cellText(0, StationColumn::FirstHeard), "08:00:00");
    // The last copy, at 3592 s, sets the last heard time, so duplicates count for it too.
    EXPECT_EQ(rows->cellText(0, StationColumn::LastHeard), "08:59:52");
    EXPECT_EQ(rows->cellText(0, StationColumn::MedianInterval), "10");
    EXPECT_EQ(rows->cellText(0, StationColumn::Path), "WIDE1-1,WIDE2-2");
    // One hop comes from the N0DIG-2* copies, although none of this station's frames counts as
    // digipeated.
    EXPECT_EQ(rows->cellText(0, StationColumn::MostHops), "1");
    EXPECT_EQ(rows->cellText(0, StationColumn::Advice),
              "beacons every 10 s without moving, 60 s or more advised");

    EXPECT_EQ(rows->row(1).callsign.view(), "M0XYZ-9");
    EXPECT_EQ(rows->cellText(1, StationColumn::Frames), "30");
    EXPECT_EQ(rows->cellText(1, StationColumn::Digipeated), "30");
    // 30 / 426.4 = 7.04 %.
    EXPECT_EQ(rows->cellText(1, StationColumn::SharePercent), "7.04");
    EXPECT_EQ(rows->cellText(1, StationColumn::MedianInterval), "120");
    // Only the entries not yet taken are known from a digipeated frame.
    EXPECT_EQ(rows->cellText(1, StationColumn::Path), "WIDE2-1");
    EXPECT_EQ(rows->cellText(1, StationColumn::Advice), "");

    EXPECT_EQ(rows->row(2).callsign.view(), "2E0KLM");
    EXPECT_EQ(rows->cellText(2, StationColumn::MedianInterval), "");
    EXPECT_EQ(rows->cellText(2, StationColumn::Advice), "obsolete alias RELAY, use WIDEn-N");
    // The path and the advice hold commas and are quoted, the median is empty for a single frame,
    // and 0.4 / 426.4 rounds to 0.09.
    EXPECT_EQ(rows->rowCsv(2),
              "2E0KLM,1,0,0,0.40,0.09,08:16:40,08:16:40,,\"RELAY,WIDE\",0,"
              "\"obsolete alias RELAY, use WIDEn-N\"");
}

TEST_F(ChannelDay, ThePathAskedForIsTakenFromAFrameHeardDirectOnceThereIsOne) {
    // Heard first through N0DIG-2, where only WIDE2-1 remains untaken; the frame heard direct at
    // 40 s then gives the full path asked for.
    hear("G4ABC-7", "N0DIG-2*,WIDE2-1", "!5241.00N/00230.00W-A", 0.5, 0);
    hear("G4ABC-7", "WIDE1-1,WIDE2-2", "!5241.00N/00230.00W-B", 0.5, 40);
    hear("G4ABC-7", "WIDE2-1", "!5241.00N/00230.00W-C", 0.5, 80);
    rows->refresh(*stations);
    EXPECT_EQ(rows->cellText(0, StationColumn::Path), "WIDE1-1,WIDE2-2");
}

// A frame heard direct is its sender's own transmission, however like the last one it
// is; only a repeated copy is a duplicate.
TEST_F(ChannelDay, TheSameBeaconHeardDirectEvery20sIsNoDuplicate) {
    for (int i = 0; i < 90; ++i)
        hear("G4ABC-7", "WIDE1-1,WIDE2-1", "!5241.00N/00230.00W-Fixed", 0.5, i * 20);
    // Its copies through a digipeater a second later are.
    for (int i = 0; i < 3; ++i)
        hear("G4ABC-7", "MB7UK*,WIDE2-1", "!5241.00N/00230.00W-Fixed", 0.6, i * 20 + 1);
    rows->refresh(*stations);
    const StationFigures& fixed = rows->row(0);
    // All ninety frames heard direct are counted as frames although their information is
    // identical; only the three copies through MB7UK are duplicates.
    EXPECT_EQ(fixed.frames, 90u);
    EXPECT_EQ(fixed.duplicates, 3u);
    EXPECT_EQ(rows->cellText(0, StationColumn::MedianInterval), "20");
    EXPECT_EQ(rows->cellText(0, StationColumn::MostHops), "1");
    EXPECT_EQ(rows->cellText(0, StationColumn::Advice),
              "beacons every 20 s without moving, 60 s or more advised");
}

TEST_F(ChannelDay, MedianOfAnEvenNumberOfIntervalsAndOfTheLatestOnly) {
    hear("G4ABC-7", "", "!5241.00N/00230.00W-1", 0.5, 0);
    hear("G4ABC-7", "", "!5241.00N/00230.00W-2", 0.5, 30);
    hear("G4ABC-7", "", "!5241.00N/00230.00W-3", 0.5, 120);
    rows->refresh(*stations);
    // Intervals of 30 and 90 s: with an even count, the median is the mean of the middle two.
    EXPECT_EQ(rows->row(0).medianIntervalSeconds(), 60.0);  // (30 + 90) / 2
    // The last 31 intervals count: an early burst is forgotten.
    std::int64_t at = 120;
    // kIntervals more frames, 300 s apart, leave only 300 s intervals among the latest ones, so 30
    // and 90 drop out.
    for (std::size_t i = 0; i < ChannelStation::kIntervals; ++i) {
        at += 300;
        hear("G4ABC-7", "", "!5241.00N/00230.00W-" + std::to_string(i + 10), 0.5, at);
    }
    rows->refresh(*stations);
    EXPECT_EQ(rows->row(0).medianIntervalSeconds(), 300.0);
}

TEST_F(ChannelDay, AFullTableDropsItsQuietestStationForANewOne) {
    // Every station airs 1.0 s except ST1123 with 0.1 s, which makes it the quietest, the one the
    // newcomer replaces.
    for (int i = 0; i < 5000; ++i) {
        const std::string call = "ST" + std::to_string(1000 + i);
        hear(call, "", ">x", call == "ST1123" ? 0.1 : 1.0, i % 30);
    }
    ASSERT_EQ(stations->stations().size(), ChannelStations::kCapacity);
    hear("M0NEW-1", "", ">new", 0.2, 40);
    EXPECT_EQ(stations->stations().size(), ChannelStations::kCapacity);
    EXPECT_EQ(stations->droppedStations(), 1u);
    // The day total keeps the dropped ST1123's 0.1 s: 4999 × 1.0 + 0.1 + 0.2 for M0NEW-1.
    EXPECT_NEAR(stations->dayTotalAirtime(), 4999.0 + 0.1 + 0.2, 1e-6);
    rows->refresh(*stations);
    bool dropped = true;
    bool added = false;
    for (std::size_t i = 0; i < rows->size(); ++i) {
        dropped = dropped && rows->row(i).callsign.view() != "ST1123";
        added = added || rows->row(i).callsign.view() == "M0NEW-1";
    }
    EXPECT_TRUE(dropped);
    EXPECT_TRUE(added);
    // The index still finds every station kept.
    hear("ST5999", "", ">again", 1.0, 100);
    EXPECT_EQ(stations->stations().size(), ChannelStations::kCapacity);
    rows->refresh(*stations);
    EXPECT_EQ(rows->row(0).callsign.view(), "ST5999");
    EXPECT_EQ(rows->row(0).frames, 2u);
    // The memory of a full table, allocated once.
    EXPECT_LT(ChannelStations::memoryBytes(), 2u * 1024 * 1024);
    std::cout << "Channel stations table: " << ChannelStations::memoryBytes() << " bytes\n";
}

TEST_F(ChannelDay, AFrameWithoutASenderCountsInTheSplitButGetsNoRow) {
    // A frame with an empty sender adds its 0.5 s to the day total only.
    hear("", "WIDE1-1", ">x", 0.5, 0);
    EXPECT_TRUE(stations->stations().empty());
    EXPECT_EQ(stations->dayTotalAirtime(), 0.5);
}

TEST_F(ChannelDay, TheDayEndStartsAfresh) {
    playTheHour();
    // A minute closed at 23:58:57 keeps the day; one closed at 23:59:57 clears the table and the
    // totals.
    stations->minuteClosed({2026, 12, 13, 23, 58, 57});
    EXPECT_EQ(stations->stations().size(), 3u);
    stations->minuteClosed({2026, 12, 13, 23, 59, 57});
    EXPECT_TRUE(stations->stations().empty());
    EXPECT_EQ(stations->dayTotalAirtime(), 0.0);
}

TEST_F(ChannelDay, RowsSortByAnyColumnAndTheCsvKeepsFieldsFromTheAirAsText) {
    // The fields start with '=' and '-', so the CSV writes them quoted and with a leading
    // apostrophe, and a spreadsheet keeps them as text.
    hear("=EVIL", "-WIDE1-1", ">x", 0.2, 0);
    hear("G4ABC-7", "WIDE1-1", ">y", 0.9, 5);
    rows->refresh(*stations);
    EXPECT_EQ(rows->row(0).callsign.view(), "G4ABC-7");
    rows->sort(StationColumn::Station, false);
    EXPECT_EQ(rows->row(0).callsign.view(), "=EVIL");
    // By first heard with true, G4ABC-7 (08:00:05) comes before =EVIL (08:00:00).
    rows->sort(StationColumn::FirstHeard, true);
    EXPECT_EQ(rows->row(0).callsign.view(), "G4ABC-7");
    rows->sort(StationColumn::Station, false);
    const std::string csv = rows->csvText();
    EXPECT_EQ(csv.substr(0, csv.find("\r\n")),
              "Station,Frames,Digipeated,Duplicates,Airtime s,Share %,First heard,Last heard,"
              "Median interval s,Path,Most hops,Advice");
    // 0.2 / 1.1 = 18.18 %; the median and the advice are empty and most hops is 0.
    EXPECT_NE(csv.find("\r\n\"'=EVIL\",1,0,0,0.20,18.18,08:00:00,08:00:00,,\"'-WIDE1-1\",0,\r\n"),
              std::string::npos)
        << csv;
}

}  // namespace
}  // namespace bremora
