/*
 * Runs the UI-View32 bridge connection as a state machine: Closed, Connecting until the transport
 * connects, AwaitingHello until the bridge's hello arrives, then Up. reader_ cuts incoming bytes
 * into messages that are read as BridgeEvents, and the first of these must be a hello. Once
 * greeted, the link answers at the lower of both versions, links the monitor item and sends any
 * automation request asked for. secondTick times out the setup and, for bridges with keep-alive,
 * drops a silent link and sends pings.
 */
#include "core/links/uiview32_bridge_link.h"

#include <algorithm>
#include <utility>

#include "core/links/uiview32_objects.h"
#include "core/util/bridge_address.h"

namespace bremora {

namespace {

constexpr std::string_view kMonitorService = "UIVIEW32|UIVData";
constexpr std::string_view kMonitorItem = "labDDE";

// Joins a fixed text and the bridge's reason, leaving out the separator when the reason is empty.
std::string failureText(const char* what, std::string_view reason) {
    std::string text = what;
    if (!reason.empty()) {
        text += ": ";
        text += reason;
    }
    return text;
}

}  // namespace

UiView32BridgeLink::UiView32BridgeLink(UiView32BridgeTransport& transport,
                                       UiView32BridgeEvents& events,
                                       std::function<const Settings&()> settings)
    : transport_(transport), events_(events), settings_(std::move(settings)) {}

void UiView32BridgeLink::startUIView32Link() {
    // Closing first empties reader_, so a half-read message from the earlier connection does not
    // carry over.
    closeUIView32Link();
    automationWanted_ = false;
    // problemShown_ is cleared only here, so each start shows at most one setup message box.
    problemShown_ = false;
    const auto address = parseBridgeAddress(settings_().UIVIEW32_BRIDGE);
    if (!address) {
        setupFailed();
        return;
    }
    state_ = State::Connecting;
    secondsWaited_ = 0;
    transport_.connectTo(address->host, address->port);
}

void UiView32BridgeLink::startUIView32ActiveX() {
    // Kept until the next startUIView32Link, so greeted can send the request once the bridge
    // answers.
    automationWanted_ = true;
    // Before the bridge has greeted, the request goes out with the others once it has.
    sendIfConnected(bridgeAutomationRequest(objectRecordCreationMembers()));
}

void UiView32BridgeLink::sendUIViewObject(const std::string& objectName,
                                          const std::string& comment) {
    const Settings& settings = settings_();
    const std::string request = bridgeTransmitRequest(
        objectRecordMembers(objectName, comment, toDecimalDegrees(settings.LATITUDE, true),
                            toDecimalDegrees(settings.LONGITUDE, false)),
        true);
    if (request.empty()) {
        events_.setStatus("Object too long for UI-View32");
        return;
    }
    sendIfConnected(request);
}

void UiView32BridgeLink::withdrawObject(const std::string& objectName) {
    const std::string request = bridgeWithdrawRequest(objectName, false);
    if (!request.empty())
        sendIfConnected(request);
}

void UiView32BridgeLink::closeUIView32Link() {
    transport_.close();
    reader_.reset();
    state_ = State::Closed;
}

void UiView32BridgeLink::transportConnected() {
    // A connect event in any other state belongs to a link already closed or restarted and is
    // ignored.
    if (state_ != State::Connecting)
        return;
    // The bridge greets first, naming its version; the requests follow that.
    state_ = State::AwaitingHello;
}

void UiView32BridgeLink::greeted(std::uint8_t bridgeVersion) {
    state_ = State::Up;
    // The lower of the bridge's version and this side's is used for the rest of the link; for
    // example, 4 and 2 give 2.
    version_ = std::min(bridgeVersion, kBridgeVersion);
    secondsWaited_ = 0;
    secondsSincePing_ = 0;
    transport_.send(bridgeHello(version_));
    transport_.send(bridgeLinkRequest(kMonitorService, kMonitorItem));
    if (automationWanted_)
        transport_.send(bridgeAutomationRequest(objectRecordCreationMembers()));
}

void UiView32BridgeLink::secondTick() {
    switch (state_) {
        case State::Closed:
            return;
        case State::Connecting:
        case State::AwaitingHello:
            // Connecting and awaiting the hello share one counter, zeroed at each start, so the
            // whole setup must finish within kConnectTimeoutSeconds.
            if (++secondsWaited_ >= kConnectTimeoutSeconds)
                drop(kUiView32ConnectionError);
            return;
        case State::Up:
            break;
    }
    // A bridge of the first version has no keep-alive: its silence says nothing.
    if (version_ < kBridgeKeepAliveVersion)
        return;
    // Once Up, secondsWaited_ is zeroed by every message received, so kSilenceSeconds with no
    // message drops the link; pings go out on their own count whatever the traffic.
    if (++secondsWaited_ >= kSilenceSeconds) {
        drop(kUiView32ConnectionError);
        return;
    }
    if (++secondsSincePing_ >= kPingSeconds) {
        secondsSincePing_ = 0;
        transport_.send(bridgePing());
    }
}

void UiView32BridgeLink::transportDataArrived(const std::string& bytes) {
    if (state_ != State::AwaitingHello && state_ != State::Up)
        return;
    reader_.append(bytes);
    // state_ is checked again because handling a message can close the link; any messages still
    // buffered are then discarded with the reset reader_.
    while (state_ == State::AwaitingHello || state_ == State::Up) {
        const auto status = reader_.next(message_);
        if (status == BridgeStreamReader::Status::NeedMore)
            return;
        if (status == BridgeStreamReader::Status::Corrupt) {
            drop(kUiView32ProtocolError);
            return;
        }
        if (state_ == State::Up)
            secondsWaited_ = 0;
        handle(readBridgeEvent(message_));
    }
}

void UiView32BridgeLink::transportError() {
    if (state_ != State::Closed)
        drop(kUiView32ConnectionError);
}

void UiView32BridgeLink::handle(const BridgeEvent& event) {
    using Type = BridgeEvent::Type;
    // During setup, any first message other than a hello counts as a protocol error, and drop
    // shows the setup message box for it.
    if (state_ == State::AwaitingHello) {
        if (event.type == Type::Hello) {
            greeted(event.version);
        } else {
            drop(kUiView32ProtocolError);
        }
        return;
    }
    switch (event.type) {
        case Type::Item:
            // The item text is stored in itemText_ with CR LF line ends before the events see it.
            normaliseLineEnds(event.text, itemText_);
            events_.uiView32TextChanged(itemText_);
            break;
        case Type::Closing:
            closeUIView32Link();
            events_.uiView32IsClosing();
            break;
        case Type::Failure:
            handleFailure(event);
            break;
        case Type::Echo:
            break;
        case Type::Hello:
        case Type::NotProtocol:
            drop(kUiView32ProtocolError);
            break;
    }
}

void UiView32BridgeLink::handleFailure(const BridgeEvent& event) {
    // A refused link or automation request counts as a setup failure and takes the message box;
    // other refused requests only set the status, and default covers withdraw and any other kind.
    switch (event.failedRequest) {
        case bridge_kind::kLink:
        case bridge_kind::kAutomation:
            setupFailed();
            break;
        case bridge_kind::kTransmit:
            events_.setStatus(failureText("UI-View32 could not transmit the object", event.text));
            break;
        default:
            events_.setStatus(failureText("UI-View32 could not withdraw the object", event.text));
            break;
    }
}

void UiView32BridgeLink::setupFailed() {
    if (problemShown_)
        return;
    problemShown_ = true;
    events_.showMessageBox(kUiView32SetupProblem);
}

void UiView32BridgeLink::drop(const char* statusText) {
    // This is read before closing, because closeUIView32Link sets Closed; a drop during setup
    // shows the setup message box in place of the status text.
    const bool settingUp = state_ != State::Up;
    closeUIView32Link();
    if (settingUp) {
        setupFailed();
    } else {
        events_.setStatus(statusText);
    }
}

void UiView32BridgeLink::sendIfConnected(const std::string& message) {
    // Without a greeted connection there is nowhere to send to; like the packet
    // engine's frames, the message is dropped.
    if (state_ == State::Up)
        transport_.send(message);
}

// Makes every line end CR LF: "a\rb\nc\r\n" becomes "a\r\nb\r\nc\r\n", and an existing CR LF pair
// stays one line end.
void normaliseLineEnds(std::string_view text, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            out += "\r\n";
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out.push_back(c);
        }
    }
}

}  // namespace bremora
