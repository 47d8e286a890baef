/*
 * Exercises the main form's map handling against a recording map window and chooser, using a
 * scratch folder that holds one calibrated map. Each test writes a settings file and starts the
 * form. It then feeds the form load objects as monitored engine frames and clicks the map display,
 * opens a chosen map, or loads map information. The recorder keeps each load's completion
 * callback, so a test can let the image decode at once or finish it later with finishLoad. That
 * way a test can check what the form does before and after the decode ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

#include "core/app/main_form.h"
#include "core/map/map_display.h"
#include "core/map/recording_map_view.h"
#include "support/agw_frame.h"
#include "support/main_form_test.h"

namespace bremora {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::RecordingCanvas;
using testing::RecordingMapView;

// The map window and chooser as the main form drives them; images always load unless
// told otherwise.
class RecordingMapWindows : public MapWindows {
  public:
    // Counts closes and marks the window shut, so mapDisplay hands out no display until a later
    // load succeeds.
    void closeMapWindows() override {
        ++closes;
        open = false;
    }
    void showMapWindow(const fs::path& imagePath, std::function<void(bool)> done) override {
        shownImages.push_back(imagePath);
        // Keeps the completion callback; with loadsAtOnce it runs before this returns, otherwise
        // the test chooses when by calling finishLoad.
        pending = std::move(done);
        if (loadsAtOnce)
            finishLoad();
    }
    // The decode of the image last asked for ends.
    void finishLoad() {
        // Taking the callback out before calling it leaves pending empty, so a callback that asks
        // for another image keeps its own completion instead of having it wiped afterwards.
        const auto done = std::exchange(pending, nullptr);
        // Only a successful decode opens the window and clears earlier drawing, so texts() then
        // holds just what was plotted on this image; a failed one reports false and leaves the
        // window state as it was.
        if (imageLoads) {
            open = true;
            view.drawn.clear();
        }
        done(imageLoads);
    }
    // Null while closed, which is how a failed or unfinished load looks to the form.
    MapDisplay* mapDisplay() override { return open ? &display : nullptr; }
    void openChooser(const fs::path& folder, const std::string& window) override {
        chooserFolder = folder;
        chooserWindow = window;
        ++choosers;
    }
    void showMapMessage(const std::string& text) override { messages.push_back(text); }

    // Only the canvas's text calls, which are the station counts plotted on the map.
    std::vector<RecordingCanvas::Call> texts() const { return view.drawn.canvas.textsOnly(); }

    RecordingMapView view;
    MapDisplay display{view};
    bool open = false;
    bool imageLoads = true;
    bool loadsAtOnce = true;
    std::function<void(bool)> pending;
    int closes = 0;
    int choosers = 0;
    std::vector<fs::path> shownImages;
    fs::path chooserFolder;
    std::string chooserWindow;
    std::vector<std::string> messages;
};

// A monitored UI frame of the packet engine carrying `info` from `from`.
std::string loadObjectFrame(const std::string& from, const std::string& info) {
    // Wraps the info in the engine's monitor text for a UI frame and sends it as a 'U' frame, the
    // kind the form reads as monitored traffic.
    const std::string data =
        " 1:Fm " + from + " To APRS Via WIDE2-1 <UI pid=F0 Len=50 >" + "[12:00:00]\r" + info + "\r";
    return testing::agwFrameBytes('U', data);
}

class MainFormMapTest : public testing::MainFormTestBase {
  protected:
    void SetUp() override {
        MainFormTestBase::SetUp();
        fs::create_directories(folder / "maps");
        // The .inf beside the image calibrates it: west edge 3°W, top 53°N, east edge 1°W, bottom
        // 52°N, then the title; the .bmp holds only the two BMP signature bytes, as the recording
        // windows never decode it.
        std::ofstream(folder / "maps" / "merrow.inf")
            << "003.00.00W,53.00.00N,001.00.00W,52.00.00N,Merrow Vale\r\n";
        std::ofstream(folder / "maps" / "merrow.bmp") << "BM";
    }

    MainForm& startForm(const std::string& settings) {
        // Binary mode keeps the CRLF line ends as written; MAPS_DIR points the form at the map
        // folder and any extra settings follow.
        std::ofstream(folder / "bremora.ini", std::ios::binary)
            << "CALLSIGN=N0CALL\r\nCOMMS=NONE\r\nMAPS_DIR=" << (folder / "maps").string() << "\r\n"
            << settings;
        form = std::make_unique<MainForm>(folder, clock, view, transport);
        // The recording windows are hooked in before startUp and before any click reaches the
        // form.
        form->maps().setMapWindows(&maps);
        form->startUp();
        return *form;
    }
    void hear(const std::string& from, const std::string& position, const std::string& count) {
        // Each call is an APRS object named BREMORA with a timestamp, the given position and
        // symbol, and the count in its comment, as heard from the given station.
        form->agwLink().dataArrived(loadObjectFrame(
            from, ";BREMORA  *111654z" + position + "? " + count + " In 10 Minutes"));
    }

    RecordingMapWindows maps;
};

// The expected numbers fit a linear plot between the calibration edges. G0AAA's kept position
// 52°41'N 2°30'W lies a quarter of the way from 3°W to 1°W and 0.317 of the way from 53°N to 52°N.
// G0CCC's 52°30'N 2°W lies halfway on both, so x doubles from 3000 to 6000 and y is 2850 × 0.5 /
// 0.317 = 4500. G0BBB, far south, draws nothing, which leaves two texts.
TEST_F(MainFormMapTest, MapDisplayShowsTheRememberedMapWithEveryStationsCount) {
    startForm("LAST_ROUTE_MAP=" + (folder / "maps" / "merrow.bmp").string() + "\r\n");
    hear("G0AAA-3", "5241.00N\\00230.00W", "37");
    hear("G0BBB-3", "3351.00S\\15112.30E", "12");  // far off this map
    hear("G0CCC-3", "5230.00N\\00200.00W", "5");
    hear("G0AAA-3", "5300.00N\\00300.00W", "41");  // a new count; the first position stays
    form->colourButtonClick();                     // white -> cyan

    // The click closes any map window first, then shows the remembered image, titles the window
    // from its .inf and repaints once.
    form->maps().mapDisplayClick();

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

// With LAST_ROUTE_MAP unset, the chooser opens on MAPS_DIR for the ROUTE window and no image is
// shown.
TEST_F(MainFormMapTest, WithoutARememberedMapTheChooserOpensOnTheMapFolder) {
    startForm("");
    form->maps().mapDisplayClick();
    EXPECT_EQ(maps.choosers, 1);
    EXPECT_EQ(maps.chooserFolder, folder / "maps");
    EXPECT_EQ(maps.chooserWindow, "ROUTE");
    EXPECT_TRUE(maps.shownImages.empty());
    EXPECT_TRUE(maps.texts().empty());
}

TEST_F(MainFormMapTest, ARememberedMapThatCannotBeLoadedSaysSoAndOffersTheChooser) {
    startForm("LAST_ROUTE_MAP=" + (folder / "maps" / "gone.bmp").string() + "\r\n");
    maps.imageLoads = false;
    // The failure is held back so the test can see that neither the message nor the chooser comes
    // before the decode has ended.
    maps.loadsAtOnce = false;
    form->maps().mapDisplayClick();
    EXPECT_TRUE(maps.messages.empty());  // not before the decode has failed
    EXPECT_EQ(maps.choosers, 0);
    maps.finishLoad();
    ASSERT_EQ(maps.messages.size(), 1u);
    // rfind from position 0 returns 0 only when the message starts with this text.
    EXPECT_EQ(maps.messages[0].rfind("Problem Loading Map Information", 0), 0u);
    EXPECT_EQ(maps.choosers, 1);
}

TEST_F(MainFormMapTest, AChosenMapIsRememberedAsWrittenAndPlotted) {
    startForm("");
    hear("G0AAA-3", "5241.00N\\00230.00W", "37");
    const fs::path chosen = folder / "maps" / "merrow.bmp";
    // Preset so the later check shows that opening a chosen map leaves the caption alone while the
    // title still becomes the one given.
    maps.view.caption = "Map Display";
    maps.loadsAtOnce = false;
    std::vector<bool> outcomes;
    form->maps().openChosenMap(
        chosen, MapInformation{"53.00.00N", "003.00.00W", "52.00.00N", "001.00.00W", "Merrow"},
        [&](bool loaded) { outcomes.push_back(loaded); });
    // Nothing is remembered or plotted while the image decodes.
    EXPECT_TRUE(outcomes.empty());
    EXPECT_EQ(form->settings().LAST_ROUTE_MAP, "<NONE>");
    EXPECT_TRUE(maps.texts().empty());
    maps.finishLoad();
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    // Only after a successful decode is the path remembered, in the settings and in the saved file
    // as a CRLF-ended line.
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
    // loadsAtOnce stays true, so the failure is reported inside openChosenMap and the outcome is
    // already there when it returns.
    maps.imageLoads = false;
    std::vector<bool> outcomes;
    form->maps().openChosenMap(folder / "maps" / "merrow.bmp", MapInformation{},
                               [&](bool loaded) { outcomes.push_back(loaded); });
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    EXPECT_EQ(form->settings().LAST_ROUTE_MAP, "<NONE>");
}

TEST_F(MainFormMapTest, AnUnreadableCalibrationKeepsThePreviousOne) {
    startForm("LAST_ROUTE_MAP=" + (folder / "maps" / "merrow.bmp").string() + "\r\n");
    form->maps().mapDisplayClick();
    // bare.gif has no .inf beside it, so the ROUTE calibration loaded from merrow.inf must
    // survive.
    std::ofstream(folder / "maps" / "bare.gif") << "GIF89a";
    form->maps().loadMapInformation(folder / "maps" / "bare.gif", "ROUTE");
    EXPECT_EQ(maps.view.caption, "Map Display - Merrow Vale");
    EXPECT_FLOAT_EQ(maps.display.calibration().topLatitude, 53.0f);
}

TEST_F(MainFormMapTest, OtherTargetWindowsAreNotCalibrated) {
    startForm("LAST_ROUTE_MAP=" + (folder / "maps" / "merrow.bmp").string() + "\r\n");
    form->maps().mapDisplayClick();
    std::ofstream(folder / "maps" / "other.inf")
        << "51.30.00N,004.30.00W,51.00.00N,003.30.00W,O\r\n";
    // other.inf exists and is readable, but for the OTHER window it must not replace the ROUTE
    // map's caption.
    form->maps().loadMapInformation(folder / "maps" / "other.gif", "OTHER");
    EXPECT_EQ(maps.view.caption, "Map Display - Merrow Vale");
}

}  // namespace
}  // namespace bremora
