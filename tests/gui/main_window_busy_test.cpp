// The channel's busy share in the main window: the line beside the day graph's
// caption, and the day exported as CSV from the File menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QFileDialog>
#include <QPointer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/report/day_csv.h"
#include "gui/graphs/graph_panel.h"
#include "gui/windows/main_window.h"
#include "support/agw_frame.h"
#include "support/clocked_main_window.h"

namespace bremora::gui {
namespace {

namespace fs = std::filesystem;
class MainWindowBusyTest : public testing::ClockedMainWindowTest {
  protected:
    MainWindowBusyTest() : ClockedMainWindowTest({2026, 12, 13, 12, 0, 0}) {}
    void SetUp() override {
        ClockedMainWindowTest::SetUp();
        startWindow("CALLSIGN=N0CALL\r\nCOMMS=NONE\r\n");
    }

    // A 200-byte packet: some 1.6 s of a 1200 bit/s channel.
    void hearLongPacket() {
        window->form().agwLink().dataArrived(testing::agwFrameBytes(
            'U', " 1:Fm N0CALL-1 To APRS Via WIDE2-1 <UI pid=F0 Len=200 >[12:00:40]\r" +
                     std::string(200, 'x') + "\r"));
    }

    // Ten minutes with a packet more in each, then the current minute with three.
    void runBusyMinutes() {
        for (int minute = 1; minute <= 10; ++minute) {
            clock.advance(5);
            for (int i = 0; i < minute; ++i)
                hearLongPacket();
            window->form().timer2Tick();
            clock.advance(52);
            window->form().timer2Tick();
            clock.advance(3);
        }
        clock.advance(5);
        for (int i = 0; i < 3; ++i)
            hearLongPacket();
        window->form().timer2Tick();
    }
};

TEST_F(MainWindowBusyTest, TheDayGraphShowsTheBusyShareBesideItsCaption) {
    runBusyMinutes();
    GraphPanel* day = window->panel("Picture1");
    ASSERT_NE(day, nullptr);
    // The caption band right of the caption holds dark text; it was plain grey before.
    const QImage image = day->grab().toImage();
    int dark = 0;
    for (int y = 0; y < 17; ++y) {
        for (int x = 210; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 60 ? 1 : 0;
    }
    EXPECT_GT(dark, 20);
    const double minute = window->form().loadCounter().minuteBusyPercent();
    EXPECT_GT(minute, 7.0);
    EXPECT_LT(minute, 9.0);
    EXPECT_GT(window->form().loadCounter().recentBusyPercent(), 10.0);

    window->show();
    if (const char* dir = std::getenv("BREMORA_SCREENSHOT_DIR"))
        EXPECT_TRUE(window->grab().save(QString::fromLocal8Bit(dir) + "/main-window.png"));
}

TEST_F(MainWindowBusyTest, ExportDayAsCsvOffersTheDaysFileAndWritesTheChosenOne) {
    runBusyMinutes();
    QAction* item = window->findChild<QAction*>("menuFileExportDayCsv");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "&Export Day as CSV...");
    item->trigger();
    QPointer<QFileDialog> dialog = window->findChild<QFileDialog*>("exportDayCsvDialog");
    ASSERT_FALSE(dialog.isNull());
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    const fs::path offered = window->form().reports().dayFiles().dayCsvDefaultPath();
    EXPECT_EQ(offered.parent_path(), folder);
    EXPECT_EQ(offered.filename().string().rfind("BremoraDay-13-", 0), 0u);
    EXPECT_EQ(dialog->directory().absolutePath(), QString::fromStdString(folder.string()));

    const fs::path chosen = folder / "chosen.csv";
    dialog->selectFile(QString::fromStdString(chosen.string()));
    static_cast<QDialog*>(dialog.data())->accept();  // as its Save button does
    std::ifstream in(chosen, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(text, dayCsvText(window->form().loadCounter().minuteStore()));
    EXPECT_NE(text.find("\r\n12:09,10,N0CALL-1,10,"), std::string::npos);
}

}  // namespace
}  // namespace bremora::gui
