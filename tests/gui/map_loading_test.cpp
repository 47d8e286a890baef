// Map images load off the event loop: the station keeps counting while a large map
// decodes, the shown map stays until the new one is ready, the map asked for last wins,
// and images whose headers declare more pixels than a map may have are refused at once.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>

#include "gui/graphs/map_image_reader.h"
#include "gui/graphs/map_picture.h"
#include "gui/windows/main_window.h"
#include "gui/windows/map_chooser_window.h"
#include "gui/windows/map_window.h"
#include "support/agw_frame.h"
#include "support/fake_clock.h"
#include "support/program_folder_test.h"

namespace bremora::gui {
namespace {

namespace fs = std::filesystem;

const fs::path kShippedMaps = fs::path(BREMORA_TEST_DATA) / ".." / ".." / "share" / "maps";

std::string encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 30);
    return bytes.toStdString();
}

void putLittleEndian(std::string& bytes, std::size_t at, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i) & 0xFF);
}

// Small files whose headers declare 16000 x 16000 pixels: a gigabyte once decoded.
std::string hostileGif() {
    std::string gif = "GIF89a";
    gif += std::string("\x80\x3E\x80\x3E\x80\x00\x00", 7);  // 16000 x 16000, 2 colours
    gif += std::string("\0\0\0\xFF\xFF\xFF", 6);
    gif += std::string(",\0\0\0\0\x80\x3E\x80\x3E\0", 10);  // one image, the whole screen
    gif += std::string("\x02\x02\x44\x01\0;", 6);
    return gif;
}
std::string hostileBmp() {
    std::string bmp = encoded(QImage(8, 8, QImage::Format_RGB32), "BMP");
    putLittleEndian(bmp, 18, 16000, 4);
    putLittleEndian(bmp, 22, 16000, 4);
    return bmp;
}
std::string hostileJpeg() {
    QImage small(8, 8, QImage::Format_RGB32);
    small.fill(Qt::darkGreen);
    std::string jpeg = encoded(small, "JPEG");
    const std::size_t sof = jpeg.find("\xFF\xC0");
    if (sof == std::string::npos)
        return {};
    for (const std::size_t at : {sof + 5, sof + 7}) {  // height, then width, big-endian
        jpeg[at] = static_cast<char>(16000 >> 8);
        jpeg[at + 1] = static_cast<char>(16000 & 0xFF);
    }
    return jpeg;
}

// Loads `path` into `picture` and waits for the outcome.
bool loadNow(MapPicture& picture, const fs::path& path) {
    std::optional<bool> loaded;
    picture.loadImage(QString::fromStdString(path.string()),
                      [&](bool outcome) { loaded = outcome; });
    static_cast<void>(QTest::qWaitFor([&] { return loaded.has_value(); }, 30000));
    return loaded.value_or(false);
}

class MapLoadingTest : public testing::ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        fs::create_directories(folder / "maps");
        for (const char* name : {"merrow.bmp", "merrow.inf", "kestrel.gif", "kestrel.inf"})
            fs::copy_file(kShippedMaps / name, folder / "maps" / name);
    }
    void TearDown() override {
        window.reset();
        ProgramFolderTest::TearDown();
    }

    MainWindow& start(const std::string& lastMap) {
        std::ofstream(folder / "bremora.ini", std::ios::binary)
            << "CALLSIGN=G4MRW\r\nCOMMS=NONE\r\nMAPS_DIR=" << (folder / "maps").string()
            << "\r\nLAST_ROUTE_MAP=" << lastMap << "\r\n";
        MainWindow::Options options;
        options.trayAvailable = [] { return false; };
        options.clock = &clock;
        window = std::make_unique<MainWindow>(folder, options);
        window->startUp();
        return *window;
    }

    // An 8000 x 8000 map with its calibration, made once for the suite.
    static fs::path largeMap() {
        static const fs::path path = [] {
            const fs::path made = fs::temp_directory_path() /
                                  ("bremora-large-map-" + std::to_string(::getpid()) + ".jpg");
            QImage image(8000, 8000, QImage::Format_RGB32);
            image.fill(QColor(200, 220, 180));
            image.save(QString::fromStdString(made.string()), "JPEG", 30);
            return made;
        }();
        return path;
    }
    void addLargeMap() {
        fs::copy_file(largeMap(), folder / "maps" / "large.jpg");
        std::ofstream(folder / "maps" / "large.inf")
            << "003.00.00W,53.00.00N,001.00.00W,52.00.00N,Large Vale\r\n";
    }

    testing::FakeClock clock{{2026, 12, 13, 11, 59, 50}};
    std::unique_ptr<MainWindow> window;
};

TEST_F(MapLoadingTest, ALargeMapDecodesWhileTheStationRunsAndTheOldMapStaysUntilItShows) {
    addLargeMap();
    start((folder / "maps" / "kestrel.gif").string());
    QTest::mouseClick(window->mapDisplayButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return window->mapWindow() != nullptr && window->mapWindow()->isVisible(); },
        20000));
    MapWindow* map = window->mapWindow();
    ASSERT_EQ(map->mapPicture()->image().size(), QSize(640, 480));

    QTest::mouseClick(map->openButton(), Qt::LeftButton);
    MapChooserWindow* chooser = window->mapChooser();
    ASSERT_NE(chooser, nullptr);
    chooser->clickEntry("large.jpg");
    ASSERT_TRUE(QTest::qWaitFor([chooser] { return !chooser->previewLoading(); }, 20000));
    EXPECT_EQ(chooser->informationLine()->text().left(10), "Large Vale");

    // Nothing else runs inside the double-click: an event posted before it is still
    // waiting when it returns, with the decode under way.
    bool postedRan = false;
    QTimer::singleShot(0, window.get(), [&] { postedRan = true; });
    chooser->doubleClickEntry();
    EXPECT_FALSE(postedRan);
    EXPECT_TRUE(map->mapPicture()->loading());

    // A packet and the minute roll-over while the map decodes: the station's work goes
    // on, and the old map is shown all the while.
    window->form().agwLink().dataArrived(testing::agwFrameBytes(
        'U', " 1:Fm G4MRW-3 To APRS Via WIDE2-1 <UI pid=F0 Len=4 >[11:59:51]\r>one\r"));
    EXPECT_EQ(window->form().loadCounter().minutePackets(), 1);
    for (int second : {5, 58}) {  // armed early in the minute, rolled at its end
        clock.setTime(12, 0, second);
        window->form().timer2Tick();
    }
    EXPECT_EQ(window->form().loadCounter().minutePackets(), 0);
    EXPECT_TRUE(map->mapPicture()->loading());
    EXPECT_EQ(map->mapPicture()->image().size(), QSize(640, 480));
    EXPECT_TRUE(map->isVisible());
    EXPECT_TRUE(chooser->isVisible());
    // The posted event runs from the event loop once the handler has returned.
    ASSERT_TRUE(QTest::qWaitFor([&] { return postedRan; }, 5000));

    ASSERT_TRUE(QTest::qWaitFor([map] { return !map->mapPicture()->loading(); }, 30000));
    EXPECT_EQ(map->mapPicture()->image().size(), QSize(8000, 8000));
    EXPECT_EQ(window->form().settings().LAST_ROUTE_MAP, (folder / "maps" / "large.jpg").string());
    EXPECT_EQ(map->display().mapTitle(), "Large Vale");
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->mapChooser() == nullptr; }, 5000));
}

TEST_F(MapLoadingTest, TheMapChosenLastWinsWhateverItsSize) {
    addLargeMap();
    start("<NONE>");
    const fs::path large = folder / "maps" / "large.jpg";
    const fs::path merrow = folder / "maps" / "merrow.bmp";
    const struct {
        fs::path first, second;
        QSize shown;
    } cases[] = {{large, merrow, QSize(800, 600)}, {merrow, large, QSize(8000, 8000)}};
    for (const auto& c : cases) {
        std::vector<std::string> outcomes;
        window->mapWindows().showMapWindow(
            c.first, [&](bool loaded) { outcomes.push_back("first " + std::to_string(loaded)); });
        window->mapWindows().showMapWindow(
            c.second, [&](bool loaded) { outcomes.push_back("second " + std::to_string(loaded)); });
        ASSERT_TRUE(QTest::qWaitFor([&] { return !outcomes.empty(); }, 30000));
        QTest::qWait(100);  // a superseded load that still reported would do so by now
        EXPECT_EQ(outcomes, std::vector<std::string>{"second 1"}) << c.shown.width();
        EXPECT_EQ(window->mapWindow()->mapPicture()->image().size(), c.shown);
    }
}

TEST_F(MapLoadingTest, AnImageThatCannotLoadLeavesTheShownMapAsItWas) {
    std::ofstream(folder / "maps" / "broken.gif") << "GIF89a broken";
    MapPicture picture(nullptr);
    ASSERT_TRUE(loadNow(picture, folder / "maps" / "kestrel.gif"));
    picture.text(100, 100, "37", Rgb{});
    // The shown map is kept in memory, not read again: a changed file does not matter.
    fs::remove(folder / "maps" / "kestrel.gif");
    EXPECT_FALSE(loadNow(picture, folder / "maps" / "broken.gif"));
    EXPECT_EQ(picture.image().size(), QSize(640, 480));
    EXPECT_EQ(picture.image().pixelColor(0, 0), QColor(20, 20, 20));
    EXPECT_EQ(picture.drawingCount(), 1u);
}

TEST_F(MapLoadingTest, ImagesDeclaringMoreThanAMapMayHoldAreRefusedAtOnce) {
    const struct {
        const char* name;
        std::string bytes;
    } bombs[] = {
        {"bomb.gif", hostileGif()}, {"bomb.bmp", hostileBmp()}, {"bomb.jpg", hostileJpeg()}};
    limitImageAllocation();
    const std::atomic<bool> keepGoing{false};
    for (const auto& bomb : bombs) {
        SCOPED_TRACE(bomb.name);
        ASSERT_FALSE(bomb.bytes.empty());
        const fs::path path = folder / "maps" / bomb.name;
        testing::writeFile(path, bomb.bytes);
        std::ofstream(folder / "maps" / (fs::path(bomb.name).stem().string() + ".inf"))
            << "003.00.00W,53.00.00N,001.00.00W,52.00.00N,Bomb\r\n";
        // What the header declares.
        EXPECT_EQ(QImageReader(QString::fromStdString(path.string())).size(), QSize(16000, 16000));
        QElapsedTimer elapsed;
        elapsed.start();
        EXPECT_TRUE(
            readMapImage(QString::fromStdString(path.string()), QSize(), keepGoing).isNull());
        EXPECT_LT(elapsed.elapsed(), 50);
    }

    // In the chooser the entry says so, and the map window keeps its map.
    start((folder / "maps" / "merrow.bmp").string());
    QTest::mouseClick(window->mapDisplayButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return window->mapWindow() != nullptr && window->mapWindow()->isVisible(); },
        20000));
    QTest::mouseClick(window->mapWindow()->openButton(), Qt::LeftButton);
    MapChooserWindow* chooser = window->mapChooser();
    ASSERT_NE(chooser, nullptr);
    for (const auto& bomb : bombs) {
        chooser->clickEntry(bomb.name);
        ASSERT_TRUE(QTest::qWaitFor([chooser] { return !chooser->previewLoading(); }, 20000));
        EXPECT_EQ(chooser->informationLine()->text(), "Problem Loading Map Information");
        EXPECT_TRUE(chooser->preview()->pixmap().isNull());
    }
    std::optional<bool> loaded;
    window->mapWindows().showMapWindow(folder / "maps" / "bomb.gif", [&](bool ok) { loaded = ok; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded.has_value(); }, 20000));
    EXPECT_FALSE(*loaded);
    EXPECT_EQ(window->mapWindow()->mapPicture()->image().size(), QSize(800, 600));
}

}  // namespace
}  // namespace bremora::gui
