/*
 * Drives a KISS connection through a KissTransport. startUpComms and open pick TCP or serial from
 * COMMS and begin the attempt. The transport's opened, dataArrived and failed events come back
 * here, and secondTick acts on whatever the AgwLinkWatch reports as due. Received bytes go through
 * the KissDeframer, and each completed data frame goes to the RawFrameReceiver; a frame handed on
 * is kept in shown_ for the status line. Outgoing UI frames are built, KISS-wrapped into the
 * reused sendBytes_ and counted as Sent.
 */
#include "core/links/kiss_link.h"

#include "core/config/comms.h"
#include "core/links/ax25_ui_frame.h"
#include "core/links/error_log.h"
#include "core/links/link_failed_text.h"
#include "core/util/bridge_address.h"

namespace bremora {

KissLink::KissLink(std::filesystem::path programFolder, const Settings& settings,
                   const Clock& clock, RawFrameReceiver& frames, SecondTicks& ticks,
                   SetStatus setStatus, ShowFrame showFrame, LinkState linkState)
    : programFolder_(std::move(programFolder)),
      settings_(settings),
      clock_(clock),
      frames_(frames),
      setStatus_(std::move(setStatus)),
      showFrame_(std::move(showFrame)),
      linkState_(std::move(linkState)),
      watch_(ticks) {}

void KissLink::startUpComms() {
    // Closing first means a change of COMMS away from KISS still ends the old link; the watch is
    // stopped so no timeout or reconnect fires for it.
    if (transport_ != nullptr)
        transport_->close();
    deframer_.reset();
    watch_.stop();
    if (!isKissComms(settings_.COMMS))
        return;
    if (transport_ == nullptr) {
        setStatus_("KISS link is not available on this system");
        return;
    }
    open();
}

void KissLink::open() {
    deframer_.reset();
    // Any COMMS other than kCommsKiss that reaches here is opened as a serial device.
    if (settings_.COMMS == kCommsKiss) {
        const auto address = parseBridgeAddress(settings_.KISS_ADDRESS);
        // This returns before watch_.connecting, so no connect timeout is started for the attempt.
        if (!address) {
            setStatus_("Connection error KISS: KISS_ADDRESS must be host:port");
            return;
        }
        name_ = "KISS " + address->host + ":" + std::to_string(address->port);
        setStatus_("Connecting to " + name_);
        watch_.connecting();
        transport_->connectTo(address->host, address->port);
    } else {
        name_ = "KISS Serial " + settings_.KISS_SERIAL_DEVICE;
        setStatus_("Opening " + name_ + " at " + std::to_string(settings_.KISS_SERIAL_BAUD) +
                   " baud");
        watch_.connecting();
        transport_->openSerial(settings_.KISS_SERIAL_DEVICE, settings_.KISS_SERIAL_BAUD);
    }
}

void KissLink::opened() {
    watch_.connected();
    linkState_(true);
    setStatus_("Connected to " + name_);
}

void KissLink::dataArrived(std::string_view bytes) {
    // Set by any frame the read completes, oversized ones included, and passed to watch_.readDone
    // together with whether a frame is still half-read.
    bool frameCompleted = false;
    deframer_.feed(bytes, [&](const KissFrame& frame) {
        frameCompleted = true;
        if (frame.oversized) {
            appendErrorLog(programFolder_, "KISS frame longer than any AX.25 frame, dropped",
                           settings_.COMMS, std::string(frame.data.substr(0, 36)));
            return;
        }
        // Command 0 is a heard frame; the others set or answer TNC parameters.
        if (frame.command != 0)
            return;
        // Frames that are not AX.25 or not UI are not shown; only HandedOn frames reach the status
        // line.
        if (frames_.frameHeard(frame.port, frame.data) == RawFrameReceiver::Outcome::HandedOn)
            showFrame(frame.data, frame.port);
    });
    watch_.readDone(deframer_.partialFramePending(), frameCompleted);
}

void KissLink::failed(const std::string& reason) {
    // A late event of a link closed for another packet source.
    if (!isKissComms(settings_.COMMS))
        return;
    linkFailed(reason);
}

void KissLink::linkFailed(const std::string& reason) {
    // Serves both the transport's failures and the watch's own timeouts.
    if (transport_ != nullptr)
        transport_->close();
    deframer_.reset();
    linkState_(false);
    // The KISS retry uses the same AGW_RECONNECT_SECONDS; linkFailedText leaves the retry part out
    // when it is 0 or less.
    const int retrySeconds = settings_.AGW_RECONNECT_SECONDS;
    watch_.failed(retrySeconds);
    setStatus_(linkFailedText(name_, reason, retrySeconds));
}

void KissLink::secondTick() {
    switch (watch_.secondTick()) {
        case AgwLinkWatch::Due::Nothing:
            break;
        case AgwLinkWatch::Due::ConnectTimedOut:
            linkFailed("no answer");
            break;
        case AgwLinkWatch::Due::FrameStalled:
            appendErrorLog(programFolder_, "KISS frame incomplete for " +
                                               std::to_string(AgwLinkWatch::kStalledFrameSeconds) +
                                               " s, link dropped: " + name_);
            linkFailed("frame incomplete");
            break;
        case AgwLinkWatch::Due::Reconnect:
            // open does not check these itself, so the reconnect checks that COMMS still names
            // KISS and a transport is set.
            if (isKissComms(settings_.COMMS) && transport_ != nullptr)
                open();
            break;
    }
}

bool KissLink::inUse() const {
    return isKissComms(settings_.COMMS);
}

void KissLink::sendUiFrame(const std::string& source, const std::string& destination,
                           const std::string& path, const std::string& info, std::int16_t port) {
    // KISS carries the port in the type byte's high nibble, so only 0 to 15 fit.
    if (port < 0 || port > 15) {
        setStatus_("Beacon not sent: TX_ON_PORT must be 0 to 15 for a KISS link");
        return;
    }
    const Ax25UiFrameBuild frame = buildAx25UiFrame(source, destination, path, info);
    if (!frame.error.empty()) {
        setStatus_(frame.error);
        return;
    }
    // Without a link the frame has nowhere to go; it is dropped.
    if (transport_ == nullptr || !transport_->isOpen())
        return;
    sendBytes_.clear();
    appendKissDataFrame(sendBytes_, static_cast<unsigned>(port), frame.bytes);
    transport_->send(sendBytes_);
    // A TNC does not hand back what it sends: the frame is counted now, once, with its
    // own airtime, as an engine's transmitted frames are, and shown as sent.
    if (frames_.frameHeard(static_cast<unsigned>(port), frame.bytes, FrameDirection::Sent) ==
        RawFrameReceiver::Outcome::HandedOn)
        showFrame(frame.bytes, static_cast<unsigned>(port));
}

void KissLink::showFrame(std::string_view frame, unsigned portIndex) {
    // The frame is copied into shown_ with the current time, and the callback gets that kept copy
    // rather than bytes the next read replaces.
    shown_.keep(frame, portIndex, clock_.now());
    showFrame_(shown_);
}

}  // namespace bremora
