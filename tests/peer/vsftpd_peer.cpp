/*
 * Runs a real vsftpd on loopback under a local user that exists only for the test. The constructor
 * derives the user name and password from the process id. start creates that user, hands it the
 * FTP root, writes a config with a free control port and four passive ports, launches vsftpd in
 * the foreground and waits until the port accepts connections. start must succeed before
 * makeFolder, which looks the user up. stop, which the destructor also runs, ends the server and
 * then deletes the user.
 */
#include "peer/vsftpd_peer.h"

#include <pwd.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTcpServer>
#include <filesystem>

#include "peer/direwolf_peer.h"

namespace bremora::testing {

namespace {

// Returns true only if the program starts within 5 s, finishes within 10 s and exits normally with
// code 0. Closing stdin lets a program that reads its input, such as chpasswd, see the end.
bool runQuietly(const QString& program, const QStringList& arguments,
                const QByteArray& input = {}) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(5000))
        return false;
    if (!input.isEmpty())
        process.write(input);
    process.closeWriteChannel();
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// A run of `count` consecutive loopback ports that are free right now; 0 when none.
std::uint16_t freePortRun(int count) {
    // The system picks a base port, then each port of the run is bound once in turn: base 40000
    // with count 4 checks 40000–40003. Up to 50 bases are tried.
    QTcpServer first;
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (!first.listen(QHostAddress::LocalHost, 0))
            return 0;
        const std::uint16_t base = first.serverPort();
        first.close();
        if (base + count > 65535)
            continue;
        bool allFree = true;
        for (int i = 0; i < count && allFree; ++i) {
            QTcpServer probe;
            allFree = probe.listen(QHostAddress::LocalHost, static_cast<quint16>(base + i));
        }
        if (allFree)
            return base;
    }
    return 0;
}

}  // namespace

VsftpdPeer::VsftpdPeer()
    : user_("bremftp" + std::to_string(::getpid())),
      password_("Pw-" + std::to_string(::getpid()) + "-x") {}

VsftpdPeer::~VsftpdPeer() {
    stop();
}

std::string VsftpdPeer::unavailableReason() {
    if (::geteuid() != 0)
        return "the FTP upload tests need root to create the FTP server's test user; "
               "run them as root";
    // Searches only /usr/sbin and /sbin.
    if (QStandardPaths::findExecutable(QStringLiteral("vsftpd"), {"/usr/sbin", "/sbin"}).isEmpty())
        return "vsftpd is not installed (scripts/install-deps.sh installs it)";
    return {};
}

bool VsftpdPeer::start() {
    if (!root_.isValid() || !work_.isValid())
        return false;
    const QString user = QString::fromStdString(user_);
    // The user gets no home folder (-M), "/" as home and /bin/sh as its shell.
    if (!runQuietly("useradd", {"-M", "-d", "/", "-s", "/bin/sh", user}))
        return false;
    // Set as soon as the user exists, so stop deletes it even if a later step fails.
    userCreated_ = true;
    if (!runQuietly("chpasswd", {}, QByteArray::fromStdString(user_ + ":" + password_ + "\n")))
        return false;
    // The FTP root goes to the user so that uploads can be written into it.
    const passwd* entry = ::getpwnam(user_.c_str());
    if (entry == nullptr ||
        ::chown(root_.path().toLocal8Bit().constData(), entry->pw_uid, entry->pw_gid) != 0)
        return false;
    // vsftpd's empty, root-owned folder for its unprivileged parts.
    const QString empty = work_.filePath("empty");
    if (!QDir().mkdir(empty))
        return false;
    // Group and others may pass through the work folder but may neither list nor write it.
    std::filesystem::permissions(work_.path().toStdString(),
                                 std::filesystem::perms::owner_all |
                                     std::filesystem::perms::group_exec |
                                     std::filesystem::perms::others_exec);

    port_ = freePortRun(1);
    // The passive range is the four ports from `passive` to `passive + 3` written below.
    const std::uint16_t passive = freePortRun(4);
    if (port_ == 0 || passive == 0)
        return false;
    QFile config(work_.filePath("vsftpd.conf"));
    if (!config.open(QIODevice::WriteOnly))
        return false;
    // background=NO keeps vsftpd in the foreground so that QProcess tracks it. Only local users
    // may log in, chrooted into root_, and allow_writeable_chroot is needed because that root is
    // writable by the user.
    config.write(QStringLiteral("listen=YES\nlisten_ipv6=NO\nlisten_address=127.0.0.1\n"
                                "listen_port=%1\nbackground=NO\nanonymous_enable=NO\n"
                                "local_enable=YES\nwrite_enable=YES\nchroot_local_user=YES\n"
                                "allow_writeable_chroot=YES\nlocal_root=%2\n"
                                "secure_chroot_dir=%3\npasv_min_port=%4\npasv_max_port=%5\n"
                                "pam_service_name=vsftpd\n")
                     .arg(port_)
                     .arg(root_.path(), empty)
                     .arg(passive)
                     .arg(passive + 3)
                     .toLocal8Bit());
    config.close();

    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.setStandardOutputFile(work_.filePath("vsftpd.log"));
    process_.start(QStringLiteral("vsftpd"), {config.fileName()});
    if (!process_.waitForStarted(5000))
        return false;
    return waitUntilListening(port_, 10000);
}

bool VsftpdPeer::makeFolder(const std::string& relative) {
    const std::filesystem::path folder = std::filesystem::path(root()) / relative;
    const passwd* entry = ::getpwnam(user_.c_str());
    // create_directories returns false when the folder already exists, so an existing folder fails
    // here. Only the deepest folder is handed to the user, and any parents made along the way stay
    // with root.
    return std::filesystem::create_directories(folder) && entry != nullptr &&
           ::chown(folder.c_str(), entry->pw_uid, entry->pw_gid) == 0;
}

void VsftpdPeer::stop() {
    // Asks vsftpd to end, then kills it if it has not ended after 5 s.
    if (process_.state() != QProcess::NotRunning) {
        process_.terminate();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    if (userCreated_) {
        // The server's session processes run as the user until their connections end;
        // the user can go once they have.
        userCreated_ = !waitFor(
            [this] { return runQuietly("userdel", {QString::fromStdString(user_)}); }, 5000);
    }
}

}  // namespace bremora::testing
