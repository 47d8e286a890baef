// The Channel Stations figures kept per station and day in the history file: written at
// each roll-over (only the stations heard since), read back at start-up so the day
// survives a restart, bounded as the running table is, summed over weeks and months,
// and the day's stations CSV written from them even when the day end was missed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "core/app/main_form.h"
#include "core/channel/station_rows.h"
#include "core/history/history_database.h"
#include "core/history/history_recorder.h"
#include "core/history/station_day_keeper.h"
#include "core/history/station_day_table.h"
#include "core/report/stations_csv.h"
#include "history_test_support.h"
#include "support/agw_frame.h"
#include "support/fake_clock.h"
#include "support/program_folder_test.h"
#include "support/recording_main_view.h"

namespace bremora {
namespace {

namespace fs = std::filesystem;
using testing::queryRows;

class StationDays : public testing::ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        writeSettings("");
    }
    void TearDown() override {
        form.reset();
        ProgramFolderTest::TearDown();
    }

    void writeSettings(const std::string& more) {
        std::ofstream(folder / "bremora.ini", std::ios::binary)
            << "CALLSIGN=G4MON\r\nDAILY_REPORT=TRUE\r\n" + more;
    }

    // A fresh program on the same folder and clock; the one before ends as if killed.
    void startProgram() {
        form.reset();
        view = std::make_unique<testing::RecordingMainView>();
        transport = std::make_unique<testing::RecordingTransport>();
        form = std::make_unique<MainForm>(folder, clock, *view, *transport);
        form->reports().setDateTimeTexts(DateTimeTexts{});
        form->startUp();
        transport->connected = true;
    }

    void hear(const std::string& source, const std::string& via, const std::string& info) {
        const std::string viaText = via.empty() ? "" : " Via " + via;
        form->agwLink().dataArrived(testing::agwFrameBytes(
            'U', " 1:Fm " + source + " To APRS" + viaText + " <UI pid=F0 Len=" +
                     std::to_string(info.size()) + " >[12:00:00]\r" + info + "\r"));
    }

    // The minute of the clock's day armed at :05 and closed at :57.
    void arm(int hour, int minute) {
        clock.setTime(hour, minute, 5);
        form->timer2Tick();
    }
    void close(int hour, int minute) {
        clock.setTime(hour, minute, 57);
        form->timer2Tick();
    }

    // A tracker heard direct and through a digipeater, a fixed station beaconing often,
    // and one asking for an old path.
    void hearTraffic(int hour, int minute) {
        arm(hour, minute);
        for (int i = 0; i < 3; ++i) {
            clock.setTime(hour, minute, 10 + 15 * i);
            const std::string n = std::to_string(minute * 10 + i);
            hear("G4ABC-9", "WIDE1-1,WIDE2-2", "!5241.0" + n.substr(0, 1) + "N/00230.00W>t" + n);
            hear("G4ABC-9", "MB7UH*,WIDE2-1", "!5241.0" + n.substr(0, 1) + "N/00230.00W>t" + n);
            hear("DL1XYZ-2", "WIDE1-1", "!5240.00N/00231.00W#Digi on the hill " + n);
        }
        hear("M0XYZ-5", "RELAY,WIDE3-3", ">Old settings");
        close(hour, minute);
    }

    // The running table as its CSV shows it.
    std::string tableCsv() const {
        auto rows = std::make_unique<StationRows>();
        rows->refresh(form->channelStations());
        return rows->csvText();
    }

    std::vector<std::string> rows(const std::string& sql) const {
        return queryRows(folder / kHistoryFileName, sql);
    }

    testing::FakeClock clock{{2026, 12, 13, 10, 0, 30}};
    std::unique_ptr<testing::RecordingMainView> view;
    std::unique_ptr<testing::RecordingTransport> transport;
    std::unique_ptr<MainForm> form;
};

TEST_F(StationDays, TheDaySurvivesAKillAndGoesOnCounting) {
    startProgram();
    hearTraffic(10, 1);
    hearTraffic(10, 2);
    const std::string before = tableCsv();
    ASSERT_EQ(form->channelStations().stations().size(), 3u);
    EXPECT_EQ(rows("SELECT local_date, station, frames, digipeated, duplicates, path, most_hops, "
                   "median_interval_seconds, first_heard FROM station_days ORDER BY station"),
              (std::vector<std::string>{"2026-12-13|DL1XYZ-2|6|0|0|WIDE1-1|0|15.0|10:01:10",
                                        "2026-12-13|G4ABC-9|6|0|6|WIDE1-1,WIDE2-2|1|15.0|10:01:10",
                                        "2026-12-13|M0XYZ-5|2|0|0|RELAY,WIDE3-3|0|60.0|10:01:40"}));
    EXPECT_EQ(rows("SELECT advice FROM station_days WHERE station = 'M0XYZ-5'"),
              std::vector<std::string>{"obsolete alias RELAY, use WIDEn-N"});
    // The shares of the day add up to the whole, as the table shows them.
    EXPECT_EQ(rows("SELECT round(sum(share_percent)) FROM station_days"),
              std::vector<std::string>{"100.0"});

    // Heard after the last roll-over, then killed: only that is lost.
    clock.setTime(10, 3, 20);
    hear("2E0KLM", "WIDE1-1", ">lost with the kill");
    clock.setTime(10, 4, 30);
    startProgram();
    EXPECT_EQ(tableCsv(), before);

    // The restored table counts on: intervals, duplicates and the path carry over.
    hearTraffic(10, 5);
    EXPECT_EQ(
        rows("SELECT station, frames, duplicates, median_interval_seconds FROM "
             "station_days ORDER BY station"),
        (std::vector<std::string>{"DL1XYZ-2|9|0|15.0", "G4ABC-9|9|9|15.0", "M0XYZ-5|3|0|120.0"}));
}

TEST_F(StationDays, OnlyStationsHeardSinceTheLastRollOverAreWritten) {
    startProgram();
    hearTraffic(10, 1);
    // Another program's edit of a row shows whether the row is written again.
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((folder / kHistoryFileName).c_str(), &db), SQLITE_OK);
        sqlite3_exec(db, "UPDATE station_day_rows SET frames = 99", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    arm(10, 2);
    clock.setTime(10, 2, 30);
    hear("DL1XYZ-2", "WIDE1-1", "!5240.00N/00231.00W#Digi on the hill again");
    close(10, 2);
    arm(10, 3);
    close(10, 3);
    EXPECT_EQ(rows("SELECT station, frames FROM station_days ORDER BY station"),
              (std::vector<std::string>{"DL1XYZ-2|4", "G4ABC-9|99", "M0XYZ-5|99"}));
}

// A callsign for station `i`, as many as the table holds: 2E0AAA, 2E0AAB, ...
std::string callsignOf(int i) {
    std::string call = "2E0";
    for (const int unit : {26 * 26, 26, 1})
        call += static_cast<char>('A' + i / unit % 26);
    return call;
}

TEST_F(StationDays, AtMost5000StationsADayTheQuietestDroppedFirst) {
    startProgram();
    arm(10, 1);
    clock.setTime(10, 1, 20);
    // The first ten send the shortest frames: the quietest of the day.
    for (int i = 0; i < static_cast<int>(ChannelStations::kCapacity); ++i)
        hear(callsignOf(i), "WIDE1-1", i < 10 ? ">x" : ">a status of a station " + callsignOf(i));
    close(10, 1);
    EXPECT_EQ(rows("SELECT count(*), sum(station = '2E0AAA') FROM station_days"),
              std::vector<std::string>{"5000|1"});

    arm(10, 2);
    clock.setTime(10, 2, 20);
    for (int i = 0; i < 12; ++i)
        hear("G" + std::to_string(i) + "NEW", "WIDE1-1", ">a longer status of a new station");
    close(10, 2);
    EXPECT_EQ(rows("SELECT count(*), sum(station LIKE 'G%NEW'), sum(station < '2E0AAK') FROM "
                   "station_days"),
              std::vector<std::string>{"5000|12|0"});
    EXPECT_EQ(rows("SELECT dropped FROM station_day_totals"), std::vector<std::string>{"12"});

    // Restarted, the table holds the same 5000 and still counts the dropped.
    startProgram();
    EXPECT_EQ(form->channelStations().stations().size(), ChannelStations::kCapacity);
    EXPECT_EQ(form->channelStations().droppedStations(), 12u);
}

TEST_F(StationDays, WeeksAndMonthsSumTheKeptDays) {
    // Monday 7 to Wednesday 9 December, a day end at each 23:59.
    clock.set({2026, 12, 7, 23, 58, 30});
    startProgram();
    for (int day = 7; day <= 9; ++day) {
        clock.set({2026, 12, day, 23, 58, 30});
        hearTraffic(23, 58);
        hearTraffic(23, 59);
    }
    clock.set({2026, 12, 10, 0, 0, 30});
    hearTraffic(0, 0);
    EXPECT_EQ(
        rows("SELECT local_date, count(*) FROM station_days GROUP BY day ORDER BY day"),
        (std::vector<std::string>{"2026-12-07|3", "2026-12-08|3", "2026-12-09|3", "2026-12-10|3"}));

    StationDayKeeper& keeper = form->stationDays();
    const std::int64_t monday = localDayOf({2026, 12, 7});
    const auto week = keeper.spanFigures(monday, monday + 7);
    ASSERT_EQ(week.rows.size(), 3u);
    const StationFigures& tracker = week.rows[1];
    EXPECT_EQ(tracker.callsign.view(), "G4ABC-9");
    EXPECT_EQ(tracker.frames, 3u * 6u + 3u);
    EXPECT_EQ(tracker.duplicates, 3u * 6u + 3u);
    EXPECT_EQ(tracker.firstHeard, toSeconds({2026, 12, 7, 23, 58, 10}));
    EXPECT_EQ(tracker.lastHeard, toSeconds({2026, 12, 10, 0, 0, 40}));
    EXPECT_EQ(tracker.maxHops, 1);
    // Each day's intervals of 15 s together; the jumps between days are no day's.
    EXPECT_EQ(tracker.medianIntervalSeconds(), 15.0);
    double airtime = 0.0;
    double total = 0.0;
    for (std::int64_t d = monday; d < monday + 4; ++d) {
        const auto day = keeper.spanFigures(d, d + 1);
        ASSERT_EQ(day.rows.size(), 3u);
        airtime += day.rows[1].totalAirtime();
        total += day.totals.airtime[0] + day.totals.airtime[1] + day.totals.airtime[2];
    }
    EXPECT_NEAR(tracker.totalAirtime(), airtime, 1e-9);
    EXPECT_NEAR(week.totals.airtime[0] + week.totals.airtime[1] + week.totals.airtime[2], total,
                1e-9);
    const auto month = keeper.spanFigures(localDayOf({2026, 12, 1}), localDayOf({2027, 1, 1}));
    ASSERT_EQ(month.rows.size(), 3u);
    EXPECT_EQ(month.rows[1].frames, tracker.frames);
}

TEST_F(StationDays, AMissedDayEndStillWritesTheDaysStationsCsvFromTheKeptFigures) {
    clock.set({2026, 12, 13, 23, 50, 30});
    startProgram();
    hearTraffic(23, 51);
    const std::string day = tableCsv();
    // Stopped before the day end, started again the next morning.
    form->saveDayAtStop();
    clock.set({2026, 12, 14, 8, 0, 30});
    startProgram();
    EXPECT_TRUE(form->channelStations().stations().empty());
    const fs::path csv = folder / stationsCsvFileName({2026, 12, 13}, DateTimeTexts{});
    EXPECT_EQ(csv.filename(), "BremoraStations-13-Dec-2026.csv");
    EXPECT_EQ(testing::readFile(csv), day);

    // A day whose end came in time is written from the running table, as it stood.
    clock.set({2026, 12, 14, 23, 59, 0});
    hearTraffic(23, 59);
    EXPECT_NE(testing::readFile(folder / "BremoraStations-14-Dec-2026.csv").find("\r\nG4ABC-9,3,"),
              std::string::npos);
    EXPECT_TRUE(form->channelStations().stations().empty());
}

TEST_F(StationDays, DaysBeforeHistoryDaysGo) {
    writeSettings("HISTORY_DAYS=30\r\n");
    startProgram();
    {
        auto opened = openHistoryDatabase(folder / kHistoryFileName);
        ASSERT_TRUE(opened.database);
        ChannelStations old;
        HeardFrame frame{"APRS", "G4OLD", "", ">long ago", 9};
        old.frameHeard(frame, 0.5, 0);
        std::vector<std::uint16_t> changed;
        old.changedStations(changed);
        const std::int64_t today = localDayOf(clock.now());
        for (const std::int64_t day : {today - 40, today - 31, today - 30})
            ASSERT_EQ(opened.database->stationDays().write(day, old, changed, false).status,
                      StationDayTable::Write::Written);
    }
    hearTraffic(10, 1);
    EXPECT_EQ(rows("SELECT local_date, station FROM station_days ORDER BY day, station"),
              (std::vector<std::string>{"2026-11-13|G4OLD", "2026-12-13|DL1XYZ-2",
                                        "2026-12-13|G4ABC-9", "2026-12-13|M0XYZ-5"}));
    EXPECT_EQ(rows("SELECT count(*) FROM station_day_totals"), std::vector<std::string>{"2"});
}

TEST_F(StationDays, ALockedFileKeepsTheChangesForTheNextMinute) {
    startProgram();
    hearTraffic(10, 1);
    {
        testing::WriteLockHolder lock(folder / kHistoryFileName);
        ASSERT_TRUE(lock.locked);
        arm(10, 2);
        clock.setTime(10, 2, 20);
        hear("2E0KLM", "WIDE1-1", ">heard while locked");
        close(10, 2);
    }
    EXPECT_EQ(view->lastStatus(),
              "Channel stations not kept (the file is locked by another program); kept to try "
              "again");
    arm(10, 3);
    close(10, 3);
    EXPECT_EQ(rows("SELECT count(*) FROM station_days"), std::vector<std::string>{"4"});
}

}  // namespace
}  // namespace bremora
