// Spans, their stepping and the sums of their bars, read back from a real file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/history/history_database.h"
#include "core/history/history_figures.h"
#include "core/history/history_graph.h"
#include "support/program_folder_test.h"

namespace bremora {
namespace {

// One span kind at one moment, with its expected title, its number of bars and the titles of its
// neighbouring spans.
struct SpanCase {
    HistorySpanKind kind;
    DateTime when;
    std::string title;
    int bars;
    std::string before;  // the title one step back
    std::string after;   // and one step forward
};

class HistorySpans : public ::testing::TestWithParam<SpanCase> {};

TEST_P(HistorySpans, HoldTheirDayAndStepByTheirLength) {
    const SpanCase& c = GetParam();
    const HistorySpan span = historySpanContaining(c.kind, c.when);
    EXPECT_TRUE(span.contains(c.when));
    EXPECT_EQ(historySpanTitle(span), c.title);
    EXPECT_EQ(span.bucketCount(), c.bars);
    EXPECT_EQ(historySpanTitle(stepHistorySpan(span, -1)), c.before);
    EXPECT_EQ(historySpanTitle(stepHistorySpan(span, 1)), c.after);
    // Stepping back and then forward returns an equal span, so stepping loses nothing at month or
    // year ends.
    EXPECT_EQ(stepHistorySpan(stepHistorySpan(span, -1), 1), span);
}

// A day has a bar per minute (1440). A week runs Monday to Sunday with a bar per hour (168), even
// across a year end as for 1 January 2026. A month and a year have a bar per day, so February 2024
// has 29 and the leap year 366. Days step across 29 February too.
INSTANTIATE_TEST_SUITE_P(
    Kinds, HistorySpans,
    ::testing::Values(
        SpanCase{HistorySpanKind::Day,
                 {2026, 12, 13, 23, 59, 0},
                 "Sun 2026-12-13",
                 1440,
                 "Sat 2026-12-12",
                 "Mon 2026-12-14"},
        SpanCase{HistorySpanKind::Day,
                 {2024, 3, 1, 0, 0, 0},
                 "Fri 2024-03-01",
                 1440,
                 "Thu 2024-02-29",
                 "Sat 2024-03-02"},
        SpanCase{HistorySpanKind::Week,
                 {2026, 12, 13, 12, 0, 0},
                 "Week 2026-12-07 - 2026-12-13",
                 168,
                 "Week 2026-11-30 - 2026-12-06",
                 "Week 2026-12-14 - 2026-12-20"},
        SpanCase{HistorySpanKind::Week,
                 {2026, 1, 1, 0, 0, 0},
                 "Week 2025-12-29 - 2026-01-04",
                 168,
                 "Week 2025-12-22 - 2025-12-28",
                 "Week 2026-01-05 - 2026-01-11"},
        SpanCase{HistorySpanKind::Month,
                 {2024, 2, 29, 8, 0, 0},
                 "February 2024",
                 29,
                 "January 2024",
                 "March 2024"},
        SpanCase{HistorySpanKind::Month,
                 {2026, 12, 13, 8, 0, 0},
                 "December 2026",
                 31,
                 "November 2026",
                 "January 2027"},
        SpanCase{HistorySpanKind::Year, {2024, 7, 1, 0, 0, 0}, "2024", 366, "2023", "2025"},
        SpanCase{HistorySpanKind::Year, {2026, 12, 31, 23, 59, 0}, "2026", 365, "2025", "2027"}));

// Opens a history database file in the test's program folder for each test and closes it again
// before the base class tears down.
class HistorySums : public testing::ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        database = std::move(openHistoryDatabase(folder / kHistoryFileName).database);
        ASSERT_TRUE(database);
    }
    void TearDown() override {
        database.reset();
        ProgramFolderTest::TearDown();
    }

    void store(const DateTime& when, std::int16_t packets, std::int16_t busy) {
        HistoryRow row;
        row.localMinute = localMinuteOf(when);
        // Takes UTC as local time minus one hour, a fixed offset for all stored minutes.
        row.minuteStart = row.localMinute * 60 - 3600;
        row.packets = packets;
        row.busyHundredthsPercent = busy;
        ASSERT_EQ(database->write(std::vector<HistoryRow>{row}).status,
                  HistoryDatabase::Write::Written);
    }

    HistoryFigures sums(HistorySpanKind kind, const DateTime& when) {
        const HistorySpan span = historySpanContaining(kind, when);
        // Fetches the stored minutes of the span's local range, end excluded, and sums them into
        // its bars.
        return sumHistory(span, database->figures(span.firstLocalMinute, span.endLocalMinute));
    }

    std::unique_ptr<HistoryDatabase> database;
};

struct BarCase {
    int bar;
    int minutes;
    std::int64_t packets;
    int least;
    int most;
    double busyPercent;
};

// Counting the bars that hold minutes ensures that no bar outside the expected list has data.
void expectBars(const HistoryFigures& figures, const std::vector<BarCase>& expected) {
    int withData = 0;
    for (const HistoryBucket& bucket : figures.buckets)
        withData += bucket.minutes > 0;
    EXPECT_EQ(withData, static_cast<int>(expected.size()));
    for (const BarCase& c : expected) {
        const HistoryBucket& b = figures.buckets.at(static_cast<std::size_t>(c.bar));
        EXPECT_EQ(b.minutes, c.minutes) << c.bar;
        EXPECT_EQ(b.packets, c.packets) << c.bar;
        EXPECT_EQ(b.minPerMinute, c.least) << c.bar;
        EXPECT_EQ(b.maxPerMinute, c.most) << c.bar;
        EXPECT_DOUBLE_EQ(b.busyPercent(), c.busyPercent) << c.bar;
    }
}

TEST_F(HistorySums, AWeekPerHour) {
    // The minutes on either side of the week fall outside it, which checks both ends of the range.
    store({2026, 12, 6, 23, 59, 0}, 50, 100);  // the Sunday before: not in the week
    store({2026, 12, 7, 0, 0, 0}, 5, 200);
    store({2026, 12, 7, 0, 59, 0}, 7, 400);
    store({2026, 12, 7, 1, 0, 0}, 3, 0);
    store({2026, 12, 10, 14, 30, 0}, 0, 0);
    store({2026, 12, 13, 23, 59, 0}, 10, 1234);
    store({2026, 12, 14, 0, 0, 0}, 60, 100);  // the Monday after
    const HistoryFigures week = sums(HistorySpanKind::Week, {2026, 12, 9, 12, 0, 0});
    // Bar 0 joins 00:00 and 00:59: 2 minutes, 5 + 7 = 12 packets, and busy (200 + 400) / 2 = 300
    // hundredths, so 3.0 %. Bar 86 (Thursday 14:00) holds a minute with no packets and still
    // counts as data. Bar 167 is Sunday 23:00.
    expectBars(week, {{0, 2, 12, 5, 7, 3.0},
                      {1, 1, 3, 3, 3, 0.0},
                      {3 * 24 + 14, 1, 0, 0, 0, 0.0},
                      {167, 1, 10, 10, 10, 12.34}});
    EXPECT_EQ(week.totalPackets, 25);
    // The minimum is 0 from bar 86. Empty bars do not count, so minimum, average (25 over 4 bars,
    // 6.25) and maximum use only the bars with minutes.
    EXPECT_EQ(week.minBucket, 0);
    EXPECT_EQ(week.maxBucket, 12);
    EXPECT_DOUBLE_EQ(week.averageBucket, 25.0 / 4);
    EXPECT_DOUBLE_EQ(week.maxBusyPercent, 12.34);
    // The average of 6.25 is printed with one decimal as 6.2.
    EXPECT_EQ(historySummaryText(week), "25 packets; per hour minimum 0, average 6.2, maximum 12");
    EXPECT_EQ(historyHoverText(week, 0),
              "Mon 2026-12-07 00:00: 12 packets in 2 minutes, per minute 5 to 7 (average 6.0), "
              "busy 3.00 %");
    // An hour without stored minutes says so instead of giving figures.
    EXPECT_EQ(historyHoverText(week, 2), "Mon 2026-12-07 02:00: no minutes stored");
}

TEST_F(HistorySums, ALeapYearPerDay) {
    store({2023, 12, 31, 23, 59, 0}, 9, 0);
    store({2024, 1, 1, 0, 0, 0}, 4, 100);
    store({2024, 1, 1, 23, 59, 0}, 6, 300);
    store({2024, 2, 29, 12, 0, 0}, 20, 500);
    store({2024, 12, 31, 23, 59, 0}, 1, 50);
    store({2025, 1, 1, 0, 0, 0}, 9, 0);
    // The year's first and last minutes are inside it. 31 December 2023 and 1 January 2025 are
    // outside.
    const HistoryFigures year = sums(HistorySpanKind::Year, {2024, 5, 5, 0, 0, 0});
    ASSERT_EQ(year.buckets.size(), 366u);
    // Bar 0 holds 4 + 6 = 10 packets with busy (100 + 300) / 2 = 2.0 %. 29 February is bar 59 (31
    // + 28 days before it), and 31 December is bar 365.
    expectBars(year, {{0, 2, 10, 4, 6, 2.0}, {59, 1, 20, 20, 20, 5.0}, {365, 1, 1, 1, 1, 0.5}});
    EXPECT_EQ(year.totalPackets, 31);
    EXPECT_EQ(year.minBucket, 1);
    EXPECT_EQ(year.maxBucket, 20);
    // A day bar's hover text gives no per-minute range and uses the singular "minute" for one.
    EXPECT_EQ(historyHoverText(year, 59), "Thu 2024-02-29: 20 packets in 1 minute, busy 5.00 %");
}

// Nothing is stored for December 2026, so there are no bars with data.
TEST_F(HistorySums, AnEmptySpanDrawsItsAxesAndSaysSo) {
    const HistoryFigures month = sums(HistorySpanKind::Month, {2026, 12, 1, 0, 0, 0});
    EXPECT_EQ(month.bucketsWithData, 0);
    EXPECT_EQ(historySummaryText(month), "No minutes stored");
}

}  // namespace
}  // namespace bremora
