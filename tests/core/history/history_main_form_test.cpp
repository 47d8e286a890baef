// The history as the running program writes it: through the main form at every
// roll-over, across the day end and restarts, with the file locked by another program,
// damaged, or holding days older than HISTORY_DAYS.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

#include "core/app/main_form.h"
#include "core/history/history_database.h"
#include "core/history/history_recorder.h"
#include "history_test_support.h"
#include "support/agw_frame.h"
#include "support/fake_clock.h"
#include "support/program_folder_test.h"
#include "support/recording_main_view.h"

namespace bremora {
namespace {

namespace fs = std::filesystem;
using testing::queryRows;

// `via` "WIDE2-1" heard direct, "WIDE2-1*" the same frame repeated by a digipeater.
std::string heard(const std::string& source, const std::string& via) {
    return testing::agwFrameBytes('U', " 1:Fm " + source + " To APRS Via " + via +
                                           " <UI pid=F0 Len=28 >[12:00:00]\r" +
                                           "!5241.00N/00230.00W-Test\r");
}

class HistoryThroughMainForm : public testing::ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        clock.utcOffsetSeconds = 3600;  // UTC+1, as in Central Europe in winter
        writeSettings("CALLSIGN=G4MON\r\n");
    }
    void TearDown() override {
        form.reset();
        ProgramFolderTest::TearDown();
    }

    void writeSettings(const std::string& text) {
        std::ofstream(folder / "bremora.ini", std::ios::binary) << text;
    }

    // A fresh program on the same folder and clock.
    void startProgram() {
        form.reset();
        view = std::make_unique<testing::RecordingMainView>();
        transport = std::make_unique<testing::RecordingTransport>();
        form = std::make_unique<MainForm>(folder, clock, *view, *transport);
        form->startUp();
        transport->connected = true;
    }

    // Armed at :05, `packets` heard at :20, closed at :57 of that minute of the clock's day:
    // each sender's first frame direct, the others its copies through a digipeater.
    void runMinute(int hour, int minute, int packets) {
        clock.setTime(hour, minute, 5);
        form->timer2Tick();
        clock.setTime(hour, minute, 20);
        for (int i = 0; i < packets; ++i)
            form->agwLink().dataArrived(
                heard(i % 3 == 0 ? "DL1XYZ-9" : "G4ABC-7", i < 2 ? "WIDE2-1" : "WIDE2-1*"));
        clock.setTime(hour, minute, 57);
        form->timer2Tick();
    }

    std::vector<std::string> rows(const std::string& sql) const {
        return queryRows(folder / kHistoryFileName, sql);
    }

    testing::FakeClock clock{{2026, 12, 13, 23, 55, 30}};
    std::unique_ptr<testing::RecordingMainView> view;
    std::unique_ptr<testing::RecordingTransport> transport;
    std::unique_ptr<MainForm> form;
};

TEST_F(HistoryThroughMainForm, EveryMinuteAcrossTheDayEndAndARestartIsKeptOnce) {
    startProgram();
    for (int minute = 56; minute <= 59; ++minute)
        runMinute(23, minute, minute - 50);
    clock.set({2026, 12, 14, 0, 0, 30});
    runMinute(0, 0, 2);
    runMinute(0, 1, 1);
    // Stopped after 00:01 and started again within the minute: nothing lost, nothing twice.
    clock.setTime(0, 2, 1);
    startProgram();
    runMinute(0, 2, 4);
    runMinute(0, 3, 0);

    EXPECT_EQ(
        rows("SELECT local_time, packets, top_user, top_total FROM minutes ORDER BY "
             "minute_start"),
        (std::vector<std::string>{"2026-12-13 23:56|6|G4ABC-7|4", "2026-12-13 23:57|7|G4ABC-7|4",
                                  "2026-12-13 23:58|8|G4ABC-7|5", "2026-12-13 23:59|9|G4ABC-7|6",
                                  "2026-12-14 00:00|2|DL1XYZ-9|1", "2026-12-14 00:01|1|DL1XYZ-9|1",
                                  "2026-12-14 00:02|4|DL1XYZ-9|2", "2026-12-14 00:03|0||0"}));
    // The key is the minute's start in UTC, an hour behind the local clock.
    EXPECT_EQ(rows("SELECT minute_start, datetime(minute_start, 'unixepoch') FROM minutes "
                   "WHERE local_time = '2026-12-14 00:00'"),
              std::vector<std::string>{"1797202800|2026-12-13 23:00:00"});
    EXPECT_EQ(rows("SELECT count(*), count(DISTINCT minute_start) FROM minutes"),
              std::vector<std::string>{"8|8"});
    // Busy share in percent as a real, its airtime in seconds.
    EXPECT_EQ(rows("SELECT typeof(busy_percent), busy_percent > 0, abs(airtime_seconds - "
                   "busy_percent * 0.6) < 1e-9 FROM minutes WHERE packets = 9"),
              std::vector<std::string>{"real|1|1"});
    // Its split: each sender's first frame direct, the seven repeated copies of their texts
    // within 30 s duplicates, nothing else through a digipeater.
    EXPECT_EQ(rows("SELECT typeof(direct_percent), direct_percent > 0, digipeated_percent, "
                   "abs(duplicate_percent - direct_percent * 3.5) < 0.02 FROM minutes WHERE "
                   "packets = 9"),
              std::vector<std::string>{"real|1|0.0|1"});
    EXPECT_EQ(rows("PRAGMA journal_mode"), std::vector<std::string>{"wal"});
}

TEST_F(HistoryThroughMainForm, MinutesOfTheRestoredDayThatTheFileLacksAreAddedAtStartUp) {
    clock.set({2026, 12, 13, 10, 0, 30});
    startProgram();
    runMinute(10, 1, 3);
    runMinute(10, 2, 5);
    form.reset();
    // As if the file had refused 10:01: the day file holds it, the history does not.
    {
        auto opened = openHistoryDatabase(folder / kHistoryFileName);
        ASSERT_TRUE(opened.database);
        EXPECT_EQ(opened.database->deleteBefore(localMinuteOf({2026, 12, 13, 10, 2, 0}), 5), 1);
        EXPECT_EQ(opened.database->rowCount(), 1);
    }
    clock.setTime(10, 3, 30);
    startProgram();
    EXPECT_EQ(rows("SELECT local_time, packets, minute_start % 86400 FROM minutes ORDER BY "
                   "minute_start"),
              (std::vector<std::string>{"2026-12-13 10:01|3|32460", "2026-12-13 10:02|5|32520"}));
}

TEST_F(HistoryThroughMainForm, ALockedFileCostsNoMinuteAndIsToldOnce) {
    clock.set({2026, 12, 13, 10, 0, 30});
    startProgram();
    runMinute(10, 1, 1);
    {
        testing::WriteLockHolder shell(folder / kHistoryFileName);
        ASSERT_TRUE(shell.locked);
        const auto start = std::chrono::steady_clock::now();
        runMinute(10, 2, 2);
        runMinute(10, 3, 3);
        // Each roll-over waited no more than the busy timeout (with room for a slow machine).
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        EXPECT_EQ(form->history().pendingRows(), 2u);
        EXPECT_EQ(form->loadCounter().minuteStore()[603].packets, 3);  // counting went on
    }
    int told = 0;
    for (const std::string& status : view->statuses)
        told += status.find("History not written (the file is locked") == 0 ? 1 : 0;
    EXPECT_EQ(told, 1);
    const std::string log = testing::readFile(folder / "corvel32.err");
    EXPECT_NE(log.find("History not written (the file is locked"), std::string::npos);

    runMinute(10, 4, 4);  // the lock is gone: the held minutes go with this one
    EXPECT_EQ(form->history().pendingRows(), 0u);
    EXPECT_EQ(rows("SELECT group_concat(packets) FROM (SELECT packets FROM minutes ORDER BY "
                   "minute_start)"),
              std::vector<std::string>{"1,2,3,4"});
}

TEST_F(HistoryThroughMainForm, AFileThatIsNotSqliteIsSetAsideAndANewOneStarted) {
    const std::string junk(8192, 'x');
    testing::writeFile(folder / kHistoryFileName, junk);
    clock.set({2026, 12, 13, 10, 0, 30});
    startProgram();
    EXPECT_EQ(testing::readFile(folder / kHistorySetAsideName), junk);
    int told = 0;
    for (const std::string& status : view->statuses)
        told += status.find("set aside as bremora-history.sqlite.bad") != std::string::npos;
    EXPECT_EQ(told, 1);
    runMinute(10, 1, 2);
    EXPECT_EQ(rows("SELECT packets FROM minutes"), std::vector<std::string>{"2"});
}

TEST_F(HistoryThroughMainForm, ADamagedSqliteFileIsSetAside) {
    clock.set({2026, 12, 13, 10, 0, 30});
    startProgram();
    for (int minute = 1; minute < 4; ++minute)
        runMinute(10, minute, minute);
    form.reset();
    // Closing checkpointed the rows into the main file; then the table's page is overwritten.
    EXPECT_EQ(rows("SELECT count(*) FROM minutes"), std::vector<std::string>{"3"});
    std::string bytes = testing::readFile(folder / kHistoryFileName);
    ASSERT_GE(bytes.size(), 2u * 4096);
    for (std::size_t i = 4096; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(0xA5);
    testing::writeFile(folder / kHistoryFileName, bytes);
    fs::remove(folder / (std::string(kHistoryFileName) + "-wal"));

    clock.setTime(10, 4, 30);
    startProgram();
    EXPECT_TRUE(fs::exists(folder / kHistorySetAsideName));
    runMinute(10, 5, 7);
    // Today's minutes come back from the day file; only earlier days are lost.
    EXPECT_EQ(rows("SELECT local_time, packets FROM minutes ORDER BY minute_start"),
              (std::vector<std::string>{"2026-12-13 10:01|1", "2026-12-13 10:02|2",
                                        "2026-12-13 10:03|3", "2026-12-13 10:05|7"}));
}

TEST_F(HistoryThroughMainForm, AFileOfANewerProgramIsLeftAlone) {
    { auto opened = openHistoryDatabase(folder / kHistoryFileName); }
    sqlite3* db = nullptr;
    sqlite3_open((folder / kHistoryFileName).c_str(), &db);
    sqlite3_exec(db, "PRAGMA user_version = 99", nullptr, nullptr, nullptr);
    sqlite3_close(db);

    clock.set({2026, 12, 13, 10, 0, 30});
    startProgram();
    runMinute(10, 1, 2);
    EXPECT_EQ(rows("SELECT count(*) FROM minute_rows"), std::vector<std::string>{"0"});
    EXPECT_FALSE(fs::exists(folder / kHistorySetAsideName));
    int told = 0;
    for (const std::string& status : view->statuses)
        told += status.find("written by a newer Bremora") != std::string::npos;
    EXPECT_EQ(told, 1);
}

}  // namespace
}  // namespace bremora
