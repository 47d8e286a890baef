/*
 * Decides when the own beacons go out and by which route. The load object and the probe become
 * either a UI-View32 object or AX.25 UI frames, chosen by COMMS, and their texts come from
 * beacon_texts. Each send first passes stationMayTransmit, which puts a refusal on the status line
 * once for each new reason. timer1MinuteTick paces the probe by counting minutes between sends.
 */
#include "core/network/beacons.h"

#include "core/config/comms.h"
#include "core/network/beacon_texts.h"
#include "core/network/station_check.h"
#include "core/util/rounding.h"

namespace bremora {
namespace {

// The links that take the own frames as AX.25 frames: AGW Packet Engine and KISS.
bool sendsFrames(const std::string& comms) {
    return comms == kCommsAgw || isKissComms(comms);
}

}  // namespace

Beacons::Beacons(const Settings& settings, const Clock& clock, BeaconLink& link)
    : settings_(settings), clock_(clock), link_(link) {}

bool Beacons::stationMayTransmit() {
    // The status is set only when the reason differs from the last one kept. An empty reason is
    // kept too, so the same refusal is shown again after a spell in which sending was allowed.
    const std::string why = whyStationCannotTransmit(settings_);
    if (!why.empty() && why != refusalReported_)
        link_.setStatus(why);
    refusalReported_ = why;
    return why.empty();
}

void Beacons::sendLoadObject(const std::string& comment) {
    if (!settings_.TX_BEACON || !stationMayTransmit())
        return;
    if (settings_.COMMS == kCommsUiView32)
        link_.sendUIViewObject(settings_.BREM_CALL, comment);
    if (sendsFrames(settings_.COMMS))
        sendLoadObjectAGW(comment);
}

void Beacons::sendLoadObjectAGW(const std::string& comment) {
    // A longer name would push every later field of the object out of place.
    if (settings_.BREM_CALL.size() > kMaxObjectNameLength) {
        link_.setStatus("Load object not sent: BREM_CALL must be at most 9 characters");
        return;
    }
    // Taken from the clock in UTC, because the object's time stamp ends in "z".
    sendUnproto(loadObjectText(settings_, clock_.nowUtc(), comment));
}

void Beacons::sendProbeAGW(const std::string& phgr) {
    sendUnproto(probeBeaconText(settings_, phgr));
}

void Beacons::sendProbeBeacon() {
    if (!stationMayTransmit())
        return;
    if (settings_.COMMS == kCommsUiView32) {
        link_.sendUIViewObject(settings_.CALLSIGN, settings_.PROBE_PHGR);
    }
    if (sendsFrames(settings_.COMMS))
        sendProbeAGW(settings_.PROBE_PHGR);
}

void Beacons::sendUnproto(const std::string& info) {
    if (!stationMayTransmit())
        return;
    // The frame's source is CALLSIGN, while BREM_CALL appears only as the object name inside the
    // text.
    link_.sendUiFrame(settings_.CALLSIGN, "APRS", settings_.UNPROTO, info, settings_.TX_ON_PORT);
}

void Beacons::timer1MinuteTick() {
    if (settings_.PROBE_ENABLED != "TRUE")
        return;
    // An interval of 0 or less would make the division below meaningless, so probing stops here
    // instead.
    if (settings_.PROBE_INTERVAL <= 0) {
        if (!badIntervalReported_) {
            link_.setStatus("Probe beacon off: PROBE_INTERVAL must be above 0");
            badIntervalReported_ = true;
        }
        return;
    }
    // Cleared so that a bad value entered later is reported again.
    badIntervalReported_ = false;
    // Not counted either: the first probe goes out at the first tick after the station
    // is set up.
    if (!stationMayTransmit())
        return;
    ++probeMinutes_;
    // With PROBE_INTERVAL 4 the probe goes every 15 ticks, and with 7 the value 8.57 rounds to 9.
    // With 40 the value 1.5 rounds to 2, and above 120 the threshold rounds to 0, so every tick
    // sends.
    if (probeMinutes_ >= roundHalfEven(60.0 / settings_.PROBE_INTERVAL)) {
        probeMinutes_ = 0;
        sendProbeBeacon();
    }
}

void Beacons::test1Click() {
    // A count of 0, so the test object reports no traffic.
    sendLoadObject("0 In 10 Minutes");
    if (settings_.PROBE_ENABLED == "TRUE")
        sendProbeBeacon();
}

}  // namespace bremora
