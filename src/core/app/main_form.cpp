/*
 * Builds and runs the main form. The constructor wires each subsystem to the view and to the form
 * itself, which serves as their PacketTargets, MinuteRollHooks and BeaconLink. startUp reads or
 * creates the settings, draws the graph axes, restores the saved day and then starts the packet
 * sources. A packet travels from a source through frameDecoded, which keeps the frame only if it
 * came from the monitored port, to countPacket, which hands it to the channel stations, the load
 * counter and the live counters. The timer and menu handlers each forward to one subsystem.
 */
#include "core/app/main_form.h"

#include "core/config/addon_registration.h"
#include "core/config/comms.h"
#include "core/history/history_recorder.h"
#include "core/history/station_day_keeper.h"
#include "core/links/error_log.h"
#include "core/network/station_check.h"
#include "core/util/wine_registry.h"

namespace bremora {

// Members are built in the header's declaration order, not this list's. Several get references to
// members declared before them (settings_, rawFrames_, secondTicks_, *loadCounter_, *history_,
// *stationDays_), so reordering the declarations would hand them unbuilt objects. settings_ is
// lent here while still empty; startUp fills it.
MainForm::MainForm(std::filesystem::path programFolder, const Clock& clock, MainView& view,
                   AgwTransport& agw, UiView32Link* uiView32)
    : programFolder_(std::move(programFolder)),
      clock_(clock),
      view_(view),
      settingsFile_(programFolder_, scramble_),
      rawFrames_(programFolder_, settings_, clock, static_cast<PacketTargets&>(*this)),
      agwLink_(
          programFolder_, settings_, agw, rawFrames_, static_cast<PacketTargets&>(*this),
          secondTicks_, [this](const std::string& text) { view_.setStatus(text); },
          [this](std::string_view data, const std::string& text) {
              view_.showEnginePorts(data, text);
          },
          [this](bool up) { liveCounters_.linkChanged(up); }),
      kiss_(
          programFolder_, settings_, clock, rawFrames_, secondTicks_,
          [this](const std::string& text) { view_.setStatus(text); },
          [this](const FrameStatusText& frame) { view_.setFrameStatus(frame); },
          [this](bool up) { liveCounters_.linkChanged(up); }),
      uiView32Source_(settings_, uiView32, static_cast<PacketTargets&>(*this),
                      [this](const std::string& text) { view_.setStatus(text); }),
      sources_{&agwLink_, &uiView32Source_, &kiss_},
      loadGraphs_(view.dayGraph(), view.windowGraph(), view.distributionGraph(), settings_),
      loadCounter_(std::make_unique<LoadCounter>(
          clock, settings_, loadGraphs_, view, static_cast<MinuteRollHooks&>(*this), secondTicks_)),
      beacons_(std::make_unique<Beacons>(settings_, clock, static_cast<BeaconLink&>(*this))),
      monitorStations_(std::make_unique<MonitorStations>(view)),
      probeTable_(std::make_unique<ProbeTable>(clock, view.hopGraph(), view)),
      channelStations_(std::make_unique<ChannelStations>()),
      history_(std::make_unique<HistoryRecorder>(programFolder_, clock, settings_,
                                                 [this](const std::string& text) {
                                                     // A history failure goes both to the status line and
                                                     // to the error log in the program folder.
                                                     view_.setStatus(text);
                                                     appendErrorLog(programFolder_, text);
                                                 })),
      stationDays_(
          std::make_unique<StationDayKeeper>(*history_, *channelStations_, clock, settings_)),
      reports_(programFolder_, clock, settings_, loadCounter_->minuteStore(), *stationDays_,
               *channelStations_, view, [this](bool ok) { liveCounters_.webUploadDone(ok); }),
      days_(programFolder_, clock,
            {*loadCounter_, *history_, *stationDays_, *channelStations_, *probeTable_,
             reports_.dayFiles()},
            view),
      maps_(settings_, *this, *monitorStations_) {}

MainForm::~MainForm() = default;

void MainForm::startUp() {
    // Judged before the defaults are written, so firstStart stays true for the setup offer at the
    // end.
    const bool firstStart = !settingsFile_.settingsFileExists();
    if (firstStart) {
        const std::string error = settingsFile_.writeDefaultSettings();
        if (!error.empty())
            view_.showMessage(error);
        registerAddOn(readUiView32ProgramFolder(), programFolder_);
    }
    // settingsFile_ was built with scramble_, so the table is filled before readSettings, the
    // first read of the file here.
    scramble_.fillScrambleTable();
    // Shown where it stays: the link's first status would cover it within a second.
    const std::string error = settingsFile_.readSettings(settings_);
    if (!error.empty())
        view_.showMessage(error);
    // The checkbox shows TX_BEACON as it was just read.
    view_.setAutoBeaconChecked(settings_.TX_BEACON);

    // The axes are drawn before the saved day is restored and before any source starts.
    loadGraphs_.drawDistributionAxes();
    loadGraphs_.drawWindowAxes();
    loadGraphs_.drawDayAxes();
    probeTable_->drawHopAxes();
    history_->open();
    stationDays_->restoreToday();
    days_.restoreSavedDay();

    // Sources start only after the settings are read and the day is restored, because they read
    // settings_ and count into the restored stores.
    startUpComms();
    monitorStations_->paintColourButton();
    // On a first start only, the offer comes after everything else is running.
    if (firstStart)
        view_.offerSetup(kFirstStartOffer);
}

// The day is saved first. Then, if COMMS is "UI-View32" and a link exists, both objects are
// withdrawn: BREMORA and the station's callsign.
void MainForm::unload() {
    saveDayAtStop();
    if (UiView32Link* link = uiView32Source_.link(); settings_.COMMS == "UI-View32" && link) {
        link->withdrawObject("BREMORA");
        link->withdrawObject(settings_.CALLSIGN);
    }
}

void MainForm::startUpComms() {
    // The live counters are set to down before any source starts. A source that opens its link
    // reports it up through the linkChanged callbacks given in the constructor.
    liveCounters_.linkDown();
    for (PacketSource* source : sources_)
        source->startUpComms();
}

void MainForm::sendAgwFrame(const std::string& callFrom, const std::string& callTo,
                            const std::string& data, char kind, std::int16_t port,
                            const std::string& viaList) {
    agwLink_.sendFrame(callFrom, callTo, data, kind, port, viaList);
}

void MainForm::timer1Tick() {
    loadCounter_->lampTimerTick();
}
// The one-second tick.
void MainForm::timer2Tick() {
    // Runs before the load counter's tick, so a day whose 23:59 roll-over was missed is closed
    // before the new minute is stored.
    closeMissedDay(clock_.now());
    if (loadCounter_->timer2Tick()) {
        days_.minuteRolled();
    }
    // Sources tick in sources_ order: AGW, UI-View32, KISS.
    for (PacketSource* source : sources_)
        source->secondTick();
}

void MainForm::closeMissedDay(const DateTime& now) {
    days_.closeMissedDay(now);
}

void MainForm::saveDayAtStop() {
    days_.saveDayAtStop();
}

void MainForm::timer3Tick() {
    // An exact, case-sensitive match: "true" does not minimise.
    if (settings_.AUTO_SYSTRAY == "TRUE")
        view_.minimiseWindow();
}

void MainForm::timer1MinuteTick() {
    beacons_->timer1MinuteTick();
}

void MainForm::timer15MinuteTick() {
    reports_.timer15MinuteTick();
}

void MainForm::reaperTimerTick() {
    probeTable_->reaperTimerTick();
}

void MainForm::autoBeaconClick() {
    // The checkbox is then set from settings_ even on an error, so it shows the stored value
    // rather than the click.
    const std::string error = clickAutoBeacon(settingsFile_, settings_);
    if (!error.empty())
        view_.setStatus(error);
    view_.setAutoBeaconChecked(settings_.TX_BEACON);
}

std::string MainForm::changeConfig(const std::string& key, const std::string& value, bool upCase) {
    // A single change is wrapped as a one-element list, so it shares the error reporting and the
    // settingsChanged_ call.
    return changeConfigs({{key, value, upCase}});
}

std::string MainForm::changeConfigs(const std::vector<SettingChange>& changes) {
    // On failure the error is shown and returned, and settingsChanged_ is not called. On success
    // the callback runs only if one is set.
    const std::string error = settingsFile_.changeConfigs(changes, settings_);
    if (!error.empty())
        view_.setStatus(error);
    else if (settingsChanged_)
        settingsChanged_();
    return error;
}

std::string MainForm::encrypt(std::string_view clear) const {
    return scramble_.encrypt(clear);
}

void MainForm::testBeaconClick() {
    beacons_->test1Click();
}

void MainForm::colourButtonClick() {
    monitorStations_->command2Click();
}

void MainForm::loadObjectHeard(std::string_view callsign, std::string_view info) {
    monitorStations_->loadObjectHeard(callsign, info);
}

bool MainForm::debugChecked() const {
    return view_.debugChecked();
}

void MainForm::showDebugRawPacket(const std::string& text) {
    view_.showDebugRawPacket(text);
}

void MainForm::probeReceived(const std::string& callsign, std::int16_t hops,
                             const PhgValues& values) {
    probeTable_->probeReceived(callsign, hops, values);
}

void MainForm::frameDecoded(const HeardFrame& frame, bool onMonitoredPort) {
    // Every decoded frame counts as heard. Only a frame from the monitored port is kept for
    // countPacket, and it is read in place, so it is only good while the source still holds it.
    liveCounters_.frameHeard();
    heardFrame_ = onMonitoredPort ? &frame : nullptr;
}

void MainForm::countPacket(std::string_view callsign, double airtimeSeconds) {
    const DateTime now = clock_.now();
    // The missed day is closed before this packet is counted, so the packet lands in the new day.
    closeMissedDay(now);
    // A count with no frame decoded before it has no sender's row to go to.
    static constexpr HeardFrame kNoFrame{};
    // After frameDecoded(frame, false), heardFrame_ is null, so the channel stations get a default
    // HeardFrame and the count has no sender row.
    const HeardFrame& frame = heardFrame_ != nullptr ? *heardFrame_ : kNoFrame;
    // Counted once: a later count without a frame of its own must not read this one.
    heardFrame_ = nullptr;
    // The airtime class from the channel stations goes to both counters, so they file the packet
    // alike.
    const AirtimeClass heard = channelStations_->frameHeard(frame, airtimeSeconds, toSeconds(now));
    loadCounter_->countPacket(callsign, airtimeSeconds, heard);
    liveCounters_.packetCounted(airtimeSeconds, heard);
}

void MainForm::fillHopFigures(MinuteSlot& slot) {
    days_.fillHopFigures(slot);
}

void MainForm::minuteStored(const MinuteSlot& slot, const DateTime& now) {
    days_.minuteStored(slot, now);
}

void MainForm::sendLoadObject(const std::string& comment) {
    beacons_->sendLoadObject(comment);
}

void MainForm::writeDailyReport(const MinuteStore& store) {
    days_.writeDailyReport(store);
}

void MainForm::sendUiFrame(const std::string& source, const std::string& destination,
                           const std::string& path, const std::string& info, std::int16_t port) {
    // Each source reporting inUse gets the frame. If none is in use, nothing is sent.
    for (PacketSource* packetSource : sources_)
        if (packetSource->inUse())
            packetSource->sendUiFrame(source, destination, path, info, port);
}

void MainForm::sendUIViewObject(const std::string& objectName, const std::string& comment) {
    // Without a UI-View32 link, the object is dropped without notice.
    if (UiView32Link* link = uiView32Source_.link())
        link->sendUIViewObject(objectName, comment);
}

void MainForm::setStatus(const std::string& text) {
    view_.setStatus(text);
}

}  // namespace bremora
