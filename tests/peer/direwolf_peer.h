#pragma once
// A real direwolf packet engine on loopback for the tests: no sound card, audio fed
// on its standard input, AGW port on a free local port.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <string>
#include <vector>

namespace bremora::testing {

class DirewolfPeer {
  public:
    // `channels` radio channels (1 or 2): with 2, its input is a stereo recording, the
    // left channel radio channel 0 and the right one radio channel 1.
    explicit DirewolfPeer(int channels = 1);
    ~DirewolfPeer();

    // Starts direwolf and waits until its AGW port accepts connections: on a free port
    // the first time, on the same port again after stop().
    bool start();
    void stop();
    std::uint16_t agwPort() const { return port_; }
    // Its KISS TCP port, chosen beside the AGW port.
    std::uint16_t kissPort() const { return kissPort_; }
    // What direwolf has written to its log so far: heard and transmitted frames.
    QString log() const;

    // Transmits the packets over the simulated air, each in the monitor form
    // "SRC>DEST,DIGI:info"; direwolf hears them as if from a radio.
    bool hear(const std::vector<std::string>& packets);
    // The same on several radio channels at once: `perChannel[c]` on channel c, from
    // one gen_packets run per channel, the runs put side by side as one recording.
    bool hearOnChannels(const std::vector<std::vector<std::string>>& perChannel);

    QString folder() const { return dir_.path(); }

  private:
    QByteArray audioFor(const std::string& packet);

    int channels_ = 1;
    QTemporaryDir dir_;
    QProcess process_;
    std::uint16_t port_ = 0;
    std::uint16_t kissPort_ = 0;
};

// The frame that a digipeater with `callsign` sends on hearing `packet`, both in the
// monitor form "SRC>DEST,DIGI:info" with "*" after the entries whose H bit is set; empty
// when it sends none. The digipeater is a direwolf of its own, answering WIDEn-N as
// today's digipeaters do: it puts its callsign in and decrements the alias, taking WIDE1-1
// and the last hop of a WIDEn-N by its callsign alone.
std::string digipeatedBy(const std::string& callsign, const std::string& packet);

// A loopback port nobody listens on. direwolf refuses AGW ports above 49151 and falls
// back to 8000, so it is chosen below that rather than from the system's ephemeral range.
std::uint16_t freeLoopbackPort();

// Runs the event loop until `done` holds or `timeoutMs` passes.
bool waitFor(const std::function<bool()>& done, int timeoutMs);

// Runs the event loop until a loopback connection to `port` is taken, or `timeoutMs`
// passes.
bool waitUntilListening(std::uint16_t port, int timeoutMs);

}  // namespace bremora::testing
