/*
 * Stands in for the beacon link, recording each UI frame, UI-View object and status in order so
 * tests can check what Beacons sent. Frames pass through agwUnproto first, so the recorded kind
 * and via list are what the AGW link would use. A path that agwUnproto refuses becomes a status
 * instead of a frame.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/links/agw_unproto.h"
#include "core/network/beacon_link.h"

namespace bremora::testing {

struct AgwFrameCall {
    std::string callFrom;
    std::string callTo;
    std::string data;
    char kind = 0;
    std::int16_t port = 0;
    std::string viaList;
};

struct UIViewObjectCall {
    std::string objectName;
    std::string comment;
};

class RecordingBeaconLink : public BeaconLink {
  public:
    // The frame as the AGW link hands it to the engine.
    void sendUiFrame(const std::string& source, const std::string& destination,
                     const std::string& path, const std::string& info, std::int16_t port) override {
        const AgwUnproto unproto = agwUnproto(path);
        // Because refused paths land among the statuses, Beacons tests see UNPROTO errors there.
        if (!unproto.error.empty())
            statuses.push_back(unproto.error);
        else
            frames.push_back({source, destination, info, unproto.kind, port, unproto.viaList});
    }
    void sendUIViewObject(const std::string& objectName, const std::string& comment) override {
        objects.push_back({objectName, comment});
    }
    void setStatus(const std::string& text) override { statuses.push_back(text); }

    std::vector<AgwFrameCall> frames;
    std::vector<UIViewObjectCall> objects;
    std::vector<std::string> statuses;
};

}  // namespace bremora::testing
