// The busy share in what the program writes: the web page's marker and the day's CSV.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "core/report/busy_figures.h"
#include "core/report/day_csv.h"
#include "core/report/web_page.h"

namespace bremora {
namespace {

namespace fs = std::filesystem;

// The fixture fills three minutes with busy shares, hop counts and a formula-like top user.
// Together they exercise the busy averages, the web page marker and the CSV quoting.
class DayBusyReport : public ::testing::Test {
  protected:
    DayBusyReport() {
        MinuteSlot& early = (*store)[605];  // 10:05
        early.filled = true;
        early.packets = 4;
        early.topUser = "G4ABC-9";
        early.topTotal = 3;
        // Busy shares are stored in hundredths of a percent, so 250 appears as 2.50 in the CSV.
        early.busyHundredthsPercent = 250;
        // The nine values fill the CSV columns Hop 0 to Hop 8 in order.
        early.hopReliability = {100, 80, 0, 0, 0, 0, 0, 0, 5};
        MinuteSlot& busy = (*store)[754];  // 12:34
        busy.filled = true;
        busy.packets = 31;
        busy.topUser = "=HYPERLINK(\"x\",\"y\"),A";
        busy.topTotal = 12;
        busy.busyHundredthsPercent = 2754;
        // These become the CSV's Direct, Digipeated and Duplicate columns: 20.00, 5.04 and 2.50.
        busy.busySplitHundredths = {2000, 504, 250};
        MinuteSlot& late = (*store)[1439];  // 23:59, as busy as 12:34: the earlier stays
        late.filled = true;
        late.busyHundredthsPercent = 2754;
    }
    std::unique_ptr<MinuteStore> store = std::make_unique<MinuteStore>();
};

TEST_F(DayBusyReport, TheDaysAverageAndItsBusiestMinute) {
    const BusyFigures figures = busyFigures(*store);
    // The sum is 5758 and 5758 / 3 = 1919.33, which gives 1919.
    EXPECT_EQ(figures.average, 1919);  // (250 + 2754 + 2754) / 3, rounded
    EXPECT_EQ(figures.busiest, 2754);
    EXPECT_EQ(figures.busiestMinute, 754);
    // Hundredths are shown to one decimal: 1919 gives 19.2 and 2754 gives 27.5.
    EXPECT_EQ(busyFiguresText(figures), "Average 19.2 % busy, busiest minute 27.5 % at 12:34");
    // An empty store has no busiest minute, so only the average part is written.
    EXPECT_EQ(busyFiguresText(busyFigures(MinuteStore{})), "Average 0.0 % busy");
}

TEST_F(DayBusyReport, TheWebPageMarkerLineIsReplacedByTheBusyFigures) {
    const auto figures =
        webPageFigures(*store, "N0CALL-10", {2026, 12, 13, 12, 40, 0}, DateTimeTexts{});
    ASSERT_TRUE(figures.has_value());
    // The input's LF line ends come back as CRLF, and the last line gains a CRLF as well.
    EXPECT_EQ(buildWebPageText("<p>\n<!-- BREMORA BUSY PERCENT -->\n</p>", *figures),
              "<p>\r\nAverage 19.2 % busy, busiest minute 27.5 % at 12:34\r\n</p>\r\n");
}

// Minute 1439 has no packets or user, so its Top User field is empty. The formula-like user is
// prefixed with an apostrophe, then quoted with its quotes doubled because it holds a comma.
TEST_F(DayBusyReport, TheCsvHasARowPerStoredMinuteWithFieldsFromTheAirMadeSafe) {
    EXPECT_EQ(dayCsvText(*store),
              "Time,Packets,Top User,Top Total,Busy %,Hop 0,Hop 1,Hop 2,Hop 3,Hop 4,Hop 5,Hop 6,"
              "Hop 7,Hop 8,Direct %,Digipeated %,Duplicate %\r\n"
              "10:05,4,G4ABC-9,3,2.50,100,80,0,0,0,0,0,0,5,0.00,0.00,0.00\r\n"
              "12:34,31,\"'=HYPERLINK(\"\"x\"\",\"\"y\"\"),A\",12,27.54,0,0,0,0,0,0,0,0,0,"
              "20.00,5.04,2.50\r\n"
              "23:59,0,,0,27.54,0,0,0,0,0,0,0,0,0,0.00,0.00,0.00\r\n");
}

TEST(DayCsvField, QuotesWhatCsvOrASpreadsheetWouldMisread) {
    EXPECT_EQ(csvField("N0CALL-1"), "N0CALL-1");
    EXPECT_EQ(csvField(""), "");
    EXPECT_EQ(csvField("a,b"), "\"a,b\"");
    EXPECT_EQ(csvField("say \"hi\""), "\"say \"\"hi\"\"\"");
    EXPECT_EQ(csvField("two\r\nlines"), "\"two\r\nlines\"");
    // A leading +, - or @ gets an apostrophe prefix and the field is quoted, just as for a leading
    // =.
    EXPECT_EQ(csvField("+1"), "\"'+1\"");
    EXPECT_EQ(csvField("-1"), "\"'-1\"");
    EXPECT_EQ(csvField("@SUM(A1)"), "\"'@SUM(A1)\"");
}

TEST(DayCsvFile, NamedAsTheDailyReportAndWrittenReplacingAnOldFile) {
    DateTimeTexts texts;
    // This name puts a dash before the day, unlike the daily report's name.
    EXPECT_EQ(dayCsvFileName({2023, 12, 5, 23, 59, 57}, texts), "BremoraDay-5-Dec-2023.csv");
    const fs::path folder = fs::path(::testing::TempDir()) / "bremora_day_csv_test";
    fs::create_directories(folder);
    const fs::path file = folder / "BremoraDay-5-Dec-2023.csv";
    {
        std::ofstream old(file, std::ios::binary);
        old << std::string(5000, 'x');
    }
    auto store = std::make_unique<MinuteStore>();
    EXPECT_EQ(writeDayCsvFile(file, *store), "");
    std::ifstream in(file, std::ios::binary);
    // The file must equal dayCsvText exactly, so any bytes left from the 5000-byte old file would
    // fail the check.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), dayCsvText(*store));
    // The folder is missing, so the write fails and kDayCsvError is returned.
    EXPECT_EQ(writeDayCsvFile(folder / "missing" / "x.csv", *store), kDayCsvError);
    fs::remove_all(folder);
}

}  // namespace
}  // namespace bremora
