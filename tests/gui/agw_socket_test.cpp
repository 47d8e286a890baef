// The packet engine's socket over a real loopback connection: a held wake-up leaves the
// bytes below the mark waiting until more come or the hold runs out, and loses none.
#include "gui/links/agw_socket.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <string>

namespace bremora::gui {
namespace {

// A QTcpServer on loopback stands in for the engine; the socket's three handlers, in the order
// connected, bytes and error, only record into the fields below so each test can read what
// arrived.
class AgwSocketTest : public ::testing::Test {
  protected:
    // The server listens before connectTo so serverPort() is known, and the handlers are set
    // before connecting so the connected callback is not missed; the wait needs both the callback
    // and the accepted connection, as either may come first.
    void SetUp() override {
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
        socket.setHandlers({[this] { connected = true; },
                            [this](const std::string& bytes) { received += bytes; },
                            [this](const std::string& reason) { errors += reason; }});
        socket.connectTo("127.0.0.1", server.serverPort());
        ASSERT_TRUE(QTest::qWaitFor([this] { return connected && server.hasPendingConnections(); }, 5000));
        engine = server.nextPendingConnection();
    }
    // flush() pushes the bytes onto the wire now, so the timing of each test starts at this call.
    void write(const std::string& bytes) {
        engine->write(bytes.data(), static_cast<qint64>(bytes.size()));
        engine->flush();
    }

    QTcpServer server;
    QTcpSocket* engine = nullptr;
    AgwSocket socket;
    bool connected = false;
    std::string received;
    std::string errors;
};

TEST_F(AgwSocketTest, BytesBelowTheMarkWaitForTheNextOnes) {
    // A mark of 100 bytes with 60 written stays below it; the 200 ms wait must be shorter than
    // AgwSocket::kHoldMs, or the hold would run out and deliver the 60 bytes early.
    socket.holdWakeUntil(100);
    write(std::string(60, 'a'));
    QTest::qWait(200);
    EXPECT_EQ(received, "");
    // 60 + 60 = 120 reaches the mark of 100, so both batches arrive together and in the order
    // written.
    write(std::string(60, 'b'));
    ASSERT_TRUE(QTest::qWaitFor([this] { return received.size() == 120; }, 500)) << received.size();
    EXPECT_EQ(received, std::string(60, 'a') + std::string(60, 'b'));

    // Released, a single byte wakes the reader again.
    socket.holdWakeUntil(0);
    write("c");
    EXPECT_TRUE(QTest::qWaitFor([this] { return received.size() == 121; }, 500));
    EXPECT_TRUE(errors.empty()) << errors;
}

TEST_F(AgwSocketTest, AHoldRunsOutAndWhatWaitsIsRead) {
    QElapsedTimer held;
    held.start();
    socket.holdWakeUntil(100);
    write(std::string(30, 'a'));
    // The wait allows three holds; the elapsed check then proves the bytes came from the hold
    // running out, allowing 50 ms for timer slack.
    ASSERT_TRUE(QTest::qWaitFor([this] { return received.size() == 30; }, 3 * AgwSocket::kHoldMs));
    EXPECT_GE(held.elapsed(), AgwSocket::kHoldMs - 50);
    EXPECT_TRUE(errors.empty()) << errors;
}

TEST_F(AgwSocketTest, TheEnginesCloseEndsAHold) {
    socket.holdWakeUntil(100);
    write(std::string(30, 'a'));
    // The close must produce an error within half a hold, so it is the close, not the timeout,
    // that ends the hold; the 30 held bytes must still be delivered.
    engine->disconnectFromHost();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !errors.empty(); }, AgwSocket::kHoldMs / 2));
    EXPECT_EQ(received, std::string(30, 'a'));
}

}  // namespace
}  // namespace bremora::gui
