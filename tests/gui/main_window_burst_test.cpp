// A burst from the packet engine, larger than the socket's read buffer, reaches the
// main window over a real loopback connection; afterwards the window shows the effect
// of every packet: the status line, the lamp, the graphs and both lists.
#include <gtest/gtest.h>

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>

#include "core/decode/path_analysis.h"
#include "core/links/agw_receive.h"
#include "core/probe/hop_summary.h"
#include "gui/graphs/graph_panel.h"
#include "gui/graphs/twips.h"
#include "gui/widgets/line_list.h"
#include "gui/windows/main_window.h"
#include "support/agw_frame.h"
#include "support/fake_clock.h"

namespace bremora::gui {
namespace {

namespace fs = std::filesystem;

constexpr const char* kProbePath = "N0DIG-2*,WIDE2-1";

std::string monitorText(const std::string& source, const std::string& path,
                        const std::string& info) {
    return " 1:Fm " + source + " To APRS Via " + path + " <UI pid=F0 Len=36 PF=0 >[12:00:20]\r" +
           info + "\r" + std::string(1, '\0');
}

std::string agwFrame(const std::string& text) {
    return testing::agwFrameBytes('U', text);
}

std::string stationCall(int i) {
    return "M" + std::to_string(i) + "XYZ";
}

bool waitFor(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > timeoutMs)
            return false;
        QTest::qWait(10);
    }
    return true;
}

class MainWindowBurstTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / "bremora-window-burst";
        fs::remove_all(folder);
        fs::create_directories(folder);
        setenv("WINEPREFIX", (folder / "no-wine").c_str(), 1);
        ASSERT_TRUE(engine.listen(QHostAddress::LocalHost, 0));
        std::ofstream(folder / "bremora.ini", std::ios::binary)
            << "CALLSIGN=N0CALL-5\r\nAGW_WINSOCK_IP=127.0.0.1\r\nAGW_WINSOCK_PORT="
            << engine.serverPort() << "\r\nAUTO_SYSTRAY=FALSE\r\n";
    }
    void TearDown() override {
        unsetenv("WINEPREFIX");
        fs::remove_all(folder);
    }

    fs::path folder;
    QTcpServer engine;
    testing::FakeClock clock{{2026, 12, 13, 12, 0, 20}};
};

TEST_F(MainWindowBurstTest, ShowsTheEffectOfEveryPacketOfABurst) {
    MainWindow::Options options;
    options.trayAvailable = [] { return false; };
    options.clock = &clock;
    MainWindow window(folder, options);
    window.startUp();
    ASSERT_TRUE(waitFor([this] { return engine.hasPendingConnections(); }, 10000));
    QTcpSocket* link = engine.nextPendingConnection();

    // Plain packets, load objects of 60 monitor stations (more than the list keeps)
    // and probes of three stations, interleaved; several times the read buffer.
    std::string burst;
    int packets = 0;
    std::string lastText;
    const auto add = [&](const std::string& text) {
        burst += agwFrame(text);
        lastText = text;
        ++packets;
    };
    for (int i = 0; i < 1500; ++i) {
        add(monitorText("G" + std::to_string(i % 7) + "ABC-7", "WIDE2-2",
                        "!5241.00N/00230.00W-Packet " + std::to_string(i)));
        if (i % 25 == 0) {
            const int station = i / 25;
            add(monitorText(stationCall(station), "WIDE2-2",
                            ";BREMORA  *111654z5241.00N/00230.00W? " + std::to_string(station + 1) +
                                " In 10 Minutes"));
        }
        if (i % 500 == 0)
            add(monitorText("P" + std::to_string(i / 500) + "ROBE", kProbePath,
                            "!5241.00N/00230.00W#PHG51304/Probe"));
    }
    ASSERT_GT(burst.size(), static_cast<std::size_t>(3 * AgwSocket::kReadBufferBytes));
    link->write(burst.data(), static_cast<qint64>(burst.size()));

    StatusLine* status = window.statusLabel();
    const QString lastStatus = QString::fromLatin1(agwStatusText(lastText + '\0').data());
    ASSERT_TRUE(waitFor([&] { return status->text() == lastStatus; }, 30000))
        << status->text().toStdString();

    // The lamp is lit (it goes out a second after the last packet).
    EXPECT_EQ(window.rxLamp()->palette().color(QPalette::Window), QColor(0, 255, 0));

    // The lists take their changes at the next frame.
    LineList* monitors = window.monitorList();
    LineList* probes = window.probeList();
    const QString newestLine = QStringLiteral("M59XYZ     60");
    ASSERT_TRUE(waitFor(
        [&] {
            return monitors->count() == 51 && monitors->line(50) == newestLine &&
                   probes->count() == 3;
        },
        5000));

    // The newest 51 load objects, in the order heard, the newest selected.
    EXPECT_EQ(monitors->line(0), QStringLiteral("M9XYZ      10"));
    EXPECT_EQ(monitors->currentRow(), 50);
    EXPECT_EQ(window.form().monitorStations().monitorStationCount(), 60);

    // The three probing stations, in table order, each at full reliability.
    const std::int16_t hops = countHops(kProbePath);
    const QString hopText = QString::number(hops);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(probes->line(i), QStringLiteral("P%1ROBE     100%  ( %2 )").arg(i).arg(hopText));
    }

    // The distribution graph marks second 20; the hop graph stands one green bar of
    // 100 % in the probes' bucket, none in the others.
    const QImage& distribution = window.panel("Picture4")->canvas().image();
    EXPECT_EQ(distribution.pixelColor(px(832), px(900)), QColor(255, 255, 0));
    const QImage& hop = window.panel("Picture8")->canvas().image();
    const auto bucket = static_cast<int>(hopBucketOf(hops));
    for (int b = 0; b <= 8; ++b) {
        const QColor expected = b == bucket ? QColor(0, 255, 0) : QColor(192, 192, 192);
        EXPECT_EQ(hop.pixelColor(px(300 + 220 * b), px(1000)), expected) << "bucket " << b;
    }

    // Every packet was counted: the minute closed now holds them all.
    clock.setTime(12, 0, 5);
    window.form().timer2Tick();
    clock.setTime(12, 0, 58);
    window.form().timer2Tick();
    EXPECT_EQ(window.form().loadCounter().minuteStore()[720].packets, packets);
}

}  // namespace
}  // namespace bremora::gui
