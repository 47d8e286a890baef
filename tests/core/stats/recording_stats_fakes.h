#pragma once
// Recording stand-ins for the main window's lamp and the roll-over's outside calls.
#include <string>
#include <vector>

#include "core/stats/load_stats_view.h"
#include "core/stats/minute_roll_hooks.h"

namespace bremora::testing {

class RecordingLoadStatsView : public LoadStatsView {
  public:
    void setRxLamp(bool lit) override { lampStates.push_back(lit); }
    void setLampTimerRunning(bool running) override { timerStates.push_back(running); }

    std::vector<bool> lampStates;
    std::vector<bool> timerStates;
};

class RecordingMinuteRollHooks : public MinuteRollHooks {
  public:
    void fillHopFigures(MinuteSlot& slot) override {
        ++hopFills;
        slot.hopReliability.fill(hopReliability);
        for (std::size_t bucket = 0; bucket < kHopBuckets; ++bucket)
            slot.setHopStationText(bucket, hopStations);
    }
    void sendLoadObject(const std::string& comment) override { comments.push_back(comment); }
    void writeDailyReport(const MinuteStore& store) override { reports.push_back(store); }

    std::int16_t hopReliability = 0;
    std::string hopStations;
    int hopFills = 0;
    std::vector<std::string> comments;
    std::vector<MinuteStore> reports;  // copies of the store as each report saw it
};

}  // namespace bremora::testing
