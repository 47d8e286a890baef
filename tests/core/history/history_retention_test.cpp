// HISTORY_DAYS: rows of days before the kept ones go, a batch per roll-over, and not one
// row of a kept day with them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/history/history_recorder.h"
#include "history_test_support.h"
#include "support/fake_clock.h"
#include "support/program_folder_test.h"

namespace bremora {
namespace {

class HistoryRetention : public testing::ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        clock.utcOffsetSeconds = -5 * 3600;  // a zone behind UTC: local days cut across UTC ones
        recorder = std::make_unique<HistoryRecorder>(
            folder, clock, settings, [this](const std::string& text) { told.push_back(text); });
        recorder->open();
    }
    void TearDown() override {
        recorder.reset();
        ProgramFolderTest::TearDown();
    }

    // Every minute of the local days first to last (inclusive) before today.
    void fillDays(DateTime first, int days) {
        std::vector<HistoryRow> rows;
        const std::int64_t start = localMinuteOf(first);
        for (std::int64_t m = start; m < start + days * 1440; ++m) {
            HistoryRow& row = rows.emplace_back();
            row.localMinute = m;
            row.minuteStart = m * 60 + 5 * 3600;
            row.packets = 1;
        }
        ASSERT_EQ(recorder->database()->write(rows).status, HistoryDatabase::Write::Written);
    }

    // A roll-over at hh:mm:57 of today.
    void storeMinute(int hour, int minute) {
        clock.setTime(hour, minute, 57);
        MinuteSlot slot;
        slot.filled = true;
        slot.packets = 3;
        recorder->minuteStored(slot, clock.now());
    }

    std::vector<std::string> days() const {
        return testing::queryRows(folder / kHistoryFileName,
                                  "SELECT substr(local_time, 1, 10), count(*) FROM minutes GROUP "
                                  "BY 1 ORDER BY 1");
    }

    testing::FakeClock clock{{2026, 12, 13, 8, 0, 0}};
    Settings settings;
    std::vector<std::string> told;
    std::unique_ptr<HistoryRecorder> recorder;
};

TEST_F(HistoryRetention, TheDaysBeforeTheKeptOnesGoInBatches) {
    settings.HISTORY_DAYS = 2;
    fillDays({2026, 12, 9, 0, 0, 0}, 4);  // 9th to 12th
    // 9th and 10th go: 2880 rows, three batches of at most 1000 over three roll-overs.
    storeMinute(8, 0);
    EXPECT_EQ(days().front(), "2026-12-09|440");
    storeMinute(8, 1);
    EXPECT_EQ(days(), (std::vector<std::string>{"2026-12-10|880", "2026-12-11|1440",
                                                "2026-12-12|1440", "2026-12-13|2"}));
    storeMinute(8, 2);
    storeMinute(8, 3);
    EXPECT_EQ(days(),
              (std::vector<std::string>{"2026-12-11|1440", "2026-12-12|1440", "2026-12-13|4"}));
    // Done for today; the next day moves the line by one day.
    clock.set({2026, 12, 14, 0, 0, 57});
    storeMinute(0, 0);
    storeMinute(0, 1);
    EXPECT_EQ(days(),
              (std::vector<std::string>{"2026-12-12|1440", "2026-12-13|4", "2026-12-14|2"}));
    EXPECT_TRUE(told.empty());
}

TEST_F(HistoryRetention, NoughtKeepsEveryDay) {
    settings.HISTORY_DAYS = 0;
    fillDays({2020, 1, 1, 0, 0, 0}, 1);
    storeMinute(8, 0);
    storeMinute(8, 1);
    EXPECT_EQ(days().front(), "2020-01-01|1440");
}

}  // namespace
}  // namespace bremora
