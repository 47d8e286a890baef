#pragma once
// The own beacons: the load object at the end of each 10-minute window and the probe
// beacon at PROBE_INTERVAL probes per hour, through whichever packet source COMMS names.
// Nothing leaves while the callsign is a placeholder or the position is 0/0.
#include <cstdint>
#include <string>

#include "core/config/settings.h"
#include "core/network/beacon_link.h"
#include "core/util/clock.h"

namespace bremora {

class Beacons {
  public:
    Beacons(const Settings& settings, const Clock& clock, BeaconLink& link);

    // The load object with its comment ("37 In 10 Minutes"); only while
    // "&Auto Beacon On" (TX_BEACON) is ticked.
    void sendLoadObject(const std::string& comment);
    void sendLoadObjectAGW(const std::string& comment);
    void sendProbeAGW(const std::string& phgr);
    void sendProbeBeacon();
    // One UI frame to "APRS" through the UNPROTO path, by the packet source in use.
    void sendUnproto(const std::string& info);

    // Timer1Minute: counts minutes while probing is enabled and sends the probe every
    // round(60 / PROBE_INTERVAL) of them.
    void timer1MinuteTick();
    // "&Test Beacon": a load object with count 0 and, when enabled, a probe.
    void test1Click();

    std::int16_t probeMinutes() const { return probeMinutes_; }

  private:
    const Settings& settings_;
    const Clock& clock_;
    BeaconLink& link_;
    // 60 so that the first tick after start-up sends the probe at once.
    std::int16_t probeMinutes_ = 60;
    // The bad-interval message is shown once, not every minute.
    bool badIntervalReported_ = false;
    // Why the station last could not transmit, shown once until the reason changes.
    std::string refusalReported_;

    // False, saying why once, while the settings hold no station of the operator's own.
    bool stationMayTransmit();
};

}  // namespace bremora
