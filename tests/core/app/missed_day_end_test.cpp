// A day whose 23:59 roll-over never came: the machine suspended or the process stopped
// across midnight, or the clock stepped forward by hours. Every minute keeps the date it
// was counted on, in the store, the day file, the history and the day's files, and the
// day that was missed still ends: late, but dated right.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "core/app/main_form.h"
#include "core/history/history_database.h"
#include "core/history/history_test_support.h"
#include "core/report/daily_report_file.h"
#include "core/report/day_csv.h"
#include "core/report/stations_csv.h"
#include "core/stats/day_journal.h"
#include "core/stats/saved_day.h"
#include "core/util/file_access.h"
#include "support/agw_frame.h"
#include "support/fake_clock.h"
#include "support/program_folder_test.h"
#include "support/recording_main_view.h"

namespace bremora {
namespace {

namespace fs = std::filesystem;
using testing::queryRows;
using testing::readFile;

std::string heard(const std::string& source) {
    return testing::agwFrameBytes('U', " 1:Fm " + source +
                                           " To APRS Via WIDE2-1 <UI pid=F0 Len=28 >[12:00:00]\r" +
                                           "!5241.00N/00230.00W-Test\r");
}

class MissedDayEnd : public testing::ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        std::ofstream(folder / "bremora.ini", std::ios::binary)
            << "CALLSIGN=G4MON\r\nDAILY_REPORT=TRUE\r\n";
        view = std::make_unique<testing::RecordingMainView>();
        form = std::make_unique<MainForm>(folder, clock, *view, transport);
        form->reports().setDateTimeTexts(DateTimeTexts{});
        form->startUp();
        transport.connected = true;
    }
    void TearDown() override {
        form.reset();
        ProgramFolderTest::TearDown();
    }

    void at(int day, int hour, int minute, int second) {
        clock.set({2026, 12, day, hour, minute, second});
    }
    void tick() { form->timer2Tick(); }
    void hear(int packets, const std::string& source = "G4ABC-7") {
        for (int i = 0; i < packets; ++i)
            form->agwLink().dataArrived(heard(source));
    }
    // An ordinary minute of the 13th: armed at :05, `packets` heard at :20, closed at :57.
    void runMinute(int hour, int minute, int packets) {
        at(13, hour, minute, 5);
        tick();
        at(13, hour, minute, 20);
        hear(packets);
        at(13, hour, minute, 57);
        tick();
    }

    std::string fileOfThe13th(std::string (*name)(const DateTime&, const DateTimeTexts&)) const {
        return readFile(folder / name({2026, 12, 13, 0, 0, 0}, DateTimeTexts{}));
    }
    std::vector<std::string> history() const {
        return queryRows(folder / kHistoryFileName,
                         "SELECT local_time, packets FROM minutes ORDER BY minute_start");
    }
    // The day file with its journal, as the next start reads it.
    std::unique_ptr<SavedDay> savedDay() const {
        std::string bytes;
        std::string journal;
        auto day = std::make_unique<SavedDay>();
        EXPECT_EQ(readFileBytes(folder / "bremora.day", bytes), "");
        EXPECT_EQ(readFileBytes(folder / "bremora.day.journal", journal), "");
        EXPECT_TRUE(decodeDayFile(bytes, *day));
        replayJournal(journal, *day);
        return day;
    }
    std::vector<int> filledMinutes(const MinuteStore& store) const {
        std::vector<int> minutes;
        for (int m = 0; m < static_cast<int>(store.size()); ++m) {
            if (store[m].filled)
                minutes.push_back(m);
        }
        return minutes;
    }

    testing::FakeClock clock{{2026, 12, 13, 23, 54, 30}};
    std::unique_ptr<testing::RecordingMainView> view;
    testing::RecordingTransport transport;
    std::unique_ptr<MainForm> form;
};

// Stopped (SIGSTOP, a suspended laptop) at 23:58:52 and running again at 00:02:20: the
// frames of 23:58 stay 13 December's 23:58, the 13th ends, and the 14th starts empty.
TEST_F(MissedDayEnd, StoppedAcrossMidnightTheOldDayEndsLateButDatedRight) {
    runMinute(23, 55, 2);
    runMinute(23, 56, 3);
    runMinute(23, 57, 4);
    at(13, 23, 58, 5);
    tick();
    at(13, 23, 58, 20);
    hear(5, "M0XYZ");
    at(13, 23, 58, 52);
    tick();
    // Only a few seconds of the day file's own date are left: it is still the 13th's.
    EXPECT_EQ(savedDay()->day, (DateTime{2026, 12, 13, 0, 0, 0}));

    at(14, 0, 2, 20);
    tick();
    // The 13th has ended: its report and CSV files are there, dated the 13th.
    const std::string report = fileOfThe13th(dailyReportFileName);
    EXPECT_NE(report.find("24 Hour Summary [23:55 to 23:58]"), std::string::npos) << report;
    EXPECT_NE(report.find("--23:58 M0XYZ      5         5\r\n"), std::string::npos) << report;
    const std::string csv = fileOfThe13th(dayCsvFileName);
    EXPECT_NE(csv.find("\r\n23:58,5,M0XYZ,5,"), std::string::npos) << csv;
    EXPECT_EQ(csv.find("00:0"), std::string::npos) << csv;
    EXPECT_NE(fileOfThe13th(stationsCsvFileName).find("M0XYZ"), std::string::npos);
    EXPECT_TRUE(filledMinutes(form->loadCounter().minuteStore()).empty());
    EXPECT_TRUE(form->channelStations().stations().empty());

    // What is heard now is the 14th's.
    at(14, 0, 2, 30);
    hear(1);
    at(14, 0, 2, 57);
    tick();
    EXPECT_EQ(filledMinutes(form->loadCounter().minuteStore()), std::vector<int>{2});
    EXPECT_EQ(form->loadCounter().minuteStore()[2].packets, 1);
    EXPECT_EQ(history(), (std::vector<std::string>{"2026-12-13 23:55|2", "2026-12-13 23:56|3",
                                                   "2026-12-13 23:57|4", "2026-12-13 23:58|5",
                                                   "2026-12-14 00:02|1"}));
    const auto day = savedDay();
    EXPECT_EQ(day->day, (DateTime{2026, 12, 14, 0, 0, 0}));
    EXPECT_EQ(filledMinutes(day->store), std::vector<int>{2});
    EXPECT_FALSE(fs::exists(folder / dailyReportFileName({2026, 12, 14, 0, 0, 0}, {})));
}

// The clock stepped forward by hours (an NTP step on a computer without a real-time
// clock) while counting; the first thing after the step is a packet, not a tick.
TEST_F(MissedDayEnd, AClockSteppedForwardByHoursEndsTheDayBeforeCountingTheNext) {
    runMinute(21, 11, 3);
    at(13, 21, 12, 5);
    tick();
    at(13, 21, 12, 20);
    hear(2);

    at(14, 3, 40, 10);
    hear(1, "M0XYZ");
    at(14, 3, 40, 57);
    tick();
    const std::string report = fileOfThe13th(dailyReportFileName);
    EXPECT_NE(report.find("24 Hour Summary [21:11 to 21:12]"), std::string::npos) << report;
    EXPECT_NE(report.find("--21:12 G4ABC-7    2         2\r\n"), std::string::npos) << report;
    EXPECT_EQ(report.find("M0XYZ"), std::string::npos) << report;
    EXPECT_EQ(filledMinutes(form->loadCounter().minuteStore()), std::vector<int>{220});
    EXPECT_EQ(form->loadCounter().minuteStore()[220].topUser, "M0XYZ");
    EXPECT_EQ(history(), (std::vector<std::string>{"2026-12-13 21:11|3", "2026-12-13 21:12|2",
                                                   "2026-12-14 03:40|1"}));
    EXPECT_EQ(savedDay()->day, (DateTime{2026, 12, 14, 0, 0, 0}));

    // The new day runs on as ever: one roll-over a minute, its day end at 23:59.
    clock.set({2026, 12, 14, 23, 59, 5});
    tick();
    clock.set({2026, 12, 14, 23, 59, 57});
    tick();
    EXPECT_TRUE(fs::exists(folder / dailyReportFileName({2026, 12, 14, 0, 0, 0}, {})));
    EXPECT_EQ(savedDay()->day, (DateTime{2026, 12, 15, 0, 0, 0}));
}

// Days without any roll-over at all (stopped for two days) make no empty reports.
TEST_F(MissedDayEnd, OnlyTheDayThatWasCountingEnds) {
    runMinute(22, 0, 1);
    at(16, 8, 0, 30);
    tick();
    EXPECT_TRUE(fs::exists(folder / dailyReportFileName({2026, 12, 13, 0, 0, 0}, {})));
    for (const int day : {14, 15, 16})
        EXPECT_FALSE(fs::exists(folder / dailyReportFileName({2026, 12, day, 0, 0, 0}, {})));
    EXPECT_EQ(savedDay()->day, (DateTime{2026, 12, 16, 0, 0, 0}));
}

}  // namespace
}  // namespace bremora
