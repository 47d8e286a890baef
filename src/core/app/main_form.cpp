#include "core/app/main_form.h"

#include <exception>

#include "core/config/addon_registration.h"
#include "core/config/comms.h"
#include "core/decode/agw_decoder.h"
#include "core/decode/packet_airtime.h"
#include "core/history/history_recorder.h"
#include "core/history/station_day_keeper.h"
#include "core/links/agw_frame.h"
#include "core/links/agw_receive.h"
#include "core/links/error_log.h"
#include "core/network/station_check.h"
#include "core/util/host_address.h"
#include "core/util/wine_registry.h"

namespace bremora {

namespace {
constexpr const char* kConnectionError = "Connection error AGW";
}

MainForm::MainForm(std::filesystem::path programFolder, const Clock& clock, MainView& view,
                   AgwTransport& agw, UiView32Link* uiView32)
    : programFolder_(std::move(programFolder)),
      clock_(clock),
      view_(view),
      agw_(agw),
      uiView32_(uiView32),
      settingsFile_(programFolder_, scramble_),
      agwWatch_(secondTicks_),
      rawFrames_(programFolder_, settings_, clock, static_cast<PacketTargets&>(*this)),
      kiss_(
          programFolder_, settings_, rawFrames_, secondTicks_,
          [this](const std::string& text) { view_.setStatus(text); },
          [this](bool up) { liveCounters_.linkChanged(up); }),
      loadGraphs_(view.dayGraph(), view.windowGraph(), view.distributionGraph(), settings_),
      loadCounter_(std::make_unique<LoadCounter>(
          clock, settings_, loadGraphs_, view, static_cast<MinuteRollHooks&>(*this), secondTicks_)),
      beacons_(std::make_unique<Beacons>(settings_, clock, static_cast<BeaconLink&>(*this))),
      monitorStations_(std::make_unique<MonitorStations>(view)),
      probeTable_(std::make_unique<ProbeTable>(clock, view.hopGraph(), view)),
      channelStations_(std::make_unique<ChannelStations>()),
      history_(std::make_unique<HistoryRecorder>(programFolder_, clock, settings_,
                                                 [this](const std::string& text) {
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
    days_.restoreSavedDay();

    startUpComms();
    monitorStations_->paintColourButton();
    if (firstStart)
        view_.offerSetup(kFirstStartOffer);
}

void MainForm::unload() {
    saveDayAtStop();
    if (settings_.COMMS == "UI-View32" && uiView32_ != nullptr) {
        uiView32_->withdrawObject("BREMORA");
        uiView32_->withdrawObject(settings_.CALLSIGN);
    }
}

void MainForm::startUpComms() {
    agw_.close();
    agwReader_.reset();
    agwWatch_.stop();
    liveCounters_.linkDown();
    if (settings_.COMMS == "UI-View32") {
        if (uiView32_ == nullptr) {
            view_.setStatus("UI-View32 link is not available on this system");
        } else {
            uiView32_->startUIView32Link();
            uiView32_->startUIView32ActiveX();
        }
    } else if (uiView32_ != nullptr) {
        // Packets from two sources would be counted twice.
        uiView32_->closeUIView32Link();
    }
    if (settings_.COMMS == "AGW")
        startAgwLink();
    kiss_.startUpComms();
}

void MainForm::startAgwLink() {
    const auto port = parseTcpPort(settings_.AGW_WINSOCK_PORT);
    if (!port) {
        view_.setStatus(std::string(kConnectionError) +
                        ": AGW_WINSOCK_PORT must be a port from 1 to 65535");
        return;
    }
    const std::string host = normaliseHostAddress(settings_.AGW_WINSOCK_IP);
    agwAddress_ = host + ":" + std::to_string(*port);
    view_.setStatus("Connecting to " + agwAddress_);
    agwWatch_.connecting();
    agwRawPairing_.reset();
    agw_.connectTo(host, static_cast<std::uint16_t>(*port));
}

void MainForm::sendAgwFrame(const std::string& callFrom, const std::string& callTo,
                            const std::string& data, char kind, std::int16_t port,
                            const std::string& viaList) {
    const AgwFrameBuild frame = buildAgwFrame(callFrom, callTo, data, kind, port, viaList);
    if (!frame.error.empty()) {
        view_.setStatus(frame.error);
        return;
    }
    // Without a connection the frame has nowhere to go; it is dropped.
    if (agw_.isConnected())
        agw_.send(frame.bytes);
}

void MainForm::agwConnected() {
    agwWatch_.connected();
    liveCounters_.linkConnected();
    view_.setStatus("Connected to " + agwAddress_);
    for (char kind : {'R', 'G', 'm', 'k'})
        sendAgwFrame("", "", "", kind, 0, "");
}

void MainForm::agwDataArrived(const std::string& bytes) {
    agwReader_.appendInPlace(bytes);
    bool frameCompleted = false;
    for (;;) {
        AgwFrameView frame;
        const auto status = agwReader_.next(frame);
        if (status == AgwStreamReader::Status::NeedMore) {
            agwWatch_.readDone(!agwReader_.pending().empty(), frameCompleted);
            return;
        }
        if (status == AgwStreamReader::Status::Corrupt) {
            appendErrorLog(programFolder_, "Frame length beyond any sane frame, connection dropped",
                           kCommsAgw, bytes.substr(0, 36));
            agwLinkFailed("frame length beyond any sane frame");
            return;
        }
        frameCompleted = true;
        handleAgwFrame(frame);
    }
}

void MainForm::handleAgwFrame(const AgwFrameView& frame) {
    if (frame.kind == 'K') {
        // A port byte, then the frame; the monitor frame after it fills the status line.
        const std::string_view data = frame.data;
        const bool taken = rawFrames_.frameHeard(frame.port, data.substr(data.empty() ? 0 : 1)) ==
                           RawFrameReceiver::Outcome::HandedOn;
        agwRawPairing_.rawFrameHeard(
            frame.port, taken ? std::string_view(rawFrames_.monitorText()) : std::string_view());
        return;
    }
    const bool textOfRawFrame = agwRawPairing_.isTextOfRawFrame(frame.kind, frame.port, frame.data);
    // Appended to the emptied text: a plain copy into the room it already has.
    statusText_.clear();
    statusText_.append(agwStatusText(frame.data));
    frame.kind == 'G' ? view_.showEnginePorts(frame.data, statusText_)
                      : view_.setStatus(statusText_);
    if (textOfRawFrame || !isDecodableMonitorFrame(frame))
        return;
    try {
        if (decodeRXAGW(frame.data, packet_, packetFrame_)) {
            // Only counted packets need their airtime.
            const bool onPort = onMonitoredPort(frame.port, settings_.MON_ON_PORT);
            frameDecoded(packetFrame_, onPort);
            const double airtime =
                onPort ? frameAirtimeSeconds(heardFrame_, settings_.CHANNEL_BAUD) : 0.0;
            handOnPacket(packet_, onPort, *this, airtime);
        }
    } catch (const std::exception& failure) {
        appendErrorLog(programFolder_, failure.what(), kCommsAgw, std::string(frame.data));
    }
}

void MainForm::agwError(const std::string& reason) {
    agwLinkFailed(reason);
}

void MainForm::agwLinkFailed(const std::string& reason) {
    agw_.close();
    agwReader_.reset();
    liveCounters_.linkDown();
    const int retrySeconds = settings_.AGW_RECONNECT_SECONDS;
    agwWatch_.failed(retrySeconds);
    // "Connection error AGW 127.0.0.1:8000: Connection refused, retrying in 30 s"
    std::string status = std::string(kConnectionError) + " " + agwAddress_;
    if (!reason.empty())
        status += ": " + reason;
    if (retrySeconds > 0)
        status += ", retrying in " + std::to_string(retrySeconds) + " s";
    view_.setStatus(status);
}

void MainForm::watchAgwLink() {
    switch (agwWatch_.secondTick()) {
        case AgwLinkWatch::Due::Nothing:
            break;
        case AgwLinkWatch::Due::ConnectTimedOut:
            agwLinkFailed("no answer");
            break;
        case AgwLinkWatch::Due::FrameStalled:
            appendErrorLog(programFolder_,
                           "Frame incomplete for " +
                               std::to_string(AgwLinkWatch::kStalledFrameSeconds) +
                               " s, connection dropped",
                           kCommsAgw, std::string(agwReader_.pending().substr(0, 36)));
            agwLinkFailed("frame incomplete");
            break;
        case AgwLinkWatch::Due::Reconnect:
            if (settings_.COMMS == "AGW")
                startAgwLink();
            break;
    }
}

void MainForm::uiView32TextChanged(const std::string& linkText) {
    const auto result = uiDdeDecoder_.decodeRXUIDDE(linkText);
    if (result.showStatus)
        view_.setStatus(result.statusText);
    if (result.packet) {
        liveCounters_.frameHeard();
        const bool onPort = uiddeOnMonitoredPort(result.packet->header, settings_.MON_ON_PORT);
        heardFrame_ = onPort ? uiddeFrameText(*result.packet) : Ax25FrameText{};
        const double airtime =
            onPort ? frameAirtimeSeconds(heardFrame_, settings_.CHANNEL_BAUD) : 0.0;
        handOnPacket(*result.packet, onPort, *this, airtime);
        heardFrame_ = {};
    }
}

void MainForm::timer1Tick() {
    loadCounter_->lampTimerTick();
}
void MainForm::timer2Tick() {
    closeMissedDay(clock_.now());
    if (loadCounter_->timer2Tick()) {
        days_.minuteRolled();
    }
    watchAgwLink();
    kiss_.secondTick();
}

void MainForm::closeMissedDay(const DateTime& now) {
    days_.closeMissedDay(now);
}

void MainForm::saveDayAtStop() {
    days_.saveDayAtStop();
}

void MainForm::timer3Tick() {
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

void MainForm::frameDecoded(const Ax25FrameText& frame, bool onMonitoredPort) {
    liveCounters_.frameHeard();
    heardFrame_ = onMonitoredPort ? frame : Ax25FrameText{};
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

void MainForm::sendKissUiFrame(const std::string& source, const std::string& destination,
                               const std::string& path, const std::string& info,
                               std::int16_t port) {
    kiss_.sendUiFrame(source, destination, path, info, port);
}

void MainForm::sendUIViewObject(const std::string& objectName, const std::string& comment) {
    if (uiView32_ != nullptr)
        uiView32_->sendUIViewObject(objectName, comment);
}

void MainForm::setStatus(const std::string& text) {
    view_.setStatus(text);
}

}  // namespace bremora
