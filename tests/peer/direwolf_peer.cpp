/*
 * Drives direwolf as a test peer that needs no sound card. gen_packets turns monitor-form packets
 * into 16-bit audio samples, and those are piped into direwolf's standard input. DirewolfPeer
 * writes a config into its temporary folder and picks two loopback ports. It then keeps one
 * direwolf running, fed through hear or hearOnChannels, which places several channels side by side
 * as stereo frames; start() has to come before either of them, and the destructor calls stop().
 * digipeatedBy runs a separate, short-lived direwolf as a digipeater and reads the frame it sent
 * from its merged output. waitFor and waitUntilListening poll while pumping the Qt event loop.
 */
#include "peer/direwolf_peer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <algorithm>

namespace bremora::testing {

namespace {

// Passed both to gen_packets with -r and to direwolf as ARATE, so the generated audio and the
// decoder agree.
constexpr int kSampleRate = 44100;
// The size of a canonical WAV header, cut off so that only raw samples are returned.
constexpr int kWavHeaderBytes = 44;

// The audio of one packet as gen_packets makes it, written in `folder`.
QByteArray packetAudio(const QString& folder, const std::string& packet) {
    // One packet per run: several lines in one input would leave the line feed in
    // the information field.
    QProcess generator;
    generator.setWorkingDirectory(folder);
    // The packet arrives on standard input ("-") and one.wav lands in `folder`, so each call
    // overwrites the previous file there.
    generator.start(QStringLiteral("gen_packets"),
                    {QStringLiteral("-r"), QString::number(kSampleRate), QStringLiteral("-o"),
                     QStringLiteral("one.wav"), QStringLiteral("-")});
    if (!generator.waitForStarted(5000))
        return {};
    generator.write(packet.data(), static_cast<qint64>(packet.size()));
    // End of input lets gen_packets finish; without it, waitForFinished would run out its 10
    // seconds.
    generator.closeWriteChannel();
    if (!generator.waitForFinished(10000))
        return {};
    QFile wav(QDir(folder).filePath(QStringLiteral("one.wav")));
    if (!wav.open(QIODevice::ReadOnly))
        return {};
    // Every failure above yields an empty array, which callers take as failure.
    return wav.readAll().mid(kWavHeaderBytes);
}

}  // namespace

std::string digipeatedBy(const std::string& callsign, const std::string& packet) {
    QTemporaryDir dir;
    QFile config(dir.filePath(QStringLiteral("digipeater.conf")));
    // A setup failure returns empty, the same as "sent nothing".
    if (!dir.isValid() || !config.open(QIODevice::WriteOnly))
        return {};
    // No network ports: it only listens and sends, and its log says what it sent.
    config.write(QStringLiteral("ADEVICE stdin null\nARATE %1\nACHANNELS 1\nCHANNEL 0\n"
                                "MYCALL %2\nMODEM 1200\nAGWPORT 0\nKISSPORT 0\n"
                                "DIGIPEAT 0 0 ^WIDE[3-7]-[1-7]$|^TEST$ ^WIDE[12]-[12]$ TRACE\n")
                     .arg(kSampleRate)
                     .arg(QString::fromStdString(callsign))
                     .toLatin1());
    config.close();
    const QByteArray audio = packetAudio(dir.path(), packet);
    if (audio.isEmpty())
        return {};
    QProcess digipeater;
    // Merged so that everything direwolf prints ends up in the text searched below.
    digipeater.setProcessChannelMode(QProcess::MergedChannels);
    digipeater.start(QStringLiteral("direwolf"),
                     {QStringLiteral("-c"), config.fileName(), QStringLiteral("-t"),
                      QStringLiteral("0"), QStringLiteral("-")});
    if (!digipeater.waitForStarted(5000))
        return {};
    // Then silence, so that the channel is clear for its answer; its input stays open
    // until it has sent, since it ends at the end of its input.
    digipeater.write(audio + QByteArray(kSampleRate * 4, '\0'));
    QByteArray log;
    // The frame it sent is the text after this marker at the start of a line; the leading newline
    // keeps a match elsewhere in a line from counting.
    const QByteArray sent("\n[0H] ");
    QDeadlineTimer deadline(15000);
    // Reads every 200 ms until the marker's line is complete, meaning a newline follows it, or 15
    // seconds pass.
    while (!log.contains(sent) || !log.mid(log.indexOf(sent) + 1).contains('\n')) {
        if (deadline.hasExpired())
            break;
        digipeater.waitForReadyRead(200);
        log += digipeater.readAll();
    }
    // Ending its input lets direwolf exit; it is killed if it has not exited within 5 seconds.
    digipeater.closeWriteChannel();
    if (!digipeater.waitForFinished(5000))
        digipeater.kill();
    const auto at = log.indexOf(sent);
    if (at < 0)
        return {};
    const auto start = at + sent.size();
    // For example, "\n[0H] A>B*:x\n": `at` points at the newline, `start` is 6 bytes past it, and
    // the result is "A>B*:x".
    return log.mid(start, log.indexOf('\n', start) - start).trimmed().toStdString();
}

std::uint16_t freeLoopbackPort() {
    // bounded(29000) gives 0 to 28999, so ports fall in 20000 to 48999. After 200 busy draws the
    // result is 0. The probe closes on leaving scope, so the port is known free only at that
    // moment.
    for (int attempt = 0; attempt < 200; ++attempt) {
        const auto port =
            static_cast<std::uint16_t>(20000 + QRandomGenerator::global()->bounded(29000));
        QTcpServer probe;
        if (probe.listen(QHostAddress::LocalHost, port))
            return port;
    }
    return 0;
}

// Pumps events for up to 20 ms per round so that queued socket signals reach `done`. If `done`
// already holds, it returns true even with no time left.
bool waitFor(const std::function<bool()>& done, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

bool waitUntilListening(std::uint16_t port, int timeoutMs) {
    return waitFor(
        [port] {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, port);
            // Each attempt waits up to 100 ms, inside waitFor's overall limit.
            return socket.waitForConnected(100);
        },
        timeoutMs);
}

DirewolfPeer::DirewolfPeer(int channels) : channels_(channels) {}

DirewolfPeer::~DirewolfPeer() {
    stop();
}

bool DirewolfPeer::start() {
    // A nonzero port is kept, so a start after stop() reuses it.
    if (port_ == 0)
        port_ = freeLoopbackPort();
    // Draws again until the KISS port is nonzero and differs from the AGW port.
    while (kissPort_ == 0 || kissPort_ == port_)
        kissPort_ = freeLoopbackPort();
    if (port_ == 0 || !dir_.isValid())
        return false;
    QFile config(dir_.filePath("direwolf.conf"));
    if (!config.open(QIODevice::WriteOnly))
        return false;
    QString text = QStringLiteral("ADEVICE stdin null\nARATE %1\nACHANNELS %2\n")
                       .arg(kSampleRate)
                       .arg(channels_);
    // Channel 0 is N0CALL-9 and channel 1 is N0CALL-8.
    for (int channel = 0; channel < channels_; ++channel)
        text += QStringLiteral("CHANNEL %1\nMYCALL N0CALL-%2\nMODEM 1200\n")
                    .arg(channel)
                    .arg(9 - channel);
    text += QStringLiteral("AGWPORT %1\nKISSPORT %2\n").arg(port_).arg(kissPort_);
    config.write(text.toLatin1());
    config.close();

    process_.setWorkingDirectory(dir_.path());
    // The same file that log() reads back.
    process_.setStandardOutputFile(dir_.filePath("direwolf.log"));
    process_.setProcessChannelMode(QProcess::MergedChannels);
    // Its standard input is the receiver's audio: the pipe stays open until stop(),
    // since direwolf ends at the end of its input.
    process_.start(QStringLiteral("direwolf"),
                   {QStringLiteral("-c"), config.fileName(), QStringLiteral("-t"),
                    QStringLiteral("0"), QStringLiteral("-")});
    if (!process_.waitForStarted(5000))
        return false;
    // Success is reported only once the AGW port takes a connection, so clients can connect
    // straight away.
    return waitUntilListening(port_, 10000);
}

QString DirewolfPeer::log() const {
    QFile file(dir_.filePath("direwolf.log"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readAll());
}

void DirewolfPeer::stop() {
    // Returns at once when nothing runs, so stop() followed by the destructor does nothing twice.
    if (process_.state() == QProcess::NotRunning)
        return;
    // Escalates to kill when the process has not ended within 5 seconds.
    process_.terminate();  // SIGTERM
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(2000);
    }
}

QByteArray DirewolfPeer::audioFor(const std::string& packet) {
    return packetAudio(dir_.path(), packet);
}

bool DirewolfPeer::hear(const std::vector<std::string>& packets) {
    // All packets go to channel 0 and any other channel stays silent.
    std::vector<std::vector<std::string>> perChannel(static_cast<std::size_t>(channels_));
    perChannel[0] = packets;
    return hearOnChannels(perChannel);
}

bool DirewolfPeer::hearOnChannels(const std::vector<std::vector<std::string>>& perChannel) {
    // One list per configured channel is required.
    if (perChannel.size() != static_cast<std::size_t>(channels_))
        return false;
    std::vector<QByteArray> tracks;
    qsizetype longest = 0;
    for (const auto& packets : perChannel) {
        QByteArray pcm;
        for (const std::string& packet : packets) {
            const QByteArray audio = audioFor(packet);
            if (audio.isEmpty())
                return false;
            pcm += audio;
        }
        // Length in bytes of the longest track; shorter tracks end in the zero bytes that
        // `interleaved` starts with.
        longest = std::max(longest, pcm.size());
        tracks.push_back(pcm);
    }
    // A second of silence: without it carrier detect stays on and nothing is sent.
    longest += kSampleRate * 2;
    // The 16-bit samples of the channels side by side, as a stereo recording holds them.
    QByteArray interleaved(longest * channels_, '\0');
    // Byte `sample` of track c lands at sample * channels_ + 2c. With two channels, byte 4 of
    // track 1 goes to 10: the right sample of the third 4-byte frame.
    for (int c = 0; c < channels_; ++c) {
        const QByteArray& track = tracks[static_cast<std::size_t>(c)];
        for (qsizetype sample = 0; sample + 1 < track.size(); sample += 2) {
            const qsizetype at = (sample * channels_) + 2 * c;
            interleaved[at] = track[sample];
            interleaved[at + 1] = track[sample + 1];
        }
    }
    // True only if the whole buffer was queued to direwolf; it does not wait for decoding.
    return process_.write(interleaved) == interleaved.size();
}

}  // namespace bremora::testing
