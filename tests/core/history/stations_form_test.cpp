// The Channel Stations window's rules: the span it shows, stepping, when its rows are
// out of date, the status line and the export's file name.
#include <gtest/gtest.h>

#include <memory>

#include "core/history/station_day_keeper.h"
#include "core/history/stations_form.h"
#include "support/fake_clock.h"
#include "support/program_folder_test.h"

namespace bremora {
namespace {

class StationsFormTest : public testing::ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        recorder =
            std::make_unique<HistoryRecorder>(folder, clock, settings, [](const std::string&) {});
        recorder->open();
        keeper = std::make_unique<StationDayKeeper>(*recorder, *stations, clock, settings);
        keeper->restoreToday();
    }

    void hear(const char* source, const char* info) {
        const std::string text(info);
        stations->frameHeard({"APRS", source, "WIDE1-1", text, text.size()}, 0.5,
                             toSeconds(clock.now()));
    }

    // Wednesday 9 December 2026.
    testing::FakeClock clock{{2026, 12, 9, 12, 0, 0}};
    Settings settings;
    std::unique_ptr<ChannelStations> stations = std::make_unique<ChannelStations>();
    std::unique_ptr<HistoryRecorder> recorder;
    std::unique_ptr<StationDayKeeper> keeper;
    std::unique_ptr<StationRows> rows = std::make_unique<StationRows>();
};

TEST_F(StationsFormTest, StepsThroughDaysWeeksAndMonthsNotPastToday) {
    StationsForm form(*keeper, clock);
    EXPECT_EQ(form.title(), "Wed 2026-12-09");
    EXPECT_TRUE(form.showsToday());
    EXPECT_FALSE(form.canStepForward());
    EXPECT_EQ(form.exportFileName(DateTimeTexts{}), "BremoraStations-9-Dec-2026.csv");

    const struct {
        HistorySpanKind kind;
        const char* title;
        const char* earlier;
        const char* file;
    } cases[] = {
        {HistorySpanKind::Week, "Week 2026-12-07 - 2026-12-13", "Week 2026-11-30 - 2026-12-06",
         "BremoraStations-2026-11-30-Week.csv"},
        {HistorySpanKind::Month, "December 2026", "November 2026",
         "BremoraStations-2026-11-01-Month.csv"},
        {HistorySpanKind::Day, "Wed 2026-12-09", "Tue 2026-12-08",
         "BremoraStations-8-Dec-2026.csv"},
    };
    for (const auto& c : cases) {
        form.setKind(c.kind);
        EXPECT_EQ(form.title(), c.title);
        form.stepBack();
        EXPECT_EQ(form.title(), c.earlier);
        EXPECT_FALSE(form.showsToday());
        EXPECT_TRUE(form.canStepForward());
        EXPECT_EQ(form.exportFileName(DateTimeTexts{}), c.file);
        form.stepForward();
        EXPECT_EQ(form.title(), c.title);
        form.stepForward();  // not past today
        EXPECT_EQ(form.title(), c.title);
    }
    // The kind changed on an earlier span keeps to that span's start.
    form.stepBack();
    form.stepBack();
    form.setKind(HistorySpanKind::Month);
    EXPECT_EQ(form.title(), "December 2026");
    form.stepBack();
    form.setKind(HistorySpanKind::Week);
    EXPECT_EQ(form.title(), "Week 2026-10-26 - 2026-11-01");
    form.showToday();
    EXPECT_EQ(form.title(), "Week 2026-12-07 - 2026-12-13");
    EXPECT_EQ(stationSpanKinds().size(), 3u);
}

TEST_F(StationsFormTest, TodayFollowsTheTableKeptDaysFollowTheFile) {
    StationsForm form(*keeper, clock);
    EXPECT_TRUE(form.stale());
    EXPECT_EQ(form.gather(), 0u);
    form.fill(*rows);
    EXPECT_FALSE(form.stale());

    hear("G4ABC-9", ">one");
    EXPECT_TRUE(form.stale());
    EXPECT_EQ(form.gather(), 1u);
    form.fill(*rows);
    EXPECT_EQ(form.statusText(rows->size()), "1 stations; table of 5000 at most, 1273 KB");

    // The week holding today: the file as of the last roll-over, followed as it is written.
    form.setKind(HistorySpanKind::Week);
    EXPECT_TRUE(form.stale());
    EXPECT_EQ(form.gather(), 0u);
    form.fill(*rows);
    hear("M0XYZ-5", ">two");
    EXPECT_FALSE(form.stale());
    clock.setTime(12, 0, 57);
    keeper->minuteStored(clock.now());
    EXPECT_TRUE(form.stale());
    EXPECT_EQ(form.gather(), 2u);
    form.fill(*rows);
    EXPECT_EQ(form.statusText(rows->size()), "2 stations on 7 days");
    EXPECT_EQ(rows->cellText(0, StationColumn::FirstHeard), "2026-12-09 12:00:00");

    // An earlier week does not change.
    form.stepBack();
    EXPECT_TRUE(form.stale());
    EXPECT_EQ(form.gather(), 0u);
    form.fill(*rows);
    hear("G4ABC-9", ">three");
    clock.setTime(12, 1, 57);
    keeper->minuteStored(clock.now());
    EXPECT_FALSE(form.stale());
}

}  // namespace
}  // namespace bremora
