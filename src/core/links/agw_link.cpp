/*
 * Runs the TCP link to an AGW engine: connecting from the settings, asking the engine for its
 * replies once connected, and cutting the incoming byte stream into frames. Raw 'K' frames go to
 * the raw frame receiver, while other frames set the status line or engine ports and, when they
 * are decodable monitor frames not already paired with a raw frame, are decoded and handed to the
 * packet targets with their airtime. A watch driven by secondTick() times the connect, a stalled
 * frame and the reconnect, and linkFailed() closes everything and arms the retry.
 */
#include "core/links/agw_link.h"

#include <exception>

#include "core/config/comms.h"
#include "core/decode/agw_decoder.h"
#include "core/links/agw_frame.h"
#include "core/links/agw_receive.h"
#include "core/links/agw_unproto.h"
#include "core/links/error_log.h"
#include "core/links/link_failed_text.h"
#include "core/stats/airtime.h"
#include "core/util/host_address.h"

namespace bremora {

namespace {
constexpr const char* kConnectionError = "Connection error AGW";
}

AgwLink::AgwLink(std::filesystem::path programFolder, const Settings& settings,
                 AgwTransport& transport, RawFrameReceiver& rawFrames, PacketTargets& targets,
                 SecondTicks& ticks, SetStatus setStatus, ShowEnginePorts showEnginePorts,
                 LinkState linkState)
    : programFolder_(std::move(programFolder)),
      settings_(settings),
      transport_(transport),
      rawFrames_(rawFrames),
      targets_(targets),
      setStatus_(std::move(setStatus)),
      showEnginePorts_(std::move(showEnginePorts)),
      linkState_(std::move(linkState)),
      watch_(ticks) {}

void AgwLink::startUpComms() {
    transport_.close();
    reader_.reset();
    watch_.stop();
    // Only connects when AGW is the chosen comms; the transport, reader and watch are cleared
    // either way.
    if (settings_.COMMS == kCommsAgw)
        connect();
}

void AgwLink::connect() {
    const auto port = parseTcpPort(settings_.AGW_WINSOCK_PORT);
    // A bad port returns before the watch is armed, so no reconnect follows until startUpComms()
    // runs again.
    if (!port) {
        setStatus_(std::string(kConnectionError) +
                   ": AGW_WINSOCK_PORT must be a port from 1 to 65535");
        return;
    }
    const std::string host = normaliseHostAddress(settings_.AGW_WINSOCK_IP);
    address_ = host + ":" + std::to_string(*port);
    setStatus_("Connecting to " + address_);
    watch_.connecting();
    // Pairing is cleared so a raw frame of an earlier connection is never matched to text of this
    // one.
    rawPairing_.reset();
    transport_.connectTo(host, static_cast<std::uint16_t>(*port));
}

void AgwLink::sendFrame(const std::string& callFrom, const std::string& callTo,
                        const std::string& data, char kind, std::int16_t port,
                        const std::string& viaList) {
    const AgwFrameBuild frame = buildAgwFrame(callFrom, callTo, data, kind, port, viaList);
    if (!frame.error.empty()) {
        setStatus_(frame.error);
        return;
    }
    // Without a connection the frame has nowhere to go; it is dropped.
    if (transport_.isConnected())
        transport_.send(frame.bytes);
}

bool AgwLink::inUse() const {
    return settings_.COMMS == kCommsAgw;
}

void AgwLink::sendUiFrame(const std::string& source, const std::string& destination,
                          const std::string& path, const std::string& info, std::int16_t port) {
    const AgwUnproto frame = agwUnproto(path);
    if (!frame.error.empty()) {
        setStatus_(frame.error);
        return;
    }
    sendFrame(source, destination, info, frame.kind, port, frame.viaList);
}

void AgwLink::connected() {
    watch_.connected();
    linkState_(true);
    setStatus_("Connected to " + address_);
    // Four empty frames on port 0, each passing through buildAgwFrame's checks; the replies return
    // through dataArrived(), the 'G' one to the engine ports display.
    for (char kind : {'R', 'G', 'm', 'k'})
        sendFrame("", "", "", kind, 0, "");
}

void AgwLink::dataArrived(const std::string& bytes) {
    reader_.appendInPlace(bytes);
    bool frameCompleted = false;
    for (;;) {
        AgwFrameView frame;
        const auto status = reader_.next(frame);
        // NeedMore ends the loop once the buffered bytes hold no whole frame; a part-frame left
        // tells the watch to time a stall.
        if (status == AgwStreamReader::Status::NeedMore) {
            const bool partial = !reader_.pending().empty();
            watch_.readDone(partial, frameCompleted);
            // The rest of a frame begun wakes the reader as it comes.
            transport_.holdWakeUntil(partial ? 0 : rawPairing_.wakeBytes());
            return;
        }
        if (status == AgwStreamReader::Status::Corrupt) {
            // Logs the header-sized start of the bytes just arrived, then drops the link.
            appendErrorLog(programFolder_, "Frame length beyond any sane frame, connection dropped",
                           kCommsAgw, bytes.substr(0, 36));
            linkFailed("frame length beyond any sane frame");
            return;
        }
        frameCompleted = true;
        // The views point into the reader's buffer; handleFrame() runs before the next next()
        // call, while they still hold.
        handleFrame(frame);
    }
}

void AgwLink::handleFrame(const AgwFrameView& frame) {
    if (frame.kind == 'K') {
        // A port byte, then the frame; the monitor frame after it fills the status line.
        const std::string_view data = frame.data;
        // The first byte, a port byte, is skipped unless the data is empty; the raw frame counts
        // as taken only when handed on.
        const bool taken = rawFrames_.frameHeard(frame.port, data.substr(data.empty() ? 0 : 1)) ==
                           RawFrameReceiver::Outcome::HandedOn;
        rawPairing_.rawFrameHeard(frame.port, taken ? &rawFrames_.frame() : nullptr);
        return;
    }
    // Taken before the status is set; a text frame paired with a raw frame still updates the
    // status but is not decoded again, so its packet is handed on once.
    const bool textOfRawFrame = rawPairing_.isTextOfRawFrame(frame.kind, frame.port, frame.data);
    // Appended to the emptied text: a plain copy into the room it already has.
    statusText_.clear();
    statusText_.append(agwStatusText(frame.data));
    // 'G' answers go to the engine ports display, every other kind to the status line.
    frame.kind == 'G' ? showEnginePorts_(frame.data, statusText_) : setStatus_(statusText_);
    if (textOfRawFrame || !isDecodableMonitorFrame(frame))
        return;
    try {
        // frame_ is reused for every decode and filled by decodeRXAGW; port and direction come
        // from the AGW header.
        if (decodeRXAGW(frame.data, frame_)) {
            frame_.port = frame.port;
            frame_.direction = frame.kind == 'T' ? FrameDirection::Sent : FrameDirection::Heard;
            const bool onPort = onMonitoredPort(frame.port, settings_.MON_ON_PORT);
            targets_.frameDecoded(frame_, onPort);
            // Only counted packets need their airtime.
            const double airtime =
                onPort ? frameAirtimeSeconds(frame_, settings_.CHANNEL_BAUD) : 0.0;
            handOnPacket(frame_, onPort, targets_, airtime);
        }
    } catch (const std::exception& failure) {
        // A decode failure is logged with the frame's data and the link stays up.
        appendErrorLog(programFolder_, failure.what(), kCommsAgw, std::string(frame.data));
    }
}

void AgwLink::error(const std::string& reason) {
    linkFailed(reason);
}

void AgwLink::linkFailed(const std::string& reason) {
    transport_.close();
    // The reader is emptied so bytes left from the dropped connection are never joined to those of
    // the next.
    reader_.reset();
    linkState_(false);
    const int retrySeconds = settings_.AGW_RECONNECT_SECONDS;
    // The watch arms the retry after AGW_RECONNECT_SECONDS; secondTick() later reports Reconnect.
    watch_.failed(retrySeconds);
    setStatus_(linkFailedText("AGW " + address_, reason, retrySeconds));
}

void AgwLink::secondTick() {
    switch (watch_.secondTick()) {
        case AgwLinkWatch::Due::Nothing:
            break;
        case AgwLinkWatch::Due::ConnectTimedOut:
            linkFailed("no answer");
            break;
        case AgwLinkWatch::Due::FrameStalled:
            appendErrorLog(programFolder_,
                           "Frame incomplete for " +
                               std::to_string(AgwLinkWatch::kStalledFrameSeconds) +
                               " s, connection dropped",
                           kCommsAgw, std::string(reader_.pending().substr(0, 36)));
            linkFailed("frame incomplete");
            break;
        case AgwLinkWatch::Due::Reconnect:
            // The comms setting is checked again, as it may have changed while the retry waited.
            if (settings_.COMMS == kCommsAgw)
                connect();
            break;
    }
}

}  // namespace bremora
