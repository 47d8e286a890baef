#include "core/app/main_form.h"

#include "core/config/addon_registration.h"
#include "core/config/comms.h"
#include "core/history/history_recorder.h"
#include "core/history/station_day_keeper.h"
#include "core/links/error_log.h"
#include "core/map/map_chooser.h"
#include "core/map/map_display.h"
#include "core/map/map_folder.h"
#include "core/network/station_check.h"
#include "core/stats/day_file.h"
#include "core/stats/saved_day.h"
#include "core/util/rounding.h"
#include "core/util/wine_registry.h"

namespace bremora {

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
          programFolder_, settings_, rawFrames_, secondTicks_,
          [this](const std::string& text) { view_.setStatus(text); },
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
      webPublisher_(std::make_unique<WebPublisher>(
          programFolder_, settings_, clock, dateTimeTexts_, loadCounter_->minuteStore(),
          [this](const std::string& text) { view_.setLastingStatus(text); },
          [this](bool ok) { liveCounters_.webUploadDone(ok); })),
      history_(std::make_unique<HistoryRecorder>(programFolder_, clock, settings_,
                                                 [this](const std::string& text) {
                                                     view_.setStatus(text);
                                                     appendErrorLog(programFolder_, text);
                                                 })),
      stationDays_(
          std::make_unique<StationDayKeeper>(*history_, *channelStations_, clock, settings_)),
      dayFiles_(programFolder_, clock, settings_, dateTimeTexts_, loadCounter_->minuteStore(),
                report_, *stationDays_, [this](const std::string& text) { view_.setStatus(text); }),
      dayKeeper_(programFolder_) {
    webPublisher_->setChannelStations(channelStations_.get());
}

MainForm::~MainForm() = default;

void MainForm::startUp() {
    const bool firstStart = !settingsFile_.settingsFileExists();
    if (firstStart) {
        const std::string error = settingsFile_.writeDefaultSettings();
        if (!error.empty())
            view_.showMessage(error);
        registerAddOn(readUiView32ProgramFolder(), programFolder_);
    }
    scramble_.fillScrambleTable();
    // Shown where it stays: the link's first status would cover it within a second.
    const std::string error = settingsFile_.readSettings(settings_);
    if (!error.empty())
        view_.showMessage(error);
    view_.setAutoBeaconChecked(settings_.TX_BEACON);

    loadGraphs_.drawDistributionAxes();
    loadGraphs_.drawWindowAxes();
    loadGraphs_.drawDayAxes();
    probeTable_->drawHopAxes();
    history_->open();
    stationDays_->restoreToday();
    restoreSavedDay();

    startUpComms();
    monitorStations_->paintColourButton();
    if (firstStart)
        view_.offerSetup(kFirstStartOffer);
}

void MainForm::unload() {
    saveDayAtStop();
    if (UiView32Link* link = uiView32Source_.link(); settings_.COMMS == "UI-View32" && link) {
        link->withdrawObject("BREMORA");
        link->withdrawObject(settings_.CALLSIGN);
    }
}

void MainForm::startUpComms() {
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
void MainForm::timer2Tick() {
    closeMissedDay(clock_.now());
    if (loadCounter_->timer2Tick()) {
        saveDay();
        channelStations_->minuteClosed(clock_.now());
    }
    for (PacketSource* source : sources_)
        source->secondTick();
}

void MainForm::restoreSavedDay() {
    SavedDayFound found = dayKeeper_.find(clock_.now());
    switch (found.kind) {
        case SavedDayFound::Kind::SameDay:
            loadCounter_->restoreDay(found.day->store, found.day->windowMinutes,
                                     found.day->windowPackets, found.day->windowBars);
            loadCounter_->restoreMinuteInProgress(found.day->inProgress);
            history_->catchUpDay(loadCounter_->minuteStore(), found.day->day);
            // The journal folded into a new whole file, which the next minutes continue.
            if (const std::string error =
                    dayKeeper_.saveWhole(loadCounter_->storeDay(), dayState());
                !error.empty())
                view_.setStatus(error);
            break;
        case SavedDayFound::Kind::SetAside:
            view_.setStatus(found.message);
            view_.showMessage(found.message);
            break;
        case SavedDayFound::Kind::EarlierDay:
            // That day is over and is not carried on; when the program was not running at
            // its end, its report is written now.
            dayFiles_.writeMissedDay(found.day->store, found.day->day);
            history_->catchUpDay(found.day->store, found.day->day);
            break;
        case SavedDayFound::Kind::None:
            break;
    }
}

DayState MainForm::dayState() const {
    return {loadCounter_->minuteStore(), loadCounter_->windowMinutes(),
            loadCounter_->windowPackets(), loadCounter_->windowBars()};
}

void MainForm::closeMissedDay(const DateTime& now) {
    const std::optional<DateTime> day = loadCounter_->closeMissedDay(now);
    if (!day)
        return;
    saveDay();
    // The stations of the day that ended go with it, as at its 23:59.
    channelStations_->minuteClosed({day->year, day->month, day->day, 23, 59, 59});
}

void MainForm::saveDay() {
    const std::string error = dayKeeper_.saveMinute(loadCounter_->storeDay(), dayState(),
                                                    loadCounter_->lastStoredMinute());
    if (!error.empty())
        view_.setStatus(error);
}

void MainForm::saveDayAtStop() {
    stationDays_->keepNow();
    const DateTime day = loadCounter_->storeDay();
    // After the day end the minute being counted belongs to the next day's store, which
    // starts at its first roll-over.
    const MinuteInProgress minute = loadCounter_->minuteInProgress();
    const bool sameDay = day.day == clock_.now().day;
    const std::string error = dayKeeper_.saveWhole(day, dayState(), sameDay ? &minute : nullptr);
    if (!error.empty())
        view_.setStatus(error);
}

void MainForm::timer3Tick() {
    if (settings_.AUTO_SYSTRAY == "TRUE")
        view_.minimiseWindow();
}

void MainForm::timer1MinuteTick() {
    beacons_->timer1MinuteTick();
}

void MainForm::timer15MinuteTick() {
    webPublisher_->timer15MinuteTick();
}

void MainForm::reaperTimerTick() {
    probeTable_->reaperTimerTick();
}

void MainForm::autoBeaconClick() {
    const std::string error = clickAutoBeacon(settingsFile_, settings_);
    if (!error.empty())
        view_.setStatus(error);
    view_.setAutoBeaconChecked(settings_.TX_BEACON);
}

std::string MainForm::changeConfig(const std::string& key, const std::string& value, bool upCase) {
    return changeConfigs({{key, value, upCase}});
}

std::string MainForm::changeConfigs(const std::vector<SettingChange>& changes) {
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

void MainForm::mapDisplayClick() {
    if (mapWindows_ == nullptr)
        return;
    mapWindows_->closeMapWindows();
    const std::filesystem::path folder = mapFolderOnThisSystem(settings_.mapDir);
    if (settings_.LAST_ROUTE_MAP == "<NONE>") {
        mapWindows_->openChooser(folder, kRouteWindow);
        return;
    }
    const std::filesystem::path map = mapPathOnThisSystem(settings_.LAST_ROUTE_MAP);
    mapWindows_->showMapWindow(map, [this, map, folder](bool loaded) {
        if (loaded) {
            loadMapInformation(map, kRouteWindow);
            displayValuesOnMap();
            return;
        }
        // The remembered map is gone: say so and let another be chosen.
        mapWindows_->showMapMessage(std::string(kProblemLoadingMapInformation) + ": " +
                                    map.string());
        mapWindows_->openChooser(folder, kRouteWindow);
    });
}

void MainForm::openAMapClick() {
    if (mapWindows_ != nullptr)
        mapWindows_->openChooser(mapFolderOnThisSystem(settings_.mapDir), kRouteWindow);
}

void MainForm::loadMapInformation(const std::filesystem::path& path, const std::string& window) {
    const auto information = readCalibrationFile(path);
    if (!information || window != kRouteWindow || mapWindows_ == nullptr)
        return;
    if (MapDisplay* map = mapWindows_->mapDisplay())
        map->showMapInformation(*information);
}

void MainForm::displayValuesOnMap() {
    MapDisplay* map = mapWindows_ == nullptr ? nullptr : mapWindows_->mapDisplay();
    if (map == nullptr)
        return;
    map->repaint();
    const Rgb colour = monitorStations_->getColour();
    for (const MonitorStation& station : monitorStations_->stations()) {
        map->printText(station.latitude, station.longitude,
                       std::to_string(station.tenMinutePackets), colour);
    }
}

void MainForm::openChosenMap(const std::filesystem::path& path, const MapInformation& information,
                             std::function<void(bool loaded)> done) {
    if (mapWindows_ == nullptr) {
        done(false);
        return;
    }
    mapWindows_->showMapWindow(path, [this, path, information, done](bool loaded) {
        if (loaded) {
            changeConfig("LAST_ROUTE_MAP=", path.string(), false);
            setLAST_ROUTE_MAP(settings_, path.string());
            if (MapDisplay* map = mapWindows_->mapDisplay())
                map->showChosenMap(information);
            displayValuesOnMap();
        }
        done(loaded);
    });
}

void MainForm::generateReportClick() {
    report_.buildReport(loadCounter_->minuteStore(), clock_.now(), dateTimeTexts_.forWindows());
    view_.showReport(report_.lines());
}

void MainForm::updateWebpageClick() {
    webPublisher_->updateWebPageClick();
}

void MainForm::setWebUploader(WebUploader* uploader) {
    webPublisher_->setUploader(uploader);
}

void MainForm::loadObjectHeard(const std::string& callsign, const std::string& info) {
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
    liveCounters_.frameHeard();
    heardFrame_ = onMonitoredPort ? frame : HeardFrame{};
}

void MainForm::countPacket(std::string_view callsign, double airtimeSeconds) {
    const DateTime now = clock_.now();
    closeMissedDay(now);
    const AirtimeClass heard =
        channelStations_->frameHeard(heardFrame_, airtimeSeconds, toSeconds(now));
    loadCounter_->countPacket(callsign, airtimeSeconds, heard);
    liveCounters_.packetCounted(airtimeSeconds, heard);
}

void MainForm::fillHopFigures(MinuteSlot& slot) {
    const HopSummary& summary = probeTable_->hopSummary();
    for (std::size_t bucket = 0; bucket < summary.size(); ++bucket) {
        slot.hopReliability[bucket] = saturateInt16(roundHalfEven(summary[bucket].average));
        slot.setHopStationText(bucket, summary[bucket].stationText);
    }
}

void MainForm::minuteStored(const MinuteSlot& slot, const DateTime& now) {
    history_->minuteStored(slot, now);
    stationDays_->minuteStored(now);
}

void MainForm::sendLoadObject(const std::string& comment) {
    beacons_->sendLoadObject(comment);
}

void MainForm::writeDailyReport(const MinuteStore& store) {
    dayFiles_.writeDayEnd(store, loadCounter_->storeDay());
}

void MainForm::sendKissUiFrame(const std::string& source, const std::string& destination,
                               const std::string& path, const std::string& info,
                               std::int16_t port) {
    kiss_.sendUiFrame(source, destination, path, info, port);
}

void MainForm::sendUIViewObject(const std::string& objectName, const std::string& comment) {
    if (UiView32Link* link = uiView32Source_.link())
        link->sendUIViewObject(objectName, comment);
}

void MainForm::setStatus(const std::string& text) {
    view_.setStatus(text);
}

}  // namespace bremora
