#pragma once
// The main window's state and behaviour: start-up, the packet source, the road of
// every monitored packet, the timers' work and the menu commands. It tells a
// MainView what to show and owns every subsystem of the running program.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/app/day_records.h"
#include "core/app/main_view.h"
#include "core/app/map_actions.h"
#include "core/app/reports.h"
#include "core/channel/channel_stations.h"
#include "core/config/password_scramble.h"
#include "core/config/settings.h"
#include "core/config/settings_editor.h"
#include "core/config/settings_file.h"
#include "core/links/agw_link.h"
#include "core/links/agw_transport.h"
#include "core/links/kiss_link.h"
#include "core/links/packet_source.h"
#include "core/links/raw_frame_receiver.h"
#include "core/links/ui_view32_link.h"
#include "core/links/uiview32_source.h"
#include "core/network/beacon_link.h"
#include "core/network/beacons.h"
#include "core/network/monitor_stations.h"
#include "core/probe/probe_table.h"
#include "core/stats/load_counter.h"
#include "core/stats/load_graphs.h"
#include "core/stats/minute_roll_hooks.h"
#include "core/status/live_counters.h"
#include "core/util/clock.h"

namespace bremora {

class HistoryRecorder;
class StationDayKeeper;

class MainForm : public SettingsEditor,
                 private PacketTargets,
                 private MinuteRollHooks,
                 private BeaconLink {
  public:
    MainForm(std::filesystem::path programFolder, const Clock& clock, MainView& view,
             AgwTransport& agw, UiView32Link* uiView32 = nullptr);
    ~MainForm() override;
    MainForm(const MainForm&) = delete;
    MainForm& operator=(const MainForm&) = delete;

    // Start-up up to opening the packet source and painting the colour button; the
    // window shows itself and adds the tray icon afterwards.
    void startUp();
    // Closing the main window (not "E&xit").
    void unload();
    // Every orderly stop: the day, the minute being counted included, goes to disk.
    void saveDayAtStop();

    // Starts every packet source; the one COMMS names opens its link.
    void startUpComms() override;
    // One AGW frame to the engine, as the AGW link builds it.
    void sendAgwFrame(const std::string& callFrom, const std::string& callTo,
                      const std::string& data, char kind, std::int16_t port,
                      const std::string& viaList);

    // The packet sources; the window system lends them their transports and reports
    // their events.
    AgwLink& agwLink() { return agwLink_; }
    KissLink& kissLink() { return kiss_; }
    UiView32Source& uiView32Source() { return uiView32Source_; }

    // When the one-second tick is next needed; the window system's timer follows it.
    SecondTicks& secondTicks() { return secondTicks_; }

    // Timers.
    void timer1Tick();
    void timer2Tick();
    void timer3Tick();
    void timer1MinuteTick();
    void timer15MinuteTick();
    void reaperTimerTick();

    // Menu items and buttons.
    void autoBeaconClick();
    void testBeaconClick();
    void colourButtonClick();
    // "&Generate Report", "&Update Webpage", the day's files and their date forms.
    Reports& reports() { return reports_; }
    // The map commands; the window system lends them its map windows.
    MapActions& maps() { return maps_; }

    // MAPS_DIR when the settings file names none (defaultMapsDir); set before startUp.
    void setMapsDirDefault(std::string folder) {
        settingsFile_.setMapsDirDefault(std::move(folder));
    }

    // SettingsEditor: how the Setup window and the PHGR calculator save settings.
    const Settings& settings() const override { return settings_; }
    std::string changeConfig(const std::string& key, const std::string& value,
                             bool upCase) override;
    std::string changeConfigs(const std::vector<SettingChange>& changes) override;
    std::string encrypt(std::string_view clear) const override;
    void setStatus(const std::string& text) override;
    // Told after settings were saved, for a part of the window system that follows one.
    void setSettingsChanged(std::function<void()> changed) {
        settingsChanged_ = std::move(changed);
    }

    const LoadCounter& loadCounter() const { return *loadCounter_; }
    const MonitorStations& monitorStations() const { return *monitorStations_; }
    const ProbeTable& probeTable() const { return *probeTable_; }
    const ChannelStations& channelStations() const { return *channelStations_; }
    HistoryRecorder& history() { return *history_; }
    StationDayKeeper& stationDays() { return *stationDays_; }
    const LiveCounters& liveCounters() const { return liveCounters_; }

  private:
    // Ends a day whose 23:59 roll-over never came, before anything of the new day counts.
    void closeMissedDay(const DateTime& now);

    // PacketTargets
    void loadObjectHeard(std::string_view callsign, std::string_view info) override;
    bool debugChecked() const override;
    void showDebugRawPacket(const std::string& text) override;
    void probeReceived(const std::string& callsign, std::int16_t hops,
                       const PhgValues& values) override;
    void frameDecoded(const HeardFrame& frame, bool onMonitoredPort) override;
    void countPacket(std::string_view callsign, double airtimeSeconds) override;

    // MinuteRollHooks
    void fillHopFigures(MinuteSlot& slot) override;
    void minuteStored(const MinuteSlot& slot, const DateTime& now) override;
    void sendLoadObject(const std::string& comment) override;
    void writeDailyReport(const MinuteStore& store) override;

    // BeaconLink
    void sendUiFrame(const std::string& source, const std::string& destination,
                     const std::string& path, const std::string& info, std::int16_t port) override;
    void sendUIViewObject(const std::string& objectName, const std::string& comment) override;

    std::filesystem::path programFolder_;
    const Clock& clock_;
    MainView& view_;

    PasswordScramble scramble_;
    SettingsFile settingsFile_;
    Settings settings_;
    SecondTicks secondTicks_;
    std::function<void()> settingsChanged_;

    RawFrameReceiver rawFrames_;
    AgwLink agwLink_;
    KissLink kiss_;
    UiView32Source uiView32Source_;
    // Every packet source, started and ticked in this order.
    std::array<PacketSource*, 3> sources_;
    LoadGraphs loadGraphs_;
    std::unique_ptr<LoadCounter> loadCounter_;
    std::unique_ptr<Beacons> beacons_;
    std::unique_ptr<MonitorStations> monitorStations_;
    std::unique_ptr<ProbeTable> probeTable_;
    std::unique_ptr<ChannelStations> channelStations_;
    // The frame being handed on, from its decoding until it is counted: the source's own,
    // read where it is rather than copied. None off the monitored port.
    const HeardFrame* heardFrame_ = nullptr;

    std::unique_ptr<HistoryRecorder> history_;
    std::unique_ptr<StationDayKeeper> stationDays_;
    Reports reports_;
    DayRecords days_;
    MapActions maps_;
    LiveCounters liveCounters_;
};

}  // namespace bremora
