/*
 * Tests the parts that build the live web page: hour rows of coloured cells, the table header,
 * hour totals from the minute store, the filling of a template's marker lines, and writing the
 * page to disk. The text tests start from fixed figures held in a fixture. The build tests each
 * get a fresh folder with a template written into it. Many expected pages are assembled from
 * hourRow and hourTableHeader themselves, so those two are first pinned down by tests of their
 * own.
 */
#include "core/report/web_page.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ostream>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "support/program_folder_test.h"

namespace bremora {
namespace {

namespace fs = std::filesystem;

using testing::readFile;
using testing::writeFile;

// Builds count table cells of one colour, the shape of one row's bar.
std::string cells(int count, const std::string& colour) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "<td bgcolor=\"" + colour + "\">&nbsp;</td>";
    return text;
}

// One hour's total and the whole row it must give. The hour also picks the slot that gets the
// total.
struct RowCase {
    int hour;
    std::int16_t total;
    std::string row;
};
// Names each parameter in gtest's output as its time and total.
void PrintTo(const RowCase& c, std::ostream* out) {
    *out << c.hour << ":00 with " << c.total;
}
class HourRowTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(HourRowTest, ColoursAndCountsTheCells) {
    HourTotals totals;
    // Every other hour stays at -1, the mark of an hour with no total.
    totals.fill(-1);
    totals[static_cast<std::size_t>(GetParam().hour)] = GetParam().total;
    EXPECT_EQ(hourRow(GetParam().hour, totals), GetParam().row);
}

const std::string kRow = "<tr align=\"center\">";
// Each cell stands for a whole 120 packets, rounded down: 1000 gives 8 cells, 779 gives 6 and 119
// gives none. The colour goes by the total: 779 is green, 780 is yellow, and 1560 is red. 3000
// stops at 20 cells, the header's last step. An hour of -1 gives an empty text and so no row.
INSTANTIATE_TEST_SUITE_P(
    Rows, HourRowTest,
    ::testing::Values(
        RowCase{14, 1000, kRow + "<td>14:00</td><td>1000</td>" + cells(8, "yellow") + "</tr>"},
        RowCase{5, 0, kRow + "<td>05:00</td><td>0</td></tr>"},
        RowCase{23, 3000, kRow + "<td>23:00</td><td>3000</td>" + cells(20, "red") + "</tr>"},
        RowCase{0, 119, kRow + "<td>00:00</td><td>119</td></tr>"},
        RowCase{1, 779, kRow + "<td>01:00</td><td>779</td>" + cells(6, "green") + "</tr>"},
        RowCase{2, 780, kRow + "<td>02:00</td><td>780</td>" + cells(6, "yellow") + "</tr>"},
        RowCase{3, 1560, kRow + "<td>03:00</td><td>1560</td>" + cells(13, "red") + "</tr>"},
        RowCase{4, -1, ""}));

TEST(HourTable, TheHeaderCountsTwentySteps) {
    std::string expected = kRow + "<td>Time</td><td>Total</td>";
    // There are twenty steps of 120, up to 2400. Labels below 1000 carry two &nbsp; after the
    // number, and from 1000 on they carry none.
    for (int v = 120; v <= 2400; v += 120)
        expected += "<td>" + std::to_string(v) + (v < 1000 ? "&nbsp;&nbsp;</td>" : "</td>");
    expected += "</tr>";
    EXPECT_EQ(hourTableHeader(), expected);
    // The padding changes exactly between 960 and 1080.
    EXPECT_NE(hourTableHeader().find("<td>960&nbsp;&nbsp;</td><td>1080</td>"), std::string::npos);
}

TEST(HourTotals, SumsStoredMinutesPerHourAndMarksEmptyHours) {
    auto store = std::make_unique<MinuteStore>();
    (*store)[5 * 60 + 10].filled = true;  // stored, no packets
    (*store)[14 * 60].filled = true;
    (*store)[14 * 60].packets = 600;
    (*store)[14 * 60 + 59].filled = true;
    (*store)[14 * 60 + 59].packets = 400;
    (*store)[15 * 60].packets = 77;  // not stored: ignored
    // Only filled minutes count. A filled minute with no packets makes hour 5 read 0, not -1. The
    // 77 packets in an unfilled minute leave hour 15 at -1. Hour 14 sums 600 + 400 = 1000.
    const auto totals = hourTotals(*store);
    ASSERT_TRUE(totals);
    EXPECT_EQ((*totals)[5], 0);
    EXPECT_EQ((*totals)[14], 1000);
    EXPECT_EQ((*totals)[15], -1);
    EXPECT_EQ((*totals)[0], -1);
}

TEST(HourTotals, AnHourBeyondSixteenBitsHasNoTotal) {
    auto store = std::make_unique<MinuteStore>();
    (*store)[60].filled = (*store)[61].filled = true;
    (*store)[60].packets = 30000;
    (*store)[61].packets = 2768;
    // 30000 + 2768 = 32768 is one past the largest int16_t, so hourTotals gives no totals. 32767
    // still fits.
    EXPECT_FALSE(hourTotals(*store));
    (*store)[61].packets = 2767;
    EXPECT_TRUE(hourTotals(*store));
}

class WebPageTextTest : public ::testing::Test {
  protected:
    WebPageTextTest() {
        figures.callsign = "G4ABC-10";
        figures.first = 599;
        figures.last = 602;
        // Read through the expected page, first and last are minutes of the day: 599 shows as
        // 09:59, 602 as 10:02, and the span as 00:03. The stats give the minimum 0 at 601, the
        // maximum 25 at 602 and a total of 44.
        figures.stats = {0, 601, 25, 602, 44};
        figures.hours.fill(-1);
        figures.hours[9] = 7;
        figures.hours[10] = 37;
        figures.uploadTime = "11/12/2023 10:03:20";
    }
    WebPageFigures figures;
};

TEST_F(WebPageTextTest, ReplacesEachMarkerLineWhole) {
    // A line holding a marker is replaced whole, so markup on the same line, such as <h1> or
    // <table>, is dropped. The graph marker becomes the header row plus one row for each hour with
    // a total, 9 and 10 here. Every line out ends in CRLF.
    const std::string page = buildWebPageText(
        "<html>\n"
        "<h1><!-- BREMORA STATION CALLSIGN --></h1>\n"
        "<!-- BREMORA TIME FROM AND TO -->\n"
        "<!-- BREMORA MIN PACKETS HERE -->\n"
        "<!-- BREMORA MAX PACKETS HERE -->\n"
        "<!-- BREMORA TOTAL PACKETS HERE -->\n"
        "Updated <!-- BREMORA PLACE UPLOAD TIME HERE -->\n"
        "<table><!-- BREMORA PLACE 24 HOUR GRAPH HERE --></table>\n"
        "</html>",
        figures);
    HourTotals totals = figures.hours;
    EXPECT_EQ(page,
              "<html>\r\n"
              "G4ABC-10\r\n"
              "[ 09:59 to 10:02 ]\r\n"
              "[ 0 at 10:01 ]\r\n"
              "[ 25 at 10:02 ]\r\n"
              "Total 44 packets in 00:03 hours\r\n"
              "11/12/2023 10:03:20\r\n" +
                  hourTableHeader() + "\r\n" + hourRow(9, totals) + "\r\n" + hourRow(10, totals) +
                  "\r\n" + "</html>\r\n");
}

TEST_F(WebPageTextTest, TwoMarkersOnALineGetTheFirstInTableOrder) {
    // Here the max marker comes first on the line, yet the callsign is what comes out. Only one
    // marker per line is used.
    EXPECT_EQ(buildWebPageText("<!-- BREMORA MAX PACKETS HERE --><!-- BREMORA STATION CALLSIGN -->",
                               figures),
              "G4ABC-10\r\n");
    EXPECT_EQ(buildWebPageText("<!-- BREMORA PLACE UPLOAD TIME HERE --> <!-- BREMORA TIME FROM "
                               "AND TO -->\n",
                               figures),
              "[ 09:59 to 10:02 ]\r\n");
}

// The settings and the system's date texts are shown as text, never read as markup.
TEST_F(WebPageTextTest, EveryTextPutInIsEscapedAndOnlyTheBarTableIsMarkup) {
    // Callsign and upload time are HTML-escaped: <, >, &, " and ' become entities.
    figures.callsign = "<b>G4ABC</b>";
    figures.uploadTime = "11/12/2023 \"10:03\" & 'later' <script>";
    const std::string page = buildWebPageText(
        "<h1><!-- BREMORA STATION CALLSIGN --></h1>\n"
        "<!-- BREMORA PLACE UPLOAD TIME HERE -->\n"
        "<!-- BREMORA PLACE 24 HOUR GRAPH HERE -->\n",
        figures);
    EXPECT_EQ(page,
              "&lt;b&gt;G4ABC&lt;/b&gt;\r\n"
              "11/12/2023 &quot;10:03&quot; &amp; &#39;later&#39; &lt;script&gt;\r\n" +
                  hourTableHeader() + "\r\n" + hourRow(9, figures.hours) + "\r\n" +
                  hourRow(10, figures.hours) + "\r\n");
    // The template's own markup around the markers is the user's and stays as written.
    EXPECT_EQ(buildWebPageText("<p class=\"x\">&nbsp;</p>", figures),
              "<p class=\"x\">&nbsp;</p>\r\n");
}

TEST_F(WebPageTextTest, LinesEndAtAnyLineBreakAndMarkersAreExactCase) {
    // A lone CR, a lone LF and a CRLF each end one line, and each comes out as CRLF. The last line
    // gets CRLF even without a break. A lowercase marker is left as plain text.
    EXPECT_EQ(buildWebPageText("a\r\nb\rc\n\nd\r\r<!-- bremora station callsign -->", figures),
              "a\r\nb\r\nc\r\n\r\nd\r\n\r\n<!-- bremora station callsign -->\r\n");
    // An empty template gives an empty page, with no added line break.
    EXPECT_EQ(buildWebPageText("", figures), "");
}

class BuildWebPageTest : public ::testing::Test {
  protected:
    // Each test gets a fresh folder, and it is removed again afterwards. The store starts empty,
    // and the fixed time gives the upload time seen in the expected pages.
    void SetUp() override { folder = testing::freshTestFolder(); }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
    std::unique_ptr<MinuteStore> store = std::make_unique<MinuteStore>();
    DateTimeTexts texts;
    const DateTime now{2023, 12, 11, 10, 3, 20};
};

TEST_F(BuildWebPageTest, BuildsThePageFromTheTemplateAndPutsItInPlaceWhole) {
    writeFile(
        folder / "bremoralive.template",
        "<p><!-- BREMORA STATION CALLSIGN --></p>\n<!-- BREMORA PLACE UPLOAD TIME HERE -->\n");
    writeFile(folder / "bremoralive.htm", "earlier page");
    // An empty return means the build succeeded. The earlier page is replaced by the new one, and
    // no .tmp file remains.
    EXPECT_EQ(buildWebPage(folder, *store, "G4ABC", now, texts), "");
    EXPECT_EQ(readFile(folder / "bremoralive.htm"), "G4ABC\r\n11/12/2023 10:03:20\r\n");
    EXPECT_FALSE(fs::exists(folder / "bremoralive.tmp"));
}

TEST_F(BuildWebPageTest, AMissingTemplateFailsAndKeepsTheEarlierPage) {
    writeFile(folder / "bremoralive.htm", "earlier page");
    // With no template the build reports the error and the earlier page stays as it was.
    EXPECT_EQ(buildWebPage(folder, *store, "G4ABC", now, texts), "Error creating web page");
    EXPECT_EQ(readFile(folder / "bremoralive.htm"), "earlier page");
}

TEST_F(BuildWebPageTest, AnHourTotalBeyondSixteenBitsFailsTheBuild) {
    writeFile(folder / "bremoralive.template", "<!-- BREMORA PLACE 24 HOUR GRAPH HERE -->\n");
    (*store)[60].filled = (*store)[61].filled = true;
    (*store)[60].packets = (*store)[61].packets = 20000;
    // Two minutes of 20000 make 40000 in hour 1, beyond int16_t, so the build fails. Neither the
    // page nor the temporary file exists afterwards.
    EXPECT_EQ(buildWebPage(folder, *store, "G4ABC", now, texts), "Error creating web page");
    EXPECT_FALSE(fs::exists(folder / "bremoralive.htm"));
    EXPECT_FALSE(fs::exists(folder / "bremoralive.tmp"));
}

// A page on a web server may be read by anyone, as it always could.
TEST_F(BuildWebPageTest, ANewPageIsReadableByOthersUnderTheUmask) {
    writeFile(folder / "bremoralive.template", "x\n");
    // The umask 022 is set only around the build and put back at once. The page must come out as
    // 0644: owner read and write, group and others read.
    const mode_t old = ::umask(022);
    EXPECT_EQ(buildWebPage(folder, *store, "G4ABC", now, texts), "");
    ::umask(old);
    EXPECT_EQ(fs::status(folder / "bremoralive.htm").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
}

TEST_F(BuildWebPageTest, TheShippedTemplateHasEveryMarkerOnALineOfItsOwn) {
    // Copies the shipped template from the share folder, two levels above the test data folder.
    fs::copy_file(fs::path(BREMORA_TEST_DATA) / ".." / ".." / "share" / "bremoralive.template",
                  folder / "bremoralive.template");
    (*store)[600].filled = true;
    (*store)[600].packets = 17;
    EXPECT_EQ(buildWebPage(folder, *store, "G4ABC-10", now, texts), "");
    const std::string page = readFile(folder / "bremoralive.htm");
    EXPECT_EQ(page.find("<!-- BREMORA"), std::string::npos);
    for (const char* replaced :
         {"\r\nG4ABC-10\r\n", "\r\n[ 10:00 to 10:00 ]\r\n", "\r\n[ 17 at 10:00 ]\r\n",
          "\r\nTotal 17 packets in 00:00 hours\r\n", "\r\n11/12/2023 10:03:20\r\n",
          "<td>10:00</td><td>17</td></tr>\r\n"})
        EXPECT_NE(page.find(replaced), std::string::npos) << replaced;
}

}  // namespace
}  // namespace bremora
