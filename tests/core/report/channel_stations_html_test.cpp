// The web page's marker for who loads the channel: the day's split and the top five.
#include "core/report/channel_stations_html.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/report/web_page.h"

namespace bremora {
namespace {

// Six stations are each heard once at 09:00 plus i seconds, with figures from 6 down to 1 that
// total 21. The store is left empty.
class ChannelStationsHtml : public ::testing::Test {
  protected:
    ChannelStationsHtml() {
        const std::int64_t at = toSeconds({2026, 12, 13, 9, 0, 0});
        // The third callsign carries markup, to show that the page escapes it.
        const char* calls[] = {"G4ABC-1", "G4ABC-2", "<b>X</b>", "G4ABC-4", "G4ABC-5", "G4ABC-6"};
        for (int i = 0; i < 6; ++i) {
            HeardFrame frame;
            frame.source = calls[i];
            frame.destination = "APRS";
            frame.info = ">hi";
            stations->frameHeard(frame, 6.0 - i, at + i);
        }
    }
    std::unique_ptr<ChannelStations> stations = std::make_unique<ChannelStations>();
    std::unique_ptr<MinuteStore> store = std::make_unique<MinuteStore>();
};

TEST_F(ChannelStationsHtml, TheMarkerShowsTheSplitAndTheFiveBusiestStationsAsText) {
    // G4ABC-1's 6 of the 21 s is 28.57 %. The split reads all direct for these frames, which set
    // only source, destination and info.
    const auto figures =
        webPageFigures(*store, "G4XYZ", {2026, 12, 13, 9, 5, 0}, DateTimeTexts{}, stations.get());
    ASSERT_TRUE(figures.has_value());
    const std::string page =
        buildWebPageText("<div>\n  <!-- BREMORA CHANNEL STATIONS -->\n</div>", *figures);
    // Template newlines come out as CRLF.
    EXPECT_EQ(page.substr(0, 7), "<div>\r\n");
    EXPECT_NE(page.find("<p class=\"split\">Direct 100.0 %   Digipeated 0.0 %   "
                        "Duplicates 0.0 %   (21.0 s)</p>"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("<tr><td>G4ABC-1</td><td>6.00</td><td>28.57</td><td>1</td><td>0</td>"),
              std::string::npos);
    EXPECT_NE(page.find("<td>&lt;b&gt;X&lt;/b&gt;</td>"), std::string::npos);
    // The raw markup must not appear anywhere, only its escaped form.
    EXPECT_EQ(page.find("<b>X"), std::string::npos);
    EXPECT_NE(page.find("G4ABC-5"), std::string::npos);
    EXPECT_EQ(page.find("G4ABC-6"), std::string::npos);  // sixth: not shown
}

TEST_F(ChannelStationsHtml, ATemplateWithoutTheMarkerIsBuiltAsBefore) {
    const std::string text = "<p>\n<!-- BREMORA STATION CALLSIGN -->\n</p>\n";
    const auto with =
        webPageFigures(*store, "G4XYZ", {2026, 12, 13, 9, 5, 0}, DateTimeTexts{}, stations.get());
    // Built without the stations argument, these figures must give the same page, since the
    // template has no channel stations marker.
    const auto without = webPageFigures(*store, "G4XYZ", {2026, 12, 13, 9, 5, 0}, DateTimeTexts{});
    ASSERT_TRUE(with && without);
    EXPECT_EQ(buildWebPageText(text, *with), buildWebPageText(text, *without));
    EXPECT_EQ(buildWebPageText(text, *with), "<p>\r\nG4XYZ\r\n</p>\r\n");
}

}  // namespace
}  // namespace bremora
