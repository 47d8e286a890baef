// The station without a window against a real direwolf on loopback: in this process
// with a clock the test moves, and as the installed program runs it, with no display.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QProcess>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "core/history/history_database.h"
#include "core/history/history_test_support.h"
#include "core/report/date_time_texts.h"
#include "core/stats/day_journal.h"
#include "core/util/file_access.h"
#include "gui/program/headless_station.h"
#include "peer/direwolf_suite_test.h"
#include "support/fake_clock.h"
#include "support/program_folder_test.h"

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
    // direwolf's port list, as one readable line rather than its own ";Port1 ..." text.
    ASSERT_TRUE(waitFor([&] { return has(log.str(), "Engine ports: Port1"); }, 10000)) << log.str();
    EXPECT_FALSE(has(log.str(), ";Port")) << log.str();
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

// A station stopped across midnight (suspended at 23:58:52, running again at 00:02:20):
// the frames heard before keep the 13th's 23:58 in the report, the CSV and the history,
// the 13th ends late but dated right, and what is heard after is the 14th's.
TEST_F(HeadlessStationTest, AStationStoppedAcrossMidnightKeepsEveryMinuteOnItsOwnDate) {
    setenv("WINEPREFIX", (folder / "no-wine").c_str(), 1);
    std::ofstream(folder / "bremora.ini", std::ios::binary | std::ios::app)
        << "DAILY_REPORT=TRUE\r\n";
    testing::FakeClock clock{{2026, 12, 13, 23, 58, 5}};
    std::ostringstream log;
    gui::HeadlessStation station(folder, {&clock, &log});
    station.form().reports().setDateTimeTexts(DateTimeTexts{});
    station.startUp();
    ASSERT_TRUE(waitFor([&] { return has(log.str(), "Port1"); }, 10000)) << log.str();
    const int linesBefore = lineCount(log.str());
    station.form().sendAgwFrame("", "", "", 'R', 0, "");
    station.form().sendAgwFrame("", "", "", 'G', 0, "");
    ASSERT_TRUE(waitFor([&] { return lineCount(log.str()) > linesBefore; }, 10000));

    station.form().timer2Tick();
    ASSERT_TRUE(peer->hear({"G4AAA-1>APRS,WIDE2-1:>before the stop", "G4AAA-2>APRS:>before"}));
    ASSERT_TRUE(waitFor([&] { return station.form().loadCounter().minutePackets() == 2; }, 20000))
        << log.str();
    clock.setTime(23, 58, 52);
    station.form().timer2Tick();

    clock.set({2026, 12, 14, 0, 2, 20});
    station.form().timer2Tick();
    ASSERT_TRUE(peer->hear({"M0XYZ-9>APRS:>after the stop"}));
    ASSERT_TRUE(waitFor([&] { return station.form().loadCounter().minutePackets() == 1; }, 20000))
        << log.str();
    clock.setTime(0, 2, 57);
    station.form().timer2Tick();

    const std::string report = testing::readFile(folder / "BremoraReport13-Dec-2026.txt");
    EXPECT_TRUE(has(report, "24 Hour Summary [23:58 to 23:58]")) << report;
    EXPECT_TRUE(has(report, "--23:58 G4AAA-")) << report;
    EXPECT_TRUE(has(testing::readFile(folder / "BremoraDay-13-Dec-2026.csv"), "\r\n23:58,2,"));
    EXPECT_EQ(testing::queryRows(folder / kHistoryFileName,
                                 "SELECT local_time, packets FROM minutes ORDER BY minute_start"),
              (std::vector<std::string>{"2026-12-13 23:58|2", "2026-12-14 00:02|1"}));
    std::string dayBytes;
    ASSERT_EQ(readFileBytes(folder / "bremora.day", dayBytes), "");
    auto day = std::make_unique<SavedDay>();
    ASSERT_TRUE(decodeDayFile(dayBytes, *day));
    EXPECT_EQ(day->day, (DateTime{2026, 12, 14, 0, 0, 0}));
    EXPECT_FALSE(day->store[1438].filled);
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

    // The stop kept the day, the minute then being counted included.
    std::string dayBytes;
    std::string journalBytes;
    ASSERT_EQ(readFileBytes(folder / "bremora.day", dayBytes), "");
    ASSERT_EQ(readFileBytes(folder / "bremora.day.journal", journalBytes), "");
    auto day = std::make_unique<SavedDay>();
    ASSERT_TRUE(decodeDayFile(dayBytes, *day));
    replayJournal(journalBytes, *day);
    int packets = day->inProgress.packets;
    for (const MinuteSlot& slot : day->store)
        packets += slot.filled ? slot.packets : 0;
    EXPECT_GE(packets, 1);
}

// The installed program on a clock warped by libfaketime, which reads the fake time from
// a file the test may rewrite: the wall clock and the timers run ten times fast.
class WarpedProgram {
  public:
    static constexpr const char* kLibrary = BREMORA_FAKETIME_LIBRARY;

    explicit WarpedProgram(const fs::path& folder) : clockFile_(folder / "faketime") {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LC_ALL", "LANG"})
            environment.remove(QString::fromLatin1(name));
        environment.insert("BREMORA_HOME", QString::fromStdString(folder.string()));
        environment.insert("WINEPREFIX", QString::fromStdString((folder / "no-wine").string()));
        environment.insert("TZ", "UTC");
        environment.insert("LD_PRELOAD", kLibrary);
        environment.insert("FAKETIME_TIMESTAMP_FILE", QString::fromStdString(clockFile_.string()));
        environment.insert("FAKETIME_NO_CACHE", "1");
        process.setProcessEnvironment(environment);
    }

    // "@2026-12-13 23:57:58 x10": from that time at the start, ten times fast.
    void setClock(const std::string& faketime) {
        std::ofstream(clockFile_, std::ios::binary | std::ios::trunc) << faketime << "\n";
    }
    bool start() {
        started = std::chrono::steady_clock::now();
        process.start(QStringLiteral(BREMORA_EXECUTABLE), {QStringLiteral("--headless")});
        return process.waitForStarted(5000);
    }
    // Takes what the program wrote; whether it still runs.
    bool read() {
        err += process.readAllStandardError().toStdString();
        return process.state() == QProcess::Running;
    }
    bool wrote(const std::string& part) { return !read() || err.find(part) != std::string::npos; }
    bool signal(int number) { return ::kill(static_cast<pid_t>(process.processId()), number) == 0; }
    // The real moment at which the warped clock, ten times fast, is `fakeSeconds` on.
    std::chrono::steady_clock::time_point realAt(int fakeSeconds) const {
        return started + std::chrono::milliseconds(fakeSeconds * 100);
    }

    QProcess process;
    std::string err;
    std::chrono::steady_clock::time_point started;

  private:
    fs::path clockFile_;
};

class WarpedHeadlessStation : public HeadlessStationTest {
  protected:
    void SetUp() override {
        HeadlessStationTest::SetUp();
        ASSERT_TRUE(fs::exists(WarpedProgram::kLibrary))
            << "libfaketime (Debian package faketime) is missing";
        std::ofstream(folder / "bremora.ini", std::ios::binary | std::ios::app)
            << "DAILY_REPORT=TRUE\r\nPROBE_ENABLED=FALSE\r\n";
    }

    // Started, connected and monitoring: then the two frames `before` are heard.
    void startAndHearBefore(WarpedProgram& program) {
        ASSERT_TRUE(program.start());
        ASSERT_TRUE(waitFor([&] { return program.wrote("Port1"); }, 5000)) << program.err;
        // direwolf takes up a new client about once a second.
        waitFor([] { return false; }, 1000);
        ASSERT_TRUE(peer->hear({"G4AAA-1>APRS,WIDE2-1:>before the stop", "G4AAA-2>APRS:>before"}));
        ASSERT_TRUE(waitFor(
            [&] { return program.wrote(">before the stop\n") && program.wrote(">before\n"); },
            4000))
            << program.err;
    }
    // One frame heard after the clock's leap, then an orderly stop.
    void hearAfterAndStop(WarpedProgram& program) {
        ASSERT_TRUE(program.read()) << program.err;
        ASSERT_TRUE(peer->hear({"M0XYZ-9>APRS:>after the stop"}));
        ASSERT_TRUE(waitFor([&] { return program.wrote(">after the stop\n"); }, 5000))
            << program.err;
        program.process.terminate();
        ASSERT_TRUE(program.process.waitForFinished(10000));
        program.read();
        EXPECT_EQ(program.process.exitCode(), 0) << program.err;
    }

    // The two frames heard before stay the 13th's `minute` in its report, CSV and
    // history; the day file holds the 14th with the one frame heard after.
    void expectEveryMinuteOnItsDate(const std::string& minute) const {
        const std::string report = testing::readFile(folder / "BremoraReport13-Dec-2026.txt");
        EXPECT_TRUE(has(report, "24 Hour Summary [" + minute + " to " + minute + "]")) << report;
        EXPECT_TRUE(has(report, "--" + minute + " G4AAA-")) << report;
        EXPECT_TRUE(
            has(testing::readFile(folder / "BremoraDay-13-Dec-2026.csv"), "\r\n" + minute + ",2,"));
        const auto rows =
            testing::queryRows(folder / kHistoryFileName,
                               "SELECT local_time, packets FROM minutes ORDER BY minute_start");
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.front(), "2026-12-13 " + minute + "|2");
        for (std::size_t i = 1; i < rows.size(); ++i)
            EXPECT_EQ(rows[i].rfind("2026-12-14 ", 0), 0u) << rows[i];

        std::string dayBytes;
        std::string journalBytes;
        ASSERT_EQ(readFileBytes(folder / "bremora.day", dayBytes), "");
        ASSERT_EQ(readFileBytes(folder / "bremora.day.journal", journalBytes), "");
        auto day = std::make_unique<SavedDay>();
        ASSERT_TRUE(decodeDayFile(dayBytes, *day));
        replayJournal(journalBytes, *day);
        EXPECT_EQ(day->day, (DateTime{2026, 12, 14, 0, 0, 0}));
        int packets = day->inProgress.packets;
        for (const MinuteSlot& slot : day->store)
            packets += slot.filled ? slot.packets : 0;
        EXPECT_EQ(packets, 1);
    }
};

// Stopped with SIGSTOP during 23:58 and continued with SIGCONT after midnight.
TEST_F(WarpedHeadlessStation, StoppedAcrossMidnightEveryMinuteKeepsItsDate) {
    WarpedProgram program(folder);
    program.setClock("@2026-12-13 23:57:58 x10");
    startAndHearBefore(program);
    // Both heard within 23:58, before its roll-over at 23:58:57.
    ASSERT_LT(std::chrono::steady_clock::now(), program.realAt(50))
        << "the machine is too slow" << program.err;
    ASSERT_TRUE(has(program.err, "2026-12-13 23:58:")) << program.err;
    ASSERT_TRUE(program.signal(SIGSTOP));
    // Continued at about 00:01:00 of the 14th.
    std::this_thread::sleep_until(program.realAt(182));
    ASSERT_TRUE(program.signal(SIGCONT));
    hearAfterAndStop(program);
    expectEveryMinuteOnItsDate("23:58");
}

// The clock stepped forward by hours, across midnight, while the program runs.
TEST_F(WarpedHeadlessStation, AClockSteppedForwardByHoursEndsTheDayItLeft) {
    WarpedProgram program(folder);
    program.setClock("@2026-12-13 22:15:01 x10");
    startAndHearBefore(program);
    ASSERT_LT(std::chrono::steady_clock::now(), program.realAt(45))
        << "the machine is too slow" << program.err;
    ASSERT_TRUE(has(program.err, "2026-12-13 22:15:")) << program.err;
    program.setClock("@2026-12-14 03:40:00 x10");
    // libfaketime reads its file at every reading of the clock; a moment for the step to show.
    waitFor([] { return false; }, 1500);
    hearAfterAndStop(program);
    EXPECT_TRUE(has(program.err, "2026-12-14 03:")) << program.err;
    expectEveryMinuteOnItsDate("22:15");
}

extern "C" char** environ;

// Whether the process `pid` is still running after `ms` milliseconds; `status` holds how
// it ended otherwise.
bool stillRunningAfter(pid_t pid, int ms, int& status) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        if (::waitpid(pid, &status, WNOHANG) != 0)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// Runs the headless program with its standard error going nowhere a reader waits:
// `bremora --headless 2>&1 | head -c 20`, and standard error closed outright.
TEST_F(HeadlessStationTest, AStandardErrorThatGoesAwayNeverStopsTheStation) {
    setenv("BREMORA_HOME", folder.c_str(), 1);
    setenv("WINEPREFIX", (folder / "no-wine").c_str(), 1);
    for (const bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "standard error closed" : "the pipe's reader leaves");
        int pipeEnds[2] = {-1, -1};
        ASSERT_EQ(::pipe2(pipeEnds, O_CLOEXEC), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (closed) {
            posix_spawn_file_actions_addclose(&actions, STDERR_FILENO);
        } else {
            posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
        }
        char program[] = BREMORA_EXECUTABLE;
        char headless[] = "--headless";
        char* argv[] = {program, headless, nullptr};
        pid_t pid = 0;
        ASSERT_EQ(::posix_spawn(&pid, program, &actions, nullptr, argv, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeEnds[1]);
        if (!closed) {
            // Like `head -c 20`: the first bytes, then the reader is gone.
            char first[20];
            std::size_t got = 0;
            while (got < sizeof first) {
                const ssize_t n = ::read(pipeEnds[0], first + got, sizeof first - got);
                ASSERT_GT(n, 0);
                got += static_cast<std::size_t>(n);
            }
            EXPECT_EQ(std::string(first, 8), "Bremora ");
        }
        ::close(pipeEnds[0]);
        // The connection's status lines and a heard packet's monitor line are written
        // into the void.
        ASSERT_TRUE(peer->hear({"G4MRW-7>APRS:>heard with nobody reading"}));
        int status = 0;
        ASSERT_TRUE(stillRunningAfter(pid, 4000, status))
            << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        ::kill(pid, SIGTERM);
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    unsetenv("BREMORA_HOME");
    unsetenv("WINEPREFIX");
}

}  // namespace
}  // namespace bremora
