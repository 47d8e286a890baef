#pragma once
// A real vsftpd FTP server on loopback for the tests: a local user of its own, chrooted
// into a temporary folder, on a free port. Creating the user needs root.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <string>

namespace bremora::testing {

class VsftpdPeer {
  public:
    VsftpdPeer();
    ~VsftpdPeer();

    // Why the server cannot run here ("" when it can): not root, or no vsftpd.
    static std::string unavailableReason();

    // Creates the user and starts vsftpd; waits until its port accepts connections.
    bool start();
    void stop();

    std::uint16_t port() const { return port_; }
    const std::string& user() const { return user_; }
    const std::string& password() const { return password_; }
    // The user's FTP root on this machine's disk.
    std::string root() const { return root_.path().toStdString(); }
    // Makes a folder under the FTP root that the user may write into.
    bool makeFolder(const std::string& relative);

  private:
    QTemporaryDir root_;
    QTemporaryDir work_;
    QProcess process_;
    std::string user_;
    std::string password_;
    bool userCreated_ = false;
    std::uint16_t port_ = 0;
};

}  // namespace bremora::testing
