/*
 * Tests of the map display and map chooser windows, run against a temporary program folder that
 * holds copies of the two maps shipped with the program. MapWindowsTest writes a settings file
 * naming the maps folder and the remembered map, builds and starts the main window, and can feed
 * it packet-engine frames so that stations carrying counts are known before a map is drawn. Map
 * images decode asynchronously, so each test first waits, through mapLoaded or previewed, until
 * loading has stopped, and only then checks sizes, titles and drawing counts. The MapImages tests
 * use MapPicture directly, with no main window.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <optional>

#include "gui/graphs/map_picture.h"
#include "gui/windows/main_window.h"
#include "gui/windows/map_chooser_window.h"
#include "gui/windows/map_window.h"
#include "support/agw_frame.h"
#include "support/program_folder_test.h"

namespace bremora::gui {
namespace {

namespace fs = std::filesystem;

const fs::path kShippedMaps = fs::path(BREMORA_TEST_DATA) / ".." / ".." / "share" / "maps";

// A monitored UI frame of the packet engine carrying a load object from `from`.
std::string loadObjectFrame(const std::string& from, const std::string& position,
                            const std::string& count) {
    // `position` goes straight after the timestamp with nothing added, so it must already be in
    // the latitude, table and longitude form used in hearStations; `count` lands in the comment
    // text after it.
    const std::string data = " 1:Fm " + from +
                             " To APRS Via WIDE2-1 <UI pid=F0 Len=50 >[12:00:00]\r"
                             ";BREMORA  *111654z" +
                             position + "? " + count + " In 10 Minutes\r";
    return testing::agwFrameBytes('U', data);
}

// Loads `path` into `picture` and waits for the outcome.
bool loadNow(MapPicture& picture, const fs::path& path) {
    // Stays empty until the callback fires, so a timeout reads as a failed load through
    // value_or(false).
    std::optional<bool> loaded;
    picture.loadImage(QString::fromStdString(path.string()),
                      [&](bool outcome) { loaded = outcome; });
    static_cast<void>(QTest::qWaitFor([&] { return loaded.has_value(); }, 20000));
    return loaded.value_or(false);
}

// SetUp copies both maps with their .inf files into the folder, so each test starts from the same
// two entries.
class MapWindowsTest : public testing::ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        fs::create_directories(folder / "maps");
        for (const char* name : {"merrow.bmp", "merrow.inf", "kestrel.gif", "kestrel.inf"})
            fs::copy_file(kShippedMaps / name, folder / "maps" / name);
    }
    void TearDown() override {
        // Destroyed before the base fixture's tear-down runs, so the window never outlives it.
        window.reset();
        ProgramFolderTest::TearDown();
    }

    MainWindow& start(const std::string& lastMap) {
        std::ofstream(folder / "bremora.ini", std::ios::binary)
            << "CALLSIGN=N0CALL\r\nCOMMS=NONE\r\nMAPS_DIR=" << (folder / "maps").string()
            << "\r\nLAST_ROUTE_MAP=" << lastMap << "\r\n";
        MainWindow::Options options;
        options.trayAvailable = [] { return false; };
        window = std::make_unique<MainWindow>(folder, options);
        window->startUp();
        return *window;
    }
    // Four stations: three lie inside the Merrow map's 52N to 53N and 001W to 003W, and VK2ZZ-3 at
    // 33S lies outside it, which is why three drawings are expected.
    void hearStations() {
        window->form().agwLink().dataArrived(
            loadObjectFrame("G4MRW-3", "5241.00N\\00230.00W", "37"));
        window->form().agwLink().dataArrived(
            loadObjectFrame("M0VAL-10", "5230.00N\\00200.00W", "112"));
        window->form().agwLink().dataArrived(
            loadObjectFrame("G7XYZ-3", "5215.00N\\00145.00W", "8"));
        window->form().agwLink().dataArrived(
            loadObjectFrame("VK2ZZ-3", "3351.00S\\15112.30E", "3"));
    }

    // Waits until the map window exists and has no image decoding.
    bool mapLoaded() {
        return QTest::qWaitFor(
            [this] {
                // Checking loading() as well as existence matters because the window appears
                // before its image has finished decoding.
                return window->mapWindow() != nullptr &&
                       !window->mapWindow()->mapPicture()->loading();
            },
            20000);
    }
    // Waits for the chooser's preview.
    static bool previewed(MapChooserWindow* chooser) {
        return QTest::qWaitFor([chooser] { return !chooser->previewLoading(); }, 20000);
    }

    std::unique_ptr<MainWindow> window;
};

// Map files come only as bitmap, JPEG or GIF, so the Qt build must have a reader for each.
TEST(MapImages, QtReadsBitmapJpegAndGif) {
    const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    for (const char* format : {"bmp", "jpeg", "jpg", "gif"})
        EXPECT_TRUE(formats.contains(format)) << format;
}

TEST(MapImages, ShippedMapsDecode) {
    MapPicture picture(nullptr);
    ASSERT_TRUE(loadNow(picture, kShippedMaps / "merrow.bmp"));
    EXPECT_EQ(picture.image().size(), QSize(800, 600));
    // The 800 pixel width comes back as 12000 twips, 15 per pixel.
    EXPECT_EQ(picture.widthTwips(), 12000);
    ASSERT_TRUE(loadNow(picture, kShippedMaps / "kestrel.gif"));
    EXPECT_EQ(picture.image().size(), QSize(640, 480));
    // The drawn outline, in its colour, all round.
    EXPECT_EQ(picture.image().pixelColor(0, 0), QColor(20, 20, 20));
    EXPECT_EQ(picture.image().pixelColor(639, 479), QColor(20, 20, 20));
}

// The picture still holds the earlier map after a failed load, so a bad file never blanks a map
// already shown.
TEST(MapImages, AFileThatIsNoImageKeepsTheOldOne) {
    const fs::path bad = fs::temp_directory_path() / "bremora-not-an-image.bmp";
    std::ofstream(bad) << "not an image";
    MapPicture picture(nullptr);
    ASSERT_TRUE(loadNow(picture, kShippedMaps / "kestrel.gif"));
    EXPECT_FALSE(loadNow(picture, bad));
    EXPECT_EQ(picture.image().size(), QSize(640, 480));
    fs::remove(bad);
}

TEST_F(MapWindowsTest, MapDisplayOpensTheRememberedMapWithTheStationsCounts) {
    start((folder / "maps" / "merrow.bmp").string());
    hearStations();
    ASSERT_TRUE(window->mapDisplayButton()->isEnabled());
    QTest::mouseClick(window->mapDisplayButton(), Qt::LeftButton);
    ASSERT_TRUE(mapLoaded());

    MapWindow* map = window->mapWindow();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->isVisible());
    EXPECT_EQ(map->windowTitle(), "Map Display - Merrow Vale");
    EXPECT_EQ(map->mapPicture()->size(), QSize(800, 600));
    EXPECT_EQ(map->mapPicture()->drawingCount(), 3u);  // the station in Australia is off the map

    // The caption follows the mouse over the picture, wherever it is scrolled to.
    map->verticalBar()->setMaximum(5000);
    map->verticalBar()->setValue(1500);
    EXPECT_EQ(map->mapPicture()->pos().y(), -100);
    QMouseEvent move(QEvent::MouseMove, QPointF(200, 190), QPointF(200, 190), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // Worked example: 200 of 800 pixels across 003W to 001W gives 002.30.00W, and 190 of 600
    // pixels down from 53N gives 52.6833N, which shows as 52.40.99N.
    QApplication::sendEvent(map->mapPicture(), &move);
    EXPECT_EQ(map->windowTitle(), "Bremora - Merrow Vale - Lat 52.40.99N Long 002.30.00W");

    // A second click opens the same map afresh: the old drawings go.
    QTest::mouseClick(window->mapDisplayButton(), Qt::LeftButton);
    ASSERT_TRUE(mapLoaded());
    // Still 3, not 6: the three stations are drawn again on the reloaded map.
    EXPECT_EQ(map->mapPicture()->drawingCount(), 3u);
    EXPECT_EQ(map->openButton()->toolTip(), "Open A Map");
}

TEST_F(MapWindowsTest, ChooserListsPreviewsAndOpensTheDoubleClickedMap) {
    start("<NONE>");
    hearStations();
    QTest::mouseClick(window->mapDisplayButton(), Qt::LeftButton);
    MapChooserWindow* chooser = window->mapChooser();
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_EQ(chooser->windowTitle(), "Open Map");
    // Only image files are listed, in name order; the .inf files beside them never appear as
    // entries.
    ASSERT_EQ(chooser->list()->count(), 2);
    EXPECT_EQ(chooser->list()->item(0)->text(), "kestrel.gif");
    EXPECT_EQ(chooser->list()->item(1)->text(), "merrow.bmp");

    QListWidget* list = chooser->list();
    const QRect merrow = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, merrow.center());
    ASSERT_TRUE(previewed(chooser));
    // The title from merrow.inf, then the top-left and bottom-right corners, each given as
    // latitude <> longitude.
    EXPECT_EQ(chooser->informationLine()->text(),
              "Merrow Vale    [ 53.00.00N <> 003.00.00W     52.00.00N <> 001.00.00W]");
    EXPECT_FALSE(chooser->preview()->pixmap().isNull());

    // The double-click must hit the same row as the single click, or a different map would open.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, merrow.center());
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->mapWindow() != nullptr; }, 20000));
    ASSERT_TRUE(mapLoaded());
    const fs::path chosen = folder / "maps" / "merrow.bmp";
    EXPECT_EQ(window->form().settings().LAST_ROUTE_MAP, chosen.string());
    ASSERT_NE(window->mapWindow(), nullptr);
    EXPECT_TRUE(window->mapWindow()->isVisible());
    EXPECT_EQ(window->mapWindow()->display().mapTitle(), "Merrow Vale");
    EXPECT_EQ(window->mapWindow()->mapPicture()->drawingCount(), 3u);
    // The chooser may be destroyed or only hidden; either is accepted.
    EXPECT_TRUE(window->mapChooser() == nullptr || !window->mapChooser()->isVisible());
}

TEST_F(MapWindowsTest, AnEntryWithoutCalibrationRefusesTheDoubleClick) {
    // No bare.inf is written and the file holds only a header, so the entry has no calibration and
    // no picture.
    std::ofstream(folder / "maps" / "bare.gif") << "GIF89a";
    start("<NONE>");
    QTest::mouseClick(window->mapDisplayButton(), Qt::LeftButton);
    MapChooserWindow* chooser = window->mapChooser();
    ASSERT_NE(chooser, nullptr);
    chooser->clickEntry("bare.gif");
    ASSERT_TRUE(previewed(chooser));
    EXPECT_EQ(chooser->informationLine()->text(), "Problem Loading Map Information");
    // Refused: the chooser stays open and no map window is made.
    chooser->doubleClickEntry();
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_EQ(window->mapWindow(), nullptr);

    chooser->clickEntry("kestrel.gif");
    ASSERT_TRUE(previewed(chooser));
    EXPECT_EQ(chooser->informationLine()->text(),
              "Kestrel Bay, North Coast    [ 51.30.00N <> 004.30.00W     51.00.00N <> 003.30.00W]");
    chooser->doubleClickEntry();
    ASSERT_TRUE(mapLoaded());
    EXPECT_FALSE(chooser->isVisible());
    EXPECT_EQ(window->mapWindow()->mapPicture()->size(), QSize(640, 480));
}

TEST_F(MapWindowsTest, OpenAMapShowsTheChooserFromTheMapWindow) {
    start((folder / "maps" / "kestrel.gif").string());
    QTest::mouseClick(window->mapDisplayButton(), Qt::LeftButton);
    ASSERT_TRUE(mapLoaded());
    EXPECT_EQ(window->mapChooser(), nullptr);
    QTest::mouseClick(window->mapWindow()->openButton(), Qt::LeftButton);
    ASSERT_NE(window->mapChooser(), nullptr);
    EXPECT_TRUE(window->mapChooser()->isVisible());
    // The same two entries as when the chooser is opened from the main window.
    EXPECT_EQ(window->mapChooser()->list()->count(), 2);
}

// Screenshots for the documentation, when BREMORA_SCREENSHOT_DIR names a folder.
TEST_F(MapWindowsTest, Screenshots) {
    const QString out = qEnvironmentVariable("BREMORA_SCREENSHOT_DIR");
    if (out.isEmpty())
        GTEST_SKIP() << "BREMORA_SCREENSHOT_DIR not set";
    start("<NONE>");
    hearStations();
    for (int i = 0; i < 6; ++i)  // white to red, which reads best on this map
        QTest::mouseClick(window->colourButton(), Qt::LeftButton);
    QTest::mouseClick(window->mapDisplayButton(), Qt::LeftButton);
    MapChooserWindow* chooser = window->mapChooser();
    ASSERT_NE(chooser, nullptr);
    // The row is set before clickEntry so the grabbed screenshot shows the selection highlight
    // with the preview.
    chooser->list()->setCurrentRow(1);
    chooser->clickEntry("merrow.bmp");
    ASSERT_TRUE(previewed(chooser));
    QTest::qWait(200);
    chooser->grab().save(out + "/map-chooser.png");
    chooser->doubleClickEntry();
    ASSERT_TRUE(mapLoaded());
    MapWindow* map = window->mapWindow();
    ASSERT_NE(map, nullptr);
    map->showNormal();
    // A fixed size and scroll position give the same screenshot on every run.
    map->resize(860, 700);
    QTest::qWait(200);
    map->horizontalBar()->setValue(0);
    QMouseEvent move(QEvent::MouseMove, QPointF(200, 190), QPointF(200, 190), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(map->mapPicture(), &move);
    QTest::qWait(200);
    map->grab().save(out + "/map-window.png");
}

}  // namespace
}  // namespace bremora::gui
