#include "gui/program/headless_main.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>

#include "core/config/program_folder.h"
#include "gui/program/headless_station.h"
#include "gui/program/program_folder_lock.h"

namespace bremora::gui {

namespace {

int signalPipe[2] = {-1, -1};

void onStopSignal(int) {
    const char byte = 1;
    // Only async-signal-safe work here: the event loop reads the byte and quits.
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}

// A stop signal ends the event loop, so that the station closes as the window would.
bool quitOnStopSignals(QCoreApplication& app) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return false;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [notifier] {
        char byte = 0;
        [[maybe_unused]] const auto read = ::read(signalPipe[0], &byte, 1);
        notifier->setEnabled(false);
        QCoreApplication::quit();
    });
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        if (::sigaction(signal, &action, nullptr) != 0)
            return false;
    }
    return true;
}

// The station outlives whoever reads its log: with SIGPIPE ignored, a reader that goes
// away (`bremora --headless | head`) makes the writes fail instead of ending the program.
// A standard stream that was closed gets /dev/null, so that no file or socket opened
// later takes its number and receives log lines.
void keepStandardStreamsHarmless() {
    ::signal(SIGPIPE, SIG_IGN);
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        const int null = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (null >= 0 && null != fd) {
            ::dup2(null, fd);
            ::close(null);
        }
    }
}

}  // namespace

int runHeadless(int argc, char** argv) {
    keepStandardStreamsHarmless();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Bremora"));
    QCoreApplication::setApplicationVersion(QStringLiteral(BREMORA_VERSION));
    if (!quitOnStopSignals(app)) {
        std::cerr << "bremora: cannot catch the stop signals\n";
        return 1;
    }

    const std::filesystem::path folder =
        resolveProgramFolder(QCoreApplication::applicationDirPath().toStdString());
    std::cerr << "Bremora " BREMORA_VERSION " headless station, program folder " << folder.string()
              << std::endl;
    ProgramFolderLock lock;
    const auto refused = [](const std::string& text) { std::cerr << text << std::endl; };
    if (!takeProgramFolder(lock, folder, refused))
        return 1;
    HeadlessStation station(folder);
    station.startUp();
    const int code = QCoreApplication::exec();
    station.shutDown();
    return code;
}

}  // namespace bremora::gui
