/*
 * Decodes each raw frame into the reused frame_. Bytes that are not AX.25 are logged and dropped,
 * and non-UI frames are dropped without a log line. For a UI frame, reader_ fills heard_, which is
 * then handed to the PacketTargets. An exception while handing on is logged with the frame's
 * monitor text and not passed up.
 */
#include "core/links/raw_frame_receiver.h"

#include <exception>

#include "core/config/comms.h"
#include "core/decode/agw_decoder.h"
#include "core/decode/ax25_monitor_text.h"
#include "core/links/error_log.h"
#include "core/stats/airtime.h"

namespace bremora {

RawFrameReceiver::RawFrameReceiver(std::filesystem::path programFolder, const Settings& settings,
                                   const Clock& clock, PacketTargets& targets)
    : programFolder_(std::move(programFolder)),
      settings_(settings),
      clock_(clock),
      targets_(targets) {}

std::string_view RawFrameReceiver::linkName() const {
    // Raw frames come from the engine's "K" frames when the source is AGW.
    return isKissComms(settings_.COMMS) ? std::string_view(settings_.COMMS) : kCommsAgw;
}

RawFrameReceiver::Outcome RawFrameReceiver::frameHeard(unsigned portIndex, std::string_view frame,
                                                       FrameDirection direction) {
    const Ax25Error error = decodeAx25Frame(frame, frame_);
    if (error != Ax25Error::None) {
        appendErrorLog(programFolder_, std::string(ax25ErrorText(error)), linkName(),
                       std::string(frame));
        return Outcome::NotAx25;
    }
    if (!frame_.isUi())
        return Outcome::NotUi;
    heard_.direction = direction;
    if (!reader_.read(frame_, portIndex, heard_))
        return Outcome::HandedOn;
    try {
        // Frames from ports outside MON_ON_PORT still go to targets_, flagged off-port, with zero
        // bits and zero airtime.
        const bool onPort = onMonitoredPort(portIndex, settings_.MON_ON_PORT);
        // Only counted packets need their airtime.
        heard_.bits = onPort ? rawFrameBits(frame) : 0.0;
        const double airtime = onPort ? frameAirtimeSeconds(heard_, settings_.CHANNEL_BAUD) : 0.0;
        targets_.frameDecoded(heard_, onPort);
        handOnPacket(heard_, onPort, targets_, airtime, &clock_);
    } catch (const std::exception& failure) {
        std::string text;
        // The log entry carries the monitor text of heard_ in place of the raw bytes.
        monitorText(text);
        appendErrorLog(programFolder_, failure.what(), linkName(), text);
    }
    return Outcome::HandedOn;
}

void RawFrameReceiver::monitorText(std::string& text) const {
    ax25MonitorText(heard_, clock_.now(), text);
}

}  // namespace bremora
