#pragma once
#include <cstdint>
#include <string>
#include <vector>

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

struct KissUiFrameCall {
    std::string source;
    std::string destination;
    std::string path;
    std::string info;
    std::int16_t port = 0;
};

struct UIViewObjectCall {
    std::string objectName;
    std::string comment;
};

class RecordingBeaconLink : public BeaconLink {
  public:
    void sendAgwFrame(const std::string& callFrom, const std::string& callTo,
                      const std::string& data, char kind, std::int16_t port,
                      const std::string& viaList) override {
        frames.push_back({callFrom, callTo, data, kind, port, viaList});
    }
    void sendKissUiFrame(const std::string& source, const std::string& destination,
                         const std::string& path, const std::string& info,
                         std::int16_t port) override {
        kissFrames.push_back({source, destination, path, info, port});
    }
    void sendUIViewObject(const std::string& objectName, const std::string& comment) override {
        objects.push_back({objectName, comment});
    }
    void setStatus(const std::string& text) override { statuses.push_back(text); }

    std::vector<AgwFrameCall> frames;
    std::vector<KissUiFrameCall> kissFrames;
    std::vector<UIViewObjectCall> objects;
    std::vector<std::string> statuses;
};

}  // namespace bremora::testing
