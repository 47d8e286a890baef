// One program per program folder, run as a user runs them: a second start on the same
// folder says who holds it and ends with status 1, the first runs on unharmed; a killed
// program's folder is taken over; two folders run side by side.
#include <gtest/gtest.h>

#include <signal.h>
#include <QProcess>
#include <QProcessEnvironment>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/config/instance_lock.h"
#include "peer/direwolf_peer.h"
#include "peer/http_client.h"
#include "support/program_folder_test.h"

namespace bremora {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::waitFor;

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class OneInstanceTest : public testing::ProgramFolderTest {
  protected:
    // A station on `programFolder` that opens no packet source and serves its status on
    // `statusPort`.
    static void prepare(const fs::path& programFolder, std::uint16_t statusPort) {
        fs::create_directories(programFolder);
        std::ofstream(programFolder / "bremora.ini", std::ios::binary)
            << "CALLSIGN=G4XYZ-10\r\nCOMMS=NONE\r\nSTATUS_LISTEN=127.0.0.1:" << statusPort
            << "\r\n";
    }
    std::unique_ptr<QProcess> start(const fs::path& programFolder, bool headless = true) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("BREMORA_HOME", QString::fromStdString(programFolder.string()));
        environment.insert("WINEPREFIX", QString::fromStdString((folder / "no-wine").string()));
        if (headless) {
            for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
                environment.remove(QString::fromLatin1(name));
        } else {
            environment.insert("QT_QPA_PLATFORM", "offscreen");
        }
        auto program = std::make_unique<QProcess>();
        program->setProcessEnvironment(environment);
        QStringList arguments;
        if (headless)
            arguments << QStringLiteral("--headless");
        program->start(QStringLiteral(BREMORA_EXECUTABLE), arguments);
        program->waitForStarted(5000);
        return program;
    }
    // Until the program holds its folder: its process id is in the lock file.
    static bool holds(QProcess& program, const fs::path& programFolder) {
        return waitFor(
            [&] {
                const auto holder = parseInstanceLock(readFile(programFolder / kInstanceLockFile));
                return holder && holder->pid == program.processId();
            },
            10000);
    }
    static bool answers(std::uint16_t statusPort) {
        return waitFor(
            [&] { return testing::httpRequest(statusPort, "GET", "/metrics").status == 200; },
            10000);
    }
    // waitForFinished() answers false for a process that has already ended, as the
    // refused one often has while its standard error was being read.
    static bool ended(QProcess& program, int timeoutMs) {
        return program.state() == QProcess::NotRunning || program.waitForFinished(timeoutMs);
    }
    static void stop(QProcess& program) {
        program.terminate();
        if (!program.waitForFinished(10000))
            program.kill();
    }
};

TEST_F(OneInstanceTest, ASecondProgramOnTheFolderIsRefusedWithTheFirstsProcess) {
    const std::uint16_t statusPort = testing::freeLoopbackPort();
    prepare(folder, statusPort);
    auto first = start(folder);
    ASSERT_TRUE(holds(*first, folder)) << first->readAllStandardError().toStdString();
    ASSERT_TRUE(answers(statusPort));
    const std::string ini = readFile(folder / "bremora.ini");

    for (const bool headless : {true, false}) {
        SCOPED_TRACE(headless ? "headless" : "desktop");
        auto second = start(folder, headless);
        const std::string expected = "Bremora is already running on the program folder " +
                                     folder.string() + " (process " +
                                     std::to_string(first->processId()) + ", since ";
        std::string err;
        ASSERT_TRUE(waitFor(
            [&] {
                err += second->readAllStandardError().toStdString();
                return has(err, expected);
            },
            20000))
            << err;
        if (headless) {
            ASSERT_TRUE(ended(*second, 10000));
            EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(second->exitCode(), 1);
        } else {
            // The desktop shows it in a message box as well, which waits for its OK.
            second->kill();
            second->waitForFinished(5000);
        }
    }
    // The first runs on, its folder and its port its own.
    EXPECT_EQ(first->state(), QProcess::Running);
    EXPECT_TRUE(answers(statusPort));
    EXPECT_EQ(readFile(folder / "bremora.ini"), ini);
    EXPECT_EQ(parseInstanceLock(readFile(folder / kInstanceLockFile))->pid, first->processId());

    // Another folder, another radio: both run side by side.
    const fs::path otherFolder = folder / "second-radio";
    const std::uint16_t otherPort = testing::freeLoopbackPort();
    prepare(otherFolder, otherPort);
    auto other = start(otherFolder);
    ASSERT_TRUE(holds(*other, otherFolder));
    EXPECT_TRUE(answers(otherPort));
    EXPECT_TRUE(answers(statusPort));
    stop(*other);
    stop(*first);
    EXPECT_EQ(first->exitCode(), 0);
}

TEST_F(OneInstanceTest, AKilledProgramsFolderIsTakenOver) {
    const std::uint16_t statusPort = testing::freeLoopbackPort();
    prepare(folder, statusPort);
    auto first = start(folder);
    ASSERT_TRUE(holds(*first, folder));
    ::kill(static_cast<pid_t>(first->processId()), SIGKILL);
    ASSERT_TRUE(ended(*first, 5000));
    // The lock file stays behind, naming the killed one.
    ASSERT_TRUE(parseInstanceLock(readFile(folder / kInstanceLockFile)));

    auto next = start(folder);
    ASSERT_TRUE(holds(*next, folder)) << next->readAllStandardError().toStdString();
    EXPECT_TRUE(answers(statusPort));
    EXPECT_EQ(next->state(), QProcess::Running);
    stop(*next);
    EXPECT_EQ(next->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(next->exitCode(), 0);
}

}  // namespace
}  // namespace bremora
