// The station without a window against a real direwolf on loopback: in this process
// with a clock the test moves, and as the installed program runs it, with no display.
#include <gtest/gtest.h>

#include <QProcess>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "gui/headless_station.h"
#include "peer/direwolf_suite_test.h"
#include "support/fake_clock.h"

namespace bremora {
namespace {

namespace fs = std::filesystem;
using testing::waitFor;

class HeadlessStationTest : public testing::DirewolfSuiteTest {
  protected:
    static int lineCount(const std::string& text) {
        return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    }
    static bool has(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }
};

TEST_F(HeadlessStationTest, CountsHeardPacketsAndBeaconsItsLoadAndProbe) {
    setenv("WINEPREFIX", (folder / "no-wine").c_str(), 1);
    testing::FakeClock clock{{2026, 12, 13, 12, 0, 5}};
    std::ostringstream log;
    gui::HeadlessStation station(folder, {&clock, &log});
    station.startUp();
    ASSERT_TRUE(waitFor([&] { return has(log.str(), "Port1"); }, 10000)) << log.str();
    // Further answers show that direwolf has taken up the connection for monitoring: the
    // version reply is binary and left out of the log, the ports' text is written again.
    const int linesBefore = lineCount(log.str());
    station.form().sendAgwFrame("", "", "", 'R', 0, "");
    station.form().sendAgwFrame("", "", "", 'G', 0, "");
    ASSERT_TRUE(waitFor([&] { return lineCount(log.str()) > linesBefore; }, 10000));

    ASSERT_TRUE(peer->hear({"N0CALL-1>APRS,WIDE2-1:!5241.00N/00230.00W-one", "N0CALL-2>APRS:>two",
                            "N0CALL-1>APRS:>three"}));
    ASSERT_TRUE(waitFor([&] { return station.form().loadCounter().minutePackets() == 3; }, 20000))
        << log.str();
    // Each heard packet's monitor text is one time-stamped line of the log.
    EXPECT_TRUE(has(log.str(), "2026-12-13 12:00:05 1:Fm N0CALL-2 To APRS <UI pid=F0 Len=4 PF=0 >"))
        << log.str();
    EXPECT_TRUE(has(log.str(), ">two\n")) << log.str();

    // Ten closed minutes make a load object with their packets.
    for (int minute = 0; minute < 10; ++minute) {
        clock.setTime(12, minute, 5);
        station.form().timer2Tick();
        clock.setTime(12, minute, 58);
        station.form().timer2Tick();
    }
    station.form().timer1MinuteTick();
    ASSERT_TRUE(waitFor([&] { return has(log.str(), "PHG50304/Probe Enabled"); }, 20000))
        << log.str();
    EXPECT_TRUE(has(log.str(), ";BREMORA  *131209z5241.00N\\00230.00W? 3 In 10 Minutes\n"))
        << log.str();
    unsetenv("WINEPREFIX");
}

TEST_F(HeadlessStationTest, TheProgramRunsWithoutADisplayAndStopsCleanlyOnSigterm) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    environment.insert("BREMORA_HOME", QString::fromStdString(folder.string()));
    environment.insert("WINEPREFIX", QString::fromStdString((folder / "no-wine").string()));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(BREMORA_EXECUTABLE), {QStringLiteral("--headless")});
    ASSERT_TRUE(program.waitForStarted(5000));
    std::string err;
    const auto read = [&] {
        err += program.readAllStandardError().toStdString();
        return program.state() == QProcess::Running;
    };

    // The probe goes out at the first minute tick after start-up; its echo shows that
    // the program is connected and monitoring.
    ASSERT_TRUE(waitFor([&] { return !read() || has(err, "PHG50304/Probe Enabled"); }, 90000))
        << err;
    ASSERT_TRUE(read()) << err;
    ASSERT_TRUE(peer->hear({"N0CALL-7>APRS:>heard headless"}));
    ASSERT_TRUE(waitFor([&] { return !read() || has(err, ">heard headless\n"); }, 20000)) << err;
    EXPECT_TRUE(has(err, "headless station, program folder " + folder.string())) << err;
    EXPECT_TRUE(fs::exists(folder / "bremora.ini"));

    program.terminate();
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

}  // namespace
}  // namespace bremora
