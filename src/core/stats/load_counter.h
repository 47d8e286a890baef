#pragma once
// Per-packet counting and the minute roll-over: counts each packet for the current
// minute, tallies its sender, and once a minute stores the minute into the 24-hour
// store, draws its bars, ends the day at 23:59 and closes the 10-minute window.
// Holds the whole store (about half a megabyte): allocate it on the heap.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/config/settings.h"
#include "core/stats/load_graphs.h"
#include "core/stats/load_stats_view.h"
#include "core/stats/minute_roll_hooks.h"
#include "core/stats/minute_slot.h"
#include "core/util/clock.h"
#include "core/util/second_ticks.h"

namespace bremora {

// Senders tallied per minute; further new senders are counted but not tallied.
inline constexpr std::size_t kTopUserCapacity = 101;

// Stored minutes per load object beacon.
inline constexpr std::size_t kWindowLength = 10;
// The packets of the stored minutes of the current 10-minute window, in order; only the
// first windowMinutes entries are in use.
using WindowBars = std::array<std::int16_t, kWindowLength>;

// A stored minute's own figures, kept when the day end clears the store.
struct StoredMinute {
    std::int64_t start = -1;  // toSeconds of the minute's first second; -1 when none
    std::int16_t packets = 0;
    std::int16_t busyHundredthsPercent = 0;
};

class LoadCounter {
  public:
    // Each packet asks `ticks` for the next tick, which shows the busy figures it changed.
    LoadCounter(const Clock& clock, const Settings& settings, LoadGraphs& graphs,
                LoadStatsView& view, MinuteRollHooks& hooks, SecondTicks& ticks);

    // One monitored packet from `callsign` (already stripped of blanks) that held the
    // channel for `airtimeSeconds`, heard as `heard`.
    void countPacket(std::string_view callsign, double airtimeSeconds = 0.0,
                     AirtimeClass heard = AirtimeClass::Direct);
    void setRxLamp(bool on);
    // Timer1: the lamp goes dark one second after a packet lit it.
    void lampTimerTick();
    // Timer2, every second: arms in seconds 2-9, closes the minute in seconds 57-59.
    // True when this tick closed a minute.
    bool timer2Tick();
    void rollMinute();
    // A day whose 23:59 roll-over never came (the machine suspended, the program stopped,
    // the clock stepped forward): the minute then being counted is stored under its own
    // minute and date, and that day ends (report, files, clear) before the new one counts
    // anything. Every tick and packet asks first, at `now`; the date of the day it
    // closed, if it closed one.
    std::optional<DateTime> closeMissedDay(const DateTime& now);
    // The date the store belongs to, that of the minute being counted; the time is 0.
    DateTime storeDay() const;

    void tallySender(std::string_view callsign);
    // Writes topUser and topTotal of that minute from the tally; out-of-store minutes are ignored.
    void findTopUser(int minuteOfDay);
    void clearMinuteStore();

    // Takes over a day saved before a restart and draws its bars: the store and the
    // 10-minute window continue where they were.
    void restoreDay(const MinuteStore& store, std::int16_t windowMinutes,
                    std::int16_t windowPackets, const WindowBars& windowBars);

    // The minute being counted, as an orderly stop keeps it.
    MinuteInProgress minuteInProgress() const;
    // Carries on counting a minute kept at a stop when the program starts again within
    // it; a minute kept earlier that day is stored as it stood.
    void restoreMinuteInProgress(const MinuteInProgress& minute);

    const MinuteStore& minuteStore() const { return minuteStore_; }
    // The minute stored last since the store was cleared; -1 when none.
    int lastStoredMinute() const { return lastStoredMinute_; }
    // The minute stored last, also after the day end cleared the store.
    const StoredMinute& lastStored() const { return lastStored_; }
    std::int16_t minutePackets() const { return minutePackets_; }
    std::int16_t windowMinutes() const { return windowMinutes_; }
    std::int16_t windowPackets() const { return windowPackets_; }
    std::int16_t topUserCount() const { return topUserCount_; }
    const WindowBars& windowBars() const { return windowBars_; }
    // The current minute's busy share so far, in percent.
    double minuteBusyPercent() const;
    // Grows with every change of the counts, the store or the window: a page built from
    // them is built again only when it moved.
    std::uint64_t changes() const { return changes_; }
    // The average busy share of the last ten stored minutes (fewer since start-up), in
    // percent; 0 before the first.
    double recentBusyPercent() const;

  private:
    // The index place of `callsign`, or the empty one where it would go.
    std::size_t tallyPlace(std::string_view callsign) const;
    void clearTally();
    // After the tally was restored as a whole.
    void indexTally();
    // Stores the minute being counted as the minute of `at`, ending the day after it when
    // `endsDay`.
    void storeMinute(const DateTime& at, bool endsDay);
    void storeDayBarOrEndDay(int minuteOfDay, bool endsDay);
    void closeWindowMinute(std::int16_t packets);
    void rememberBusy(std::int16_t busy);

    const Clock& clock_;
    const Settings& settings_;
    LoadGraphs& graphs_;
    LoadStatsView& view_;
    MinuteRollHooks& hooks_;
    SecondTicks& ticks_;

    MinuteStore minuteStore_;
    std::array<TopUserEntry, kTopUserCapacity> topUsers_;
    std::int16_t topUserCount_ = 0;
    // The tally's places by callsign, so that a sender is found without comparing it
    // with every one tallied this minute: open addressing holding the place + 1 (0:
    // empty), at most two fifths full.
    static constexpr std::size_t kTallyIndexSize = 256;
    static_assert(kTopUserCapacity * 5 <= kTallyIndexSize * 2);
    std::array<std::uint8_t, kTallyIndexSize> tallyIndex_{};
    std::int16_t minutePackets_ = 0;
    // Seconds the counted packets of the current minute held the channel.
    double minuteAirtime_ = 0.0;
    AirtimeSplit<double> minuteSplit_{};
    bool rollOverArmed_ = false;
    std::int16_t windowMinutes_ = 0;
    std::int16_t windowPackets_ = 0;
    WindowBars windowBars_{};
    // The busy shares of the last stored minutes, oldest overwritten first; they run on
    // across the day end, which clears the store.
    std::array<std::int16_t, kWindowLength> recentBusy_{};
    std::size_t recentBusyCount_ = 0;
    std::size_t recentBusyNext_ = 0;
    // The minute stored last since the store was cleared, whose station texts the next
    // minute shares where they are equal; -1 when none.
    int lastStoredMinute_ = -1;
    StoredMinute lastStored_;
    // The first second (toSeconds) of the minute whose packets are being counted: the
    // one after the last roll-over, or the one the counting started in. -1 until the first
    // tick, packet or restore.
    std::int64_t openMinute_ = -1;
    std::uint64_t changes_ = 0;
};

}  // namespace bremora
