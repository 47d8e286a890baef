#pragma once
// The running totals that Prometheus reads as counters: they only grow while the
// program runs, across the day end, unlike the 24-hour store. The main form feeds them
// from the places where frames, counts, link events and upload results already pass.
#include <cstdint>

#include "core/stats/airtime_class.h"

namespace bremora {

class LiveCounters {
  public:
    // A frame decoded on any port, counted or not.
    void frameHeard() { ++framesHeard_; }
    // A packet counted for the minute that held the channel `airtimeSeconds`, heard as
    // `heard`.
    void packetCounted(double airtimeSeconds, AirtimeClass heard) {
        ++packetsCounted_;
        airtimeSeconds_ += airtimeSeconds;
        classAirtimeSeconds_[classIndex(heard)] += airtimeSeconds;
    }
    // The packet engine link came up; every time after the first is a reconnect.
    void linkConnected();
    // The link went down or was closed.
    void linkDown() { linkUp_ = false; }
    // Either of the two, as a link that reports its state in one call tells it.
    void linkChanged(bool up) { up ? linkConnected() : linkDown(); }
    // A web page upload ended, sent or not.
    void webUploadDone(bool ok) { ++(ok ? webUploadsOk_ : webUploadsError_); }

    std::uint64_t framesHeard() const { return framesHeard_; }
    std::uint64_t packetsCounted() const { return packetsCounted_; }
    double airtimeSeconds() const { return airtimeSeconds_; }
    const AirtimeSplit<double>& classAirtimeSeconds() const { return classAirtimeSeconds_; }
    bool linkUp() const { return linkUp_; }
    std::uint64_t linkReconnects() const { return linkReconnects_; }
    std::uint64_t webUploadsOk() const { return webUploadsOk_; }
    std::uint64_t webUploadsError() const { return webUploadsError_; }

  private:
    std::uint64_t framesHeard_ = 0;
    std::uint64_t packetsCounted_ = 0;
    double airtimeSeconds_ = 0.0;
    AirtimeSplit<double> classAirtimeSeconds_{};
    bool linkUp_ = false;
    bool linkEverUp_ = false;
    std::uint64_t linkReconnects_ = 0;
    std::uint64_t webUploadsOk_ = 0;
    std::uint64_t webUploadsError_ = 0;
};

}  // namespace bremora
