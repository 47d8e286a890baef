// COMMS "KISS Serial" over a pseudo-terminal pair made by socat: a small KISS TNC on one
// end, the program on the other. The device vanishes with socat and comes back with it.
#include <gtest/gtest.h>

#include <QProcess>
#include <QSerialPort>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <functional>

#include "core/app/main_form.h"
#include "core/decode/ax25_frame.h"
#include "core/links/kiss_deframer.h"
#include "gui/links/kiss_port.h"
#include "peer/direwolf_peer.h"
#include "support/ax25_bytes.h"
#include "support/fake_clock.h"
#include "support/recording_main_view.h"

namespace bremora {
namespace {

using testing::waitFor;

// The TNC's end of the line: writes heard frames, collects what the program sends.
class KissTnc {
  public:
    // Opens the TNC's pty end read-write and only then wires readyRead to the deframer. It returns
    // false, with nothing connected, when the device cannot be opened, as happens before socat has
    // made its link.
    bool open(const QString& device) {
        port_.setPortName(device);
        if (!port_.open(QIODevice::ReadWrite))
            return false;
        // Every chunk read goes to the same deframer_, so whatever it holds between chunks lasts
        // as long as the port. Each whole frame it reports has its data appended to `received`, in
        // the order it arrived.
        QObject::connect(&port_, &QSerialPort::readyRead, [this] {
            const QByteArray bytes = port_.readAll();
            deframer_.feed(
                std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                [this](const KissFrame& frame) { received.emplace_back(frame.data); });
        });
        return true;
    }
    void close() { port_.close(); }
    // Wraps `frame` as a KISS data frame for TNC port `port` (0 unless given) and flushes it, so
    // the bytes are pushed to the line at once.
    void hear(const std::string& frame, unsigned port = 0) {
        std::string bytes;
        appendKissDataFrame(bytes, port, frame);
        port_.write(bytes.data(), static_cast<qint64>(bytes.size()));
        port_.flush();
    }

    std::vector<std::string> received;

  private:
    QSerialPort port_;
    KissDeframer deframer_;
};

class KissSerialSocat : public ::testing::Test {
  protected:
    // The ini names device() as the KISS device. That path lies in the temporary dir whether socat
    // runs or not, so the program can be started against a device that is missing.
    // AGW_RECONNECT_SECONDS=1 gives the "retrying in 1 s" the vanish test checks.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        folder = std::filesystem::path(dir.path().toStdString()) / "bremora";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "bremora.ini", std::ios::binary)
            << "CALLSIGN=G4KSS-5\r\nLATITUDE=5241.00N\r\nCOMMS=KISS Serial\r\nKISS_SERIAL_DEVICE="
            << device().toStdString()
            << "\r\nKISS_SERIAL_BAUD=9600\r\nAGW_RECONNECT_SECONDS=1\r\nUNPROTO=WIDE2-1\r\n";
        setenv("WINEPREFIX", (folder / "no-wine").c_str(), 1);
    }
    void TearDown() override {
        // kiss served the form's link only if startForm ran, so it is released only when a form
        // exists.
        if (form)
            kiss.release();
        // Socat is stopped before the temporary dir, which holds both pty links, is removed.
        stopSocat();
        unsetenv("WINEPREFIX");
    }

    QString device() const { return dir.filePath(QStringLiteral("ttyBREMORA")); }
    QString tncDevice() const { return dir.filePath(QStringLiteral("ttyTNC")); }

    // Both pty ends are linked into dir under fixed names, so the paths stay the same each time
    // socat is restarted. Socat makes the links after it has started, so the method waits up to 5
    // s for both to exist.
    bool startSocat() {
        socat.start(QStringLiteral("socat"), {QStringLiteral("pty,raw,echo=0,link=") + tncDevice(),
                                              QStringLiteral("pty,raw,echo=0,link=") + device()});
        if (!socat.waitForStarted(5000))
            return false;
        return waitFor([this] { return QFile::exists(device()) && QFile::exists(tncDevice()); },
                       5000);
    }
    // Returns at once when socat was never started or is already stopped, so TearDown can always
    // call it. Ending socat closes both pty ends, which is how the test unplugs the device.
    void stopSocat() {
        if (socat.state() == QProcess::NotRunning)
            return;
        socat.terminate();
        socat.waitForFinished(5000);
    }
    // kiss serves the form's KISS link before startUp, because the first open is attempted at
    // startUp: the vanish test reads "Opening KISS Serial" right after this call.
    void startForm() {
        form = std::make_unique<MainForm>(folder, clock, view, agw);
        kiss.serve(form->kissLink());
        form->startUp();
    }
    // The main window's one-second timer, run while events flow.
    bool tickUntil(const std::function<bool()>& done, int seconds) {
        // Ten 100 ms waits make one second, and done() is checked before each wait. timer2Tick
        // runs after every tenth wait, so seconds=5 gives 50 waits and 5 ticks.
        for (int i = 0; i < seconds * 10; ++i) {
            if (done())
                return true;
            // A predicate that never holds turns waitFor into a 100 ms pause during which events
            // are still processed.
            waitFor([] { return false; }, 100);
            if (i % 10 == 9)
                form->timer2Tick();
        }
        // One last check covers the effect of the final tick.
        return done();
    }
    bool connected() const {
        // The status must match exactly, device path included.
        return view.lastStatus() == "Connected to KISS Serial " + device().toStdString();
    }

    QTemporaryDir dir;
    std::filesystem::path folder;
    QProcess socat;
    // The time stamp in the first test's expected beacon comes from this clock, not from the wall
    // clock.
    testing::FakeClock clock{{2026, 12, 13, 12, 0, 30}};
    testing::RecordingMainView view;
    testing::RecordingTransport agw;
    gui::KissPort kiss;
    std::unique_ptr<MainForm> form;
};

// The frame has two digipeater entries with their third field set; the probe line expected below
// shows it as 2 hops.
const std::string kProbe = testing::ax25UiBytes(
    {"N0PRB", 4}, {{"DIGI1", 0, true}, {"DIGI2", 0, true}}, "=5241.00N/00230.00W#PHG50304/Probe");

TEST_F(KissSerialSocat, HeardFramesAreCountedAndBeaconsSentOverTheLine) {
    ASSERT_TRUE(startSocat());
    KissTnc tnc;
    ASSERT_TRUE(tnc.open(tncDevice()));
    startForm();
    ASSERT_TRUE(tickUntil([this] { return connected(); }, 5)) << view.lastStatus();
    EXPECT_TRUE(form->liveCounters().linkUp());

    tnc.hear(kProbe);
    // The same frame again on KISS port 1; the wait below needs both frames counted.
    tnc.hear(kProbe, 1);
    ASSERT_TRUE(waitFor([this] { return form->loadCounter().minutePackets() >= 2; }, 5000));
    EXPECT_EQ(view.probeLines.back(), "N0PRB-4    100%  ( 2 )");

    form->testBeaconClick();
    ASSERT_TRUE(waitFor([&] { return tnc.received.size() >= 2; }, 5000));
    Ax25Frame frame;
    ASSERT_EQ(decodeAx25Frame(tnc.received[0], frame), Ax25Error::None);
    EXPECT_EQ(frame.source.callsign(), "G4KSS");
    EXPECT_EQ(frame.source.ssid, 5);
    ASSERT_EQ(frame.digipeaterCount, 1u);
    EXPECT_EQ(frame.digipeaters[0].callsign(), "WIDE2");
    EXPECT_EQ(frame.info, ";BREMORA  *131200z5241.00N\\00000.00W? 0 In 10 Minutes");
}

TEST_F(KissSerialSocat, ADeviceThatVanishesIsOpenedAgainWhenItComesBack) {
    startForm();
    // Missing at the start: said once, tried again every second.
    EXPECT_EQ(view.lastStatus().rfind("Opening KISS Serial", 0), 0u);
    ASSERT_TRUE(tickUntil(
        [this] { return view.lastStatus().rfind("Connection error KISS Serial", 0) == 0; }, 3))
        << view.lastStatus();
    EXPECT_NE(view.lastStatus().find("retrying in 1 s"), std::string::npos) << view.lastStatus();

    ASSERT_TRUE(startSocat());
    ASSERT_TRUE(tickUntil([this] { return connected(); }, 5)) << view.lastStatus();
    {
        KissTnc tnc;
        ASSERT_TRUE(tnc.open(tncDevice()));
        tnc.hear(kProbe);
        ASSERT_TRUE(waitFor([this] { return form->loadCounter().minutePackets() >= 1; }, 5000));
    }

    // Unplugged: socat and both ends go.
    stopSocat();
    ASSERT_TRUE(tickUntil(
        [this] { return view.lastStatus().rfind("Connection error KISS Serial", 0) == 0; }, 5))
        << view.lastStatus();

    ASSERT_TRUE(startSocat());
    ASSERT_TRUE(tickUntil([this] { return connected(); }, 5)) << view.lastStatus();
    KissTnc tnc;
    ASSERT_TRUE(tnc.open(tncDevice()));
    tnc.hear(kProbe);
    ASSERT_TRUE(waitFor([this] { return form->loadCounter().minutePackets() >= 2; }, 5000));
    // Exactly 2: the probe heard before the unplug and this one, with nothing counted again after
    // the reconnect.
    EXPECT_EQ(form->loadCounter().minutePackets(), 2);
}

}  // namespace
}  // namespace bremora
