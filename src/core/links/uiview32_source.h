#pragma once
// UI-View32 as a packet source (COMMS "UI-View32"): its monitor link's texts are read by
// the UI-View32 decoder and handed on; the links themselves are the window system's
// (UiView32Link), and the main form works without them.
#include <functional>
#include <string>

#include "core/config/settings.h"
#include "core/decode/uidde_decoder.h"
#include "core/links/packet_source.h"
#include "core/links/ui_view32_link.h"
#include "core/road/packet_hand_on.h"

namespace bremora {

class UiView32Source : public PacketSource {
  public:
    using SetStatus = std::function<void(const std::string&)>;

    UiView32Source(const Settings& settings, UiView32Link* link, PacketTargets& targets,
                   SetStatus setStatus);

    // PacketSource: opens both links for COMMS "UI-View32" and closes them otherwise, as
    // packets from two sources would be counted twice. The links watch themselves.
    void startUpComms() override;
    void secondTick() override {}
    bool inUse() const override;
    // UI-View32 transmits only the objects it is given to place (the beacons send it
    // those instead); a frame is not sent.
    void sendUiFrame(const std::string&, const std::string&, const std::string&, const std::string&,
                     std::int16_t) override {}

    // A new text of the monitor link.
    void textChanged(const std::string& linkText);

    // The links, for the own objects; none on a system without them.
    UiView32Link* link() const { return link_; }

  private:
    const Settings& settings_;
    UiView32Link* link_;
    PacketTargets& targets_;
    SetStatus setStatus_;
    UiDdeDecoder decoder_;
};

}  // namespace bremora
