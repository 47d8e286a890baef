// The status server of a headless station against hostile and broken clients, switched
// off, on a busy port, and its live page in a real headless Chromium.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "core/status/status_sources.h"
#include "gui/program/headless_station.h"
#include "peer/direwolf_peer.h"
#include "peer/http_client.h"
#include "support/agw_frame.h"
#include "support/fake_clock.h"
#include "support/program_folder_test.h"

namespace bremora {
namespace {

using testing::httpRequest;
using testing::sendRaw;
using testing::waitFor;

std::string monitorFrame(const std::string& from, const std::string& info) {
    return testing::agwFrameBytes('U', " 1:Fm " + from + " To APRS Via WIDE2-1 <UI pid=F0 Len=" +
                                           std::to_string(info.size()) + " >[12:00:00]\r" + info +
                                           "\r");
}

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class StatusServerTest : public testing::ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        setenv("WINEPREFIX", (folder / "no-wine").c_str(), 1);
    }
    void TearDown() override {
        station.reset();
        unsetenv("WINEPREFIX");
        ProgramFolderTest::TearDown();
    }

    // A station that opens no packet source, serving on `listen`.
    gui::HeadlessStation& startStation(const std::string& listen) {
        std::ofstream(folder / "bremora.ini", std::ios::binary)
            << "CALLSIGN=G4XYZ-10\r\nCOMMS=NONE\r\nSTATUS_LISTEN=" << listen << "\r\n";
        station = std::make_unique<gui::HeadlessStation>(
            folder, gui::HeadlessStation::Options{&clock, &log});
        station->startUp();
        return *station;
    }
    std::uint16_t startServing() {
        const std::uint16_t port = testing::freeLoopbackPort();
        startStation("127.0.0.1:" + std::to_string(port));
        return station->statusServer().port();
    }
    void hear(const std::string& from, const std::string& info) {
        station->form().agwLink().dataArrived(monitorFrame(from, info));
    }
    std::uint64_t counted() const { return station->form().liveCounters().packetsCounted(); }

    testing::FakeClock clock{{2026, 12, 13, 12, 0, 5}};
    std::ostringstream log;
    std::unique_ptr<gui::HeadlessStation> station;
};

TEST_F(StatusServerTest, GetAndHeadAnswerAndEverythingElseIsRefused) {
    const std::uint16_t port = startServing();
    ASSERT_NE(port, 0) << log.str();
    hear("G4ABC-9", ">one");
    // Listening alone makes no HTTP server, which would load the TLS libraries.
    EXPECT_FALSE(station->statusServer().httpMade());

    const auto metrics = httpRequest(port, "GET", "/metrics");
    EXPECT_TRUE(station->statusServer().httpMade());
    EXPECT_EQ(metrics.status, 200);
    EXPECT_TRUE(has(metrics.head, "Content-Type: text/plain; version=0.0.4")) << metrics.head;
    EXPECT_TRUE(has(metrics.body, "\nbremora_packets_counted_total 1\n")) << metrics.body;
    const auto head = httpRequest(port, "HEAD", "/metrics");
    EXPECT_EQ(head.status, 200);
    EXPECT_TRUE(has(head.head, "Content-Length: " + std::to_string(metrics.body.size())))
        << head.head;
    EXPECT_EQ(head.body, "");

    for (const char* method : {"POST", "PUT", "DELETE", "OPTIONS", "PATCH"}) {
        const auto refused = httpRequest(port, method, "/metrics");
        EXPECT_EQ(refused.status, 405) << method;
        EXPECT_TRUE(has(refused.head, "Allow: GET, HEAD")) << method;
    }
    // Nothing of the program folder is served, however the path is written.
    for (const char* path : {"/../bremora.ini", "/bremora.ini", "/%2e%2e/bremora.ini",
                             "/..%2fbremora.ini", "//etc/passwd", "/metrics/../bremora.ini"}) {
        const auto reply = httpRequest(port, "GET", path);
        EXPECT_EQ(reply.status, 404) << path;
        EXPECT_FALSE(has(reply.body, "CALLSIGN")) << path;
    }
    // No WebSocket or other upgrade: refused and closed.
    const auto upgrade =
        sendRaw(port,
                "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
    EXPECT_TRUE(upgrade.complete);
    EXPECT_EQ(upgrade.status, 400);
    // Nothing secret either: the FTP settings are not among the figures.
    const auto json = httpRequest(port, "GET", "/status.json");
    EXPECT_EQ(json.status, 200);
    EXPECT_FALSE(has(json.body, "FTP")) << json.body;
    hear("G4ABC-9", ">two");
    EXPECT_EQ(counted(), 2u);
}

TEST_F(StatusServerTest, AHugeHeaderIsRefusedAndTheServerAnswersOn) {
    const std::uint16_t port = startServing();
    ASSERT_NE(port, 0);
    QByteArray huge = "GET /metrics HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Filler: ";
    huge += QByteArray(1 << 20, 'x');
    huge += "\r\n\r\n";
    const auto refused = sendRaw(port, huge);
    EXPECT_TRUE(refused.complete);
    EXPECT_NE(refused.status, 200);
    hear("G4ABC-9", ">after");
    const auto after = httpRequest(port, "GET", "/metrics");
    EXPECT_EQ(after.status, 200);
    EXPECT_TRUE(has(after.body, "\nbremora_packets_counted_total 1\n"));
    EXPECT_TRUE(waitFor([&] { return station->statusServer().openConnections() == 0; }, 5000));
}

TEST_F(StatusServerTest, IdleConnectionsAreCappedAndClosedAfterTenSeconds) {
    const std::uint16_t port = startServing();
    ASSERT_NE(port, 0);
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    int closed = 0;
    for (int i = 0; i < 100; ++i) {
        idle.push_back(std::make_unique<QTcpSocket>());
        QObject::connect(idle.back().get(), &QTcpSocket::disconnected, [&closed] { ++closed; });
        idle.back()->connectToHost(QHostAddress::LocalHost, port);
    }
    // Beyond 32 at once, those that have waited longest without asking are closed.
    ASSERT_TRUE(waitFor([&] { return closed >= 100 - kMaxStatusConnections; }, 10000)) << closed;
    EXPECT_EQ(station->statusServer().openConnections(), kMaxStatusConnections);
    // The station counts on meanwhile.
    hear("G4ABC-9", ">busy");
    EXPECT_EQ(counted(), 1u);
    // Idle ones go after ten seconds, and the server answers again.
    ASSERT_TRUE(waitFor([&] { return closed == 100; }, 15000)) << closed;
    EXPECT_TRUE(waitFor([&] { return station->statusServer().openConnections() == 0; }, 5000));
    EXPECT_EQ(httpRequest(port, "GET", "/metrics").status, 200);
}

// 40 clients that each send one byte of a request every two seconds, and come back as
// soon as they are closed: each is closed within the request deadline, and scrapes are
// answered all the while.
TEST_F(StatusServerTest, SlowClientsCannotHoldTheServerFromScrapes) {
    const std::uint16_t port = startServing();
    ASSERT_NE(port, 0);
    const QByteArray request = "GET /metrics HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: 1\r\n\r\n";
    struct Slow {
        std::unique_ptr<QTcpSocket> socket = std::make_unique<QTcpSocket>();
        int sent = 0;
        QElapsedTimer firstByte;
    };
    std::vector<Slow> slow(40);
    qint64 longestHeld = 0;
    int dropped = 0;
    const auto sendOne = [&](Slow& client) {
        if (client.sent == 0)
            client.firstByte.start();
        client.socket->write(request.mid(client.sent % request.size(), 1));
        ++client.sent;
    };
    for (Slow& client : slow) {
        QObject::connect(client.socket.get(), &QTcpSocket::connected, [&] { sendOne(client); });
        QObject::connect(client.socket.get(), &QTcpSocket::disconnected, [&] {
            if (client.sent > 0)
                longestHeld = std::max(longestHeld, client.firstByte.elapsed());
            ++dropped;
            client.sent = 0;
        });
        client.socket->connectToHost(QHostAddress::LocalHost, port);
    }
    QTimer trickle;
    QObject::connect(&trickle, &QTimer::timeout, [&] {
        for (Slow& client : slow) {
            if (client.socket->state() == QAbstractSocket::ConnectedState)
                sendOne(client);
            else if (client.socket->state() == QAbstractSocket::UnconnectedState)
                client.socket->connectToHost(QHostAddress::LocalHost, port);
        }
    });
    trickle.start(2000);
    ASSERT_TRUE(waitFor(
        [&] { return station->statusServer().openConnections() == kMaxStatusConnections; }, 5000));
    // Scrapes every half second for 14 s, past two rounds of the deadline.
    int answered = 0;
    for (int scrape = 0; scrape < 28; ++scrape) {
        hear("G4ABC-9", ">scrape " + std::to_string(scrape));
        const auto reply = httpRequest(port, "GET", "/metrics");
        EXPECT_EQ(reply.status, 200) << scrape;
        answered += reply.status == 200 && has(reply.body, "\nbremora_packets_counted_total " +
                                                               std::to_string(scrape + 1) + "\n");
        EXPECT_LE(station->statusServer().openConnections(), kMaxStatusConnections);
        waitFor([] { return false; }, 500);
    }
    trickle.stop();
    EXPECT_EQ(answered, 28);
    // The slow ones were closed, however steadily they sent, within the deadline.
    EXPECT_GE(dropped, 40);
    EXPECT_LE(longestHeld, (kRequestDeadlineSeconds + 1) * 1000);
    for (Slow& client : slow)
        client.socket->abort();
}

TEST_F(StatusServerTest, AClientThatReadsNothingIsDroppedWithoutHarm) {
    const std::uint16_t port = startServing();
    ASSERT_NE(port, 0);
    // Asks for the page again and again and never reads: the answers pile up unread.
    QTcpSocket greedy;
    greedy.setReadBufferSize(1);
    greedy.connectToHost(QHostAddress::LocalHost, port);
    ASSERT_TRUE(waitFor([&] { return greedy.state() == QAbstractSocket::ConnectedState; }, 5000));
    const QByteArray ask = "GET /status.json HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    for (int round = 0; round < 400 && greedy.state() == QAbstractSocket::ConnectedState; ++round) {
        greedy.write(ask.repeated(20));
        waitFor([] { return false; }, 10);
    }
    hear("G4ABC-9", ">still");
    EXPECT_EQ(counted(), 1u);
    EXPECT_EQ(httpRequest(port, "GET", "/metrics").status, 200);
    // Dropped once the unread answers pass their bound, or after ten idle seconds.
    EXPECT_TRUE(waitFor([&] { return station->statusServer().openConnections() == 0; }, 15000));
}

TEST_F(StatusServerTest, TheServerOffOpensNoPort) {
    startStation("");
    waitFor([] { return false; }, 1500);
    EXPECT_EQ(station->statusServer().port(), 0);
    // Nor is Qt's HTTP server made, with the TLS libraries it loads.
    EXPECT_FALSE(station->statusServer().httpMade());
    EXPECT_FALSE(has(log.str(), "Status page"));
    // Turned on later, as Setup would, it opens its port within a second or two.
    const std::uint16_t port = testing::freeLoopbackPort();
    station->form().changeConfig("STATUS_LISTEN=", "127.0.0.1:" + std::to_string(port), false);
    ASSERT_TRUE(waitFor([&] { return station->statusServer().port() == port; }, 5000));
    EXPECT_EQ(httpRequest(port, "GET", "/status.json").status, 200);
    // And off again: the port closes.
    station->form().changeConfig("STATUS_LISTEN=", "", false);
    ASSERT_TRUE(waitFor([&] { return station->statusServer().port() == 0; }, 5000));
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, port);
    EXPECT_FALSE(waitFor([&] { return probe.state() == QAbstractSocket::ConnectedState; }, 500));
}

TEST_F(StatusServerTest, ABusyPortGivesOneMessageAndTheStationRunsOn) {
    QTcpServer other;
    ASSERT_TRUE(other.listen(QHostAddress::LocalHost, 0));
    startStation("127.0.0.1:" + std::to_string(other.serverPort()));
    EXPECT_EQ(station->statusServer().port(), 0);
    const std::string message =
        "Status page not served: 127.0.0.1:" + std::to_string(other.serverPort());
    EXPECT_TRUE(has(log.str(), message)) << log.str();
    waitFor([] { return false; }, 2500);
    // Said once, not at every look at the setting.
    EXPECT_EQ(log.str().find(message), log.str().rfind(message)) << log.str();
    hear("G4ABC-9", ">on");
    EXPECT_EQ(counted(), 1u);
}

// The live page in a real browser: it draws the day from the JSON, and a callsign from
// the air stays text.
TEST_F(StatusServerTest, TheLivePageInChromiumShowsTheDayWithTextsEscaped) {
    const std::uint16_t port = startServing();
    ASSERT_NE(port, 0);
    // Traffic from 08:00 to 12:00, a hostile callsign among the senders.
    for (int minute = 8 * 60; minute <= 12 * 60; ++minute) {
        clock.setTime(minute / 60, minute % 60, 5);
        station->form().timer2Tick();
        const int packets = 4 + (minute * 7) % 23 + (minute > 600 && minute < 640 ? 12 : 0);
        for (int i = 0; i < packets; ++i)
            hear(i % 3 == 0 ? "<script>alert(1)</script>" : "G4ABC-" + std::to_string(i % 9),
                 ">status text of a station on the air");
        clock.setTime(minute / 60, minute % 60, 58);
        station->form().timer2Tick();
    }
    hear("G4ABC-10", ";BREMORA  *111654z5241.00N\\00230.00W? 37 In 10 Minutes");
    hear("G4MON-5", ";BREMORA  *111654z5215.30N\\00105.20W? 19 In 10 Minutes");
    hear("N0PRB-1", "=5241.00N/00230.00W#PHG50304/Probe Enabled");
    clock.setTime(12, 0, 59);

    QTemporaryDir profile;
    const QString shot = qEnvironmentVariableIsSet("BREMORA_SCREENSHOT_DIR")
                             ? QDir(qEnvironmentVariable("BREMORA_SCREENSHOT_DIR"))
                                   .filePath(QStringLiteral("status-page.png"))
                             : profile.filePath(QStringLiteral("status-page.png"));
    const QString url = QStringLiteral("http://127.0.0.1:%1/").arg(port);
    int runs = 0;
    const auto chromium = [&](const QStringList& what, QByteArray* out) {
        QProcess browser;
        QStringList arguments = {"--headless",
                                 "--no-sandbox",
                                 "--disable-gpu",
                                 "--disable-quic",
                                 "--no-first-run",
                                 "--disable-background-networking",
                                 "--disable-component-update",
                                 "--disable-sync",
                                 "--user-data-dir=" + profile.filePath(QString::number(++runs)),
                                 "--window-size=1150,1000",
                                 "--virtual-time-budget=6000",
                                 "--hide-scrollbars"};
        arguments += what;
        arguments += url;
        browser.start(QStringLiteral("/usr/bin/chromium"), arguments);
        if (!browser.waitForStarted(10000))
            return false;
        // The browser's requests are answered by this event loop meanwhile.
        const bool ended = waitFor([&] { return browser.state() == QProcess::NotRunning; }, 60000);
        if (!ended)
            browser.kill();
        if (out != nullptr)
            *out = browser.readAllStandardOutput();
        return ended && browser.exitCode() == 0;
    };
    QByteArray dom;
    ASSERT_TRUE(chromium({"--dump-dom"}, &dom));
    const std::string page = dom.toStdString();
    EXPECT_TRUE(has(page, ">G4XYZ-10</span>")) << page;
    // The hostile callsigns are cells of text, not elements.
    EXPECT_TRUE(has(page, "<td>&lt;script&gt;alert(1)&lt;/script&gt;</td>")) << page;
    EXPECT_FALSE(has(page, "<script>alert")) << page;
    EXPECT_TRUE(has(page, "<td>G4MON-5</td>")) << page;
    // Who loads the channel: the day's split and the stations with the most airtime.
    const std::size_t split = page.find("id=\"splitLegend\"");
    ASSERT_NE(split, std::string::npos) << page;
    const std::string legend = page.substr(split, page.find("</p>", split) - split);
    for (const char* name : {"direct ", "digipeated 0.0 %", "duplicate "})
        EXPECT_TRUE(has(legend, name)) << legend;
    const std::size_t top = page.find("id=\"top\"");
    ASSERT_NE(top, std::string::npos);
    const std::string table = page.substr(top, page.find("</table>", top) - top);
    // The table keeps twelve characters of a callsign.
    EXPECT_TRUE(has(table, "<td>&lt;script&gt;aler</td>")) << table;
    std::size_t rows = 0;
    for (std::size_t at = table.find(" s</td>"); at != std::string::npos;
         at = table.find(" s</td>", at + 1))
        ++rows;
    EXPECT_EQ(rows, kStatusTopStations) << table;
    ASSERT_TRUE(chromium({"--screenshot=" + shot}, nullptr));
    EXPECT_TRUE(QFileInfo(shot).size() > 10000);
}

}  // namespace
}  // namespace bremora
