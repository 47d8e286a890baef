// The engine's raw frame and its monitor text, written one right after the other as two
// writes, are read in one wake-up of the program.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <string>
#include <thread>

#include "gui/links/agw_socket.h"
#include "support/agw_frame.h"

namespace bremora::gui {
namespace {

// Counts the socket notifications the event loop delivers to the program's end of the
// link to `enginePort`: its wake-ups for data.
class WakeCounter : public QObject {
  public:
    explicit WakeCounter(quint16 enginePort) : enginePort_(enginePort) {}
    int wakes = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::SockAct)
            return false;
        for (QObject* owner = watched; owner != nullptr; owner = owner->parent()) {
            const auto* socket = qobject_cast<QAbstractSocket*>(owner);
            if (socket != nullptr && socket->peerPort() == enginePort_)
                ++wakes;
        }
        return false;
    }

  private:
    quint16 enginePort_;
};

TEST(AgwSocketTest, ARawFrameAndItsTextWrittenApartAreReadInOneWakeUp) {
    QTcpServer engine;
    ASSERT_TRUE(engine.listen(QHostAddress::LocalHost, 0));
    AgwSocket socket;
    std::string arrived;
    // The event loop runs as the program's does until this much has arrived.
    std::size_t awaited = 0;
    QEventLoop loop;
    socket.setHandlers({{},
                        [&](const std::string& bytes) {
                            arrived += bytes;
                            if (arrived.size() >= awaited)
                                loop.quit();
                        },
                        {}});
    const auto runUntil = [&](std::size_t size) {
        awaited = size;
        QTimer timeout;
        timeout.setSingleShot(true);
        QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
        timeout.start(5000);
        if (arrived.size() < awaited)
            loop.exec();
        return arrived.size() == size;
    };
    socket.connectTo("127.0.0.1", engine.serverPort());
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.hasPendingConnections(); }, 5000));
    QTcpSocket* link = engine.nextPendingConnection();
    ASSERT_TRUE(QTest::qWaitFor([&] { return socket.isConnected(); }, 5000));

    constexpr int kFrames = 10;
    const std::string raw = testing::agwFrameBytes('K', std::string(1, '\0') + "G4ABC>APRS:>x");
    const std::string text = testing::agwFrameBytes(
        'U', " 1:Fm G4ABC To APRS <UI pid=F0 Len=2 >[12:00:20]\r>x\r" + std::string(1, '\0'));
    WakeCounter counter(engine.serverPort());
    QCoreApplication::instance()->installEventFilter(&counter);
    std::string expected;
    // The first pair also meets the link's first notifications; it is not counted.
    int wakes = 0;
    for (int frame = -1; frame < kFrames; ++frame) {
        const int wakesBefore = counter.wakes;
        const std::size_t before = arrived.size();
        // As the engine writes them: the raw frame, then a moment later its text.
        std::thread writer([fd = link->socketDescriptor(), &raw, &text] {
            ::send(static_cast<int>(fd), raw.data(), raw.size(), 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ::send(static_cast<int>(fd), text.data(), text.size(), 0);
        });
        expected += raw + text;
        const bool whole = runUntil(before + raw.size() + text.size());
        writer.join();
        ASSERT_TRUE(whole);
        if (frame >= 0)
            wakes += counter.wakes - wakesBefore;
    }
    // One wake-up a pair; a writer held up longer than the wait on a loaded machine
    // may make one pair or two come apart.
    EXPECT_GE(wakes, kFrames);
    EXPECT_LE(wakes, kFrames + 2);
    QCoreApplication::instance()->removeEventFilter(&counter);
    EXPECT_EQ(arrived, expected);

    // A raw frame without its text is handed on all the same, and what follows later too.
    const std::size_t before = arrived.size();
    link->write(raw.data(), static_cast<qint64>(raw.size()));
    ASSERT_TRUE(runUntil(before + raw.size()));
    link->write(text.data(), static_cast<qint64>(text.size()));
    ASSERT_TRUE(runUntil(before + raw.size() + text.size()));
    EXPECT_EQ(arrived.substr(before), raw + text);
}

}  // namespace
}  // namespace bremora::gui
