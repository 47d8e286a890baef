/*
 * Feeds UI-View32's monitor texts into the packet pipeline while COMMS selects UI-View32.
 * startUpComms opens both links or closes them according to that setting. textChanged decodes each
 * text, shows any status the decoder reports, and passes a decoded frame to the targets and then
 * to handOnPacket together with its airtime.
 */
#include "core/links/uiview32_source.h"

#include "core/config/comms.h"
#include "core/decode/packet_airtime.h"
#include "core/stats/airtime.h"

namespace bremora {

UiView32Source::UiView32Source(const Settings& settings, UiView32Link* link, PacketTargets& targets,
                               SetStatus setStatus)
    : settings_(settings), link_(link), targets_(targets), setStatus_(std::move(setStatus)) {}

void UiView32Source::startUpComms() {
    if (settings_.COMMS == kCommsUiView32) {
        // Without links the status line is the only sign that this source cannot work.
        if (link_ == nullptr) {
            setStatus_("UI-View32 link is not available on this system");
        } else {
            link_->startUIView32Link();
            link_->startUIView32ActiveX();
        }
    } else if (link_ != nullptr) {
        link_->closeUIView32Link();
    }
}

bool UiView32Source::inUse() const {
    return settings_.COMMS == kCommsUiView32;
}

void UiView32Source::textChanged(const std::string& linkText) {
    const auto result = decoder_.decodeRXUIDDE(linkText);
    if (result.showStatus)
        setStatus_(result.statusText);
    // A text that yields no packet ends here, after any status it produced.
    if (!result.packet)
        return;
    const HeardFrame frame = uiddeFrameText(*result.packet);
    // Whether the frame's header matches the monitored port setting; the targets and the hand-on
    // both take this.
    const bool onPort = uiddeOnMonitoredPort(result.packet->header, settings_.MON_ON_PORT);
    targets_.frameDecoded(frame, onPort);
    // Only counted packets need their airtime.
    const double airtime = onPort ? frameAirtimeSeconds(frame, settings_.CHANNEL_BAUD) : 0.0;
    handOnPacket(frame, onPort, targets_, airtime);
}

}  // namespace bremora
