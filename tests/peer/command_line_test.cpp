// The program's command line, run as a user runs it: --help and --version, and a start
// without a display.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QProcess>
#include <QProcessEnvironment>
#include <filesystem>

namespace bremora {
namespace {

namespace fs = std::filesystem;

// These defaults stay when the program does not finish in time, so a hang fails the exit and
// status checks.
struct ProgramRun {
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QString out;
    QString err;
};

ProgramRun runProgram(const QStringList& arguments, bool withDisplay) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!withDisplay) {
        // Without these variables the program finds no display, which is the start the headless
        // test needs.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
    }
    // The home folder is per process, so the program writes nothing into the user's own home; it
    // is removed after a normal finish.
    const fs::path home = fs::temp_directory_path() / ("bremora-cli-" + std::to_string(::getpid()));
    environment.insert("BREMORA_HOME", QString::fromStdString(home.string()));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(BREMORA_EXECUTABLE), arguments);
    ProgramRun run;
    // After 20 s the program is killed and the run keeps its defaults.
    if (!program.waitForFinished(20000)) {
        program.kill();
        program.waitForFinished(5000);
        return run;
    }
    run.exitCode = program.exitCode();
    run.status = program.exitStatus();
    run.out = QString::fromLocal8Bit(program.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(program.readAllStandardError());
    fs::remove_all(home);
    return run;
}

TEST(CommandLine, HelpNamesTheOptionsAndEndsAtOnce) {
    // Help must answer the same way whether or not a display is there.
    for (const bool display : {true, false}) {
        const ProgramRun run = runProgram({"--help"}, display);
        EXPECT_EQ(run.status, QProcess::NormalExit);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(run.out.contains("--headless")) << run.out.toStdString();
        EXPECT_TRUE(run.out.contains("--version")) << run.out.toStdString();
    }
}

TEST(CommandLine, VersionPrintsTheVersion) {
    const ProgramRun run = runProgram({"--version"}, false);
    EXPECT_EQ(run.exitCode, 0);
    // The output must match exactly: one line ending in a newline.
    EXPECT_EQ(run.out.toStdString(), "bremora " BREMORA_VERSION "\n");
}

TEST(CommandLine, WithoutADisplayOneLineNamesHeadlessAndTheStatusIsOne) {
    const ProgramRun run = runProgram({}, false);
    EXPECT_EQ(run.status, QProcess::NormalExit);  // no abort, no core dump
    EXPECT_EQ(run.exitCode, 1);
    // Exactly one newline means a single line of error text.
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("--headless")) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
}

}  // namespace
}  // namespace bremora
