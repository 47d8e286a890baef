#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/app/main_form.h"
#include "core/map/map_display.h"
#include "core/map/recording_map_view.h"
#include "support/fake_clock.h"
#include "support/recording_main_view.h"

namespace bremora {
namespace {

namespace fs = std::filesystem;
using testing::FakeClock;
using testing::RecordingCanvas;
using testing::RecordingMainView;
using testing::RecordingMapView;
using testing::RecordingTransport;

// The map window and chooser as the main form drives them; images always load unless
// told otherwise.
class RecordingMapWindows : public MapWindows {
  public:
    void closeMapWindows() override {
        ++closes;
        open = false;
    }
    bool showMapWindow(const fs::path& imagePath) override {
        shownImages.push_back(imagePath);
        if (!imageLoads)
            return false;
        open = true;
        view.drawn.clear();
        return true;
    }
    MapDisplay* mapDisplay() override { return open ? &display : nullptr; }
    void openChooser(const fs::path& folder, const std::string& window) override {
        chooserFolder = folder;
        chooserWindow = window;
        ++choosers;
    }
    void showMapMessage(const std::string& text) override { messages.push_back(text); }

    std::vector<RecordingCanvas::Call> texts() const { return view.drawn.canvas.textsOnly(); }

    RecordingMapView view;
    MapDisplay display{view};
    bool open = false;
    bool imageLoads = true;
    int closes = 0;
    int choosers = 0;
    std::vector<fs::path> shownImages;
    fs::path chooserFolder;
    std::string chooserWindow;
    std::vector<std::string> messages;
};

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A monitored UI frame of the packet engine carrying `info` from `from`.
std::string loadObjectFrame(const std::string& from, const std::string& info) {
    const std::string data =
        " 1:Fm " + from + " To APRS Via WIDE2-1 <UI pid=F0 Len=50 >" + "[12:00:00]\r" + info + "\r";
    std::string header(36, '\0');
    header[4] = 'U';
    const auto length = static_cast<std::uint32_t>(data.size());
    for (int i = 0; i < 4; ++i)
        header[28 + i] = static_cast<char>(length >> (8 * i) & 0xFF);
    return header + data;
}

class MainFormMapTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("bremora-form-map-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder / "maps");
        setenv("WINEPREFIX", (folder / "no-wine").c_str(), 1);
        std::ofstream(folder / "maps" / "merrow.inf")
            << "003.00.00W,53.00.00N,001.00.00W,52.00.00N,Merrow Vale\r\n";
        std::ofstream(folder / "maps" / "merrow.bmp") << "BM";
    }
    void TearDown() override {
        unsetenv("WINEPREFIX");
        fs::remove_all(folder);
    }

    MainForm& startForm(const std::string& settings) {
        std::ofstream(folder / "bremora.ini", std::ios::binary)
            << "CALLSIGN=N0CALL\r\nCOMMS=NONE\r\nMAPS_DIR=" << (folder / "maps").string() << "\r\n"
            << settings;
        form = std::make_unique<MainForm>(folder, clock, view, transport);
        form->setMapWindows(&maps);
        form->startUp();
        return *form;
    }
    void hear(const std::string& from, const std::string& position, const std::string& count) {
        form->agwDataArrived(loadObjectFrame(
            from, ";BREMORA  *111654z" + position + "? " + count + " In 10 Minutes"));
    }

    fs::path folder;
    FakeClock clock{{2026, 12, 13, 12, 0, 30}};
    RecordingMainView view;
    RecordingTransport transport;
    RecordingMapWindows maps;
    std::unique_ptr<MainForm> form;
};

TEST_F(MainFormMapTest, MapDisplayShowsTheRememberedMapWithEveryStationsCount) {
    startForm("LAST_ROUTE_MAP=" + (folder / "maps" / "merrow.bmp").string() + "\r\n");
    hear("G0AAA-3", "5241.00N\\00230.00W", "37");
    hear("G0BBB-3", "3351.00S\\15112.30E", "12");  // far off this map
    hear("G0CCC-3", "5230.00N\\00200.00W", "5");
    hear("G0AAA-3", "5300.00N\\00300.00W", "41");  // a new count; the first position stays
    form->colourButtonClick();                     // white -> cyan

    form->mapDisplayClick();

    EXPECT_EQ(maps.closes, 1);
    ASSERT_EQ(maps.shownImages.size(), 1u);
    EXPECT_EQ(maps.shownImages[0], folder / "maps" / "merrow.bmp");
    EXPECT_EQ(maps.view.caption, "Map Display - Merrow Vale");
    EXPECT_EQ(maps.display.mapTitle(), "Merrow Vale");
    EXPECT_EQ(maps.view.repaints, 1);
    const auto texts = maps.texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "41");
    EXPECT_EQ(texts[0].x1, 3000);
    EXPECT_EQ(texts[0].y1, 2850);
    EXPECT_EQ(texts[0].colour, colours::cyan);
    EXPECT_EQ(texts[1].text, "5");
    EXPECT_EQ(texts[1].x1, 6000);
    EXPECT_EQ(texts[1].y1, 4500);
}

TEST_F(MainFormMapTest, WithoutARememberedMapTheChooserOpensOnTheMapFolder) {
    startForm("");
    form->mapDisplayClick();
    EXPECT_EQ(maps.choosers, 1);
    EXPECT_EQ(maps.chooserFolder, folder / "maps");
    EXPECT_EQ(maps.chooserWindow, "ROUTE");
    EXPECT_TRUE(maps.shownImages.empty());
    EXPECT_TRUE(maps.texts().empty());
}

TEST_F(MainFormMapTest, ARememberedMapThatCannotBeLoadedSaysSoAndOffersTheChooser) {
    startForm("LAST_ROUTE_MAP=" + (folder / "maps" / "gone.bmp").string() + "\r\n");
    maps.imageLoads = false;
    form->mapDisplayClick();
    ASSERT_EQ(maps.messages.size(), 1u);
    EXPECT_EQ(maps.messages[0].rfind("Problem Loading Map Information", 0), 0u);
    EXPECT_EQ(maps.choosers, 1);
}

TEST_F(MainFormMapTest, AChosenMapIsRememberedAsWrittenAndPlotted) {
    startForm("");
    hear("G0AAA-3", "5241.00N\\00230.00W", "37");
    const fs::path chosen = folder / "maps" / "merrow.bmp";
    maps.view.caption = "Map Display";
    ASSERT_TRUE(form->openChosenMap(
        chosen, MapInformation{"53.00.00N", "003.00.00W", "52.00.00N", "001.00.00W", "Merrow"}));
    EXPECT_EQ(form->settings().LAST_ROUTE_MAP, chosen.string());
    EXPECT_NE(readFile(folder / "bremora.ini").find("LAST_ROUTE_MAP=" + chosen.string() + "\r\n"),
              std::string::npos);
    EXPECT_EQ(maps.view.caption, "Map Display");
    EXPECT_EQ(maps.display.mapTitle(), "Merrow");
    ASSERT_EQ(maps.texts().size(), 1u);
    EXPECT_EQ(maps.texts()[0].text, "37");
}

TEST_F(MainFormMapTest, AChosenMapWhoseImageFailsChangesNothing) {
    startForm("");
    maps.imageLoads = false;
    EXPECT_FALSE(form->openChosenMap(folder / "maps" / "merrow.bmp", MapInformation{}));
    EXPECT_EQ(form->settings().LAST_ROUTE_MAP, "<NONE>");
}

TEST_F(MainFormMapTest, AnUnreadableCalibrationKeepsThePreviousOne) {
    startForm("LAST_ROUTE_MAP=" + (folder / "maps" / "merrow.bmp").string() + "\r\n");
    form->mapDisplayClick();
    std::ofstream(folder / "maps" / "bare.gif") << "GIF89a";
    form->loadMapInformation(folder / "maps" / "bare.gif", "ROUTE");
    EXPECT_EQ(maps.view.caption, "Map Display - Merrow Vale");
    EXPECT_FLOAT_EQ(maps.display.calibration().topLatitude, 53.0f);
}

TEST_F(MainFormMapTest, OtherTargetWindowsAreNotCalibrated) {
    startForm("LAST_ROUTE_MAP=" + (folder / "maps" / "merrow.bmp").string() + "\r\n");
    form->mapDisplayClick();
    std::ofstream(folder / "maps" / "other.inf")
        << "51.30.00N,004.30.00W,51.00.00N,003.30.00W,O\r\n";
    form->loadMapInformation(folder / "maps" / "other.gif", "OTHER");
    EXPECT_EQ(maps.view.caption, "Map Display - Merrow Vale");
}

}  // namespace
}  // namespace bremora
