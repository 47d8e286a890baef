#include "core/stats/load_counter.h"

#include <algorithm>
#include <limits>

#include "core/util/date_time.h"
#include "core/util/rounding.h"
#include "core/util/text_key.h"

namespace bremora {

namespace {

// Counts stop at the top of their 16-bit range rather than wrapping negative.
void incrementSaturating(std::int16_t& count) {
    if (count < std::numeric_limits<std::int16_t>::max())
        ++count;
}

constexpr double kSecondsPerMinute = 60.0;

// Airtime over the minute in hundredths of a percent, rounded, within the 16-bit range.
std::int16_t busyHundredthsPercent(double airtimeSeconds) {
    const double hundredths = airtimeSeconds / kSecondsPerMinute * 10000.0;
    if (!(hundredths > 0.0))
        return 0;
    constexpr double kTop = std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(std::min(kTop, hundredths + 0.5));
}

constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;

std::int64_t minuteStart(const DateTime& when) {
    return toSeconds(when) - when.second;
}

std::int64_t dayNumber(std::int64_t seconds) {
    return seconds / kSecondsPerDay;
}

}  // namespace

LoadCounter::LoadCounter(const Clock& clock, const Settings& settings, LoadGraphs& graphs,
                         LoadStatsView& view, MinuteRollHooks& hooks, SecondTicks& ticks)
    : clock_(clock),
      settings_(settings),
      graphs_(graphs),
      view_(view),
      hooks_(hooks),
      ticks_(ticks) {}

void LoadCounter::countPacket(std::string_view callsign, double airtimeSeconds,
                              AirtimeClass heard) {
    ++changes_;
    const DateTime now = clock_.now();
    closeMissedDay(now);
    setRxLamp(true);
    ticks_.want();
    incrementSaturating(minutePackets_);
    minuteAirtime_ += airtimeSeconds;
    minuteSplit_[classIndex(heard)] += airtimeSeconds;
    graphs_.markDistribution(static_cast<std::int16_t>(now.second));
    tallySender(callsign);
}

void LoadCounter::setRxLamp(bool on) {
    view_.setRxLamp(on);
    if (on)
        view_.setLampTimerRunning(true);
}

void LoadCounter::lampTimerTick() {
    setRxLamp(false);
    view_.setLampTimerRunning(false);
}

bool LoadCounter::timer2Tick() {
    const DateTime now = clock_.now();
    const bool dayClosed = closeMissedDay(now).has_value();
    const int second = now.second;
    if (second > 1 && second < 10)
        rollOverArmed_ = true;
    const bool roll = second > 56 && rollOverArmed_;
    if (roll)
        rollMinute();
    // Once a second rather than with every packet, which it would slow.
    graphs_.drawBusy(minuteBusyPercent(), recentBusyPercent());
    return dayClosed || roll;
}

void LoadCounter::rollMinute() {
    rollOverArmed_ = false;
    // One reading serves the slot and the day-end test, so they cannot disagree.
    const DateTime now = clock_.now();
    storeMinute(now, now.hour == 23 && now.minute == 59);
    // Packets after the roll-over belong to the next minute.
    openMinute_ = minuteStart(now) + 60;
}

std::optional<DateTime> LoadCounter::closeMissedDay(const DateTime& now) {
    const std::int64_t current = minuteStart(now);
    if (openMinute_ < 0) {
        // Counting that starts after the seconds that arm the roll-over goes into the
        // next minute, which closes first.
        openMinute_ = current + (now.second >= 10 ? 60 : 0);
        return std::nullopt;
    }
    // Only a later date: a clock set back stores its minutes where it then shows.
    if (dayNumber(current) <= dayNumber(openMinute_))
        return std::nullopt;
    DateTime counted = fromSeconds(openMinute_);
    counted.second = 59;
    storeMinute(counted, true);
    openMinute_ = current;
    // The minute now running is closed at its end, as if the program had run all along.
    rollOverArmed_ = now.second < 57;
    return counted;
}

DateTime LoadCounter::storeDay() const {
    DateTime day = openMinute_ < 0 ? clock_.now() : fromSeconds(openMinute_);
    day.hour = day.minute = day.second = 0;
    return day;
}

void LoadCounter::storeMinute(const DateTime& at, bool endsDay) {
    ++changes_;
    graphs_.clearDistribution();
    graphs_.drawDistributionAxes();
    const int m = minuteOfDay(at);
    MinuteSlot& slot = minuteStore_[m];
    slot.packets = minutePackets_;
    slot.busyHundredthsPercent = busyHundredthsPercent(minuteAirtime_);
    for (std::size_t c = 0; c < kAirtimeClasses; ++c)
        slot.busySplitHundredths[c] = busyHundredthsPercent(minuteSplit_[c]);
    rememberBusy(slot.busyHundredthsPercent);
    findTopUser(m);
    slot.filled = true;
    clearTally();
    minutePackets_ = 0;
    minuteAirtime_ = 0.0;
    minuteSplit_ = {};
    hooks_.fillHopFigures(slot);
    if (lastStoredMinute_ >= 0 && lastStoredMinute_ != m)
        slot.shareHopStationsWith(minuteStore_[lastStoredMinute_]);
    lastStoredMinute_ = m;
    lastStored_ = {minuteStart(at), slot.packets, slot.busyHundredthsPercent};
    hooks_.minuteStored(slot, at);

    // Taken before the day end clears the slot, so the window still counts this minute.
    const std::int16_t packets = slot.packets;
    storeDayBarOrEndDay(m, endsDay);
    closeWindowMinute(packets);
}

void LoadCounter::storeDayBarOrEndDay(int minuteOfDay, bool endsDay) {
    if (endsDay) {
        if (settings_.DAILY_REPORT == "TRUE")
            hooks_.writeDailyReport(minuteStore_);
        clearMinuteStore();
        graphs_.clearDay();
        graphs_.drawDayAxes();
        return;
    }
    graphs_.drawDayBar(static_cast<std::int16_t>(minuteOfDay), minuteStore_[minuteOfDay].packets);
}

void LoadCounter::closeWindowMinute(std::int16_t packets) {
    windowBars_[static_cast<std::size_t>(windowMinutes_)] = packets;
    ++windowMinutes_;
    windowPackets_ = saturateInt16(static_cast<std::int64_t>(windowPackets_) + packets);
    if (windowMinutes_ < static_cast<int>(kWindowLength)) {
        graphs_.drawWindowBar(windowMinutes_, packets);
        return;
    }
    // The tenth minute is in the count but gets no bar: the graph starts afresh.
    hooks_.sendLoadObject(std::to_string(windowPackets_) + " In 10 Minutes");
    windowPackets_ = 0;
    windowMinutes_ = 0;
    graphs_.clearWindow();
    graphs_.drawWindowAxes();
}

void LoadCounter::rememberBusy(std::int16_t busy) {
    recentBusy_[recentBusyNext_] = busy;
    recentBusyNext_ = (recentBusyNext_ + 1) % recentBusy_.size();
    recentBusyCount_ = std::min(recentBusyCount_ + 1, recentBusy_.size());
}

double LoadCounter::minuteBusyPercent() const {
    return minuteAirtime_ / kSecondsPerMinute * 100.0;
}

double LoadCounter::recentBusyPercent() const {
    if (recentBusyCount_ == 0)
        return 0.0;
    double sum = 0.0;
    for (std::size_t i = 0; i < recentBusyCount_; ++i)
        sum += recentBusy_[i];
    return sum / static_cast<double>(recentBusyCount_) / 100.0;
}

void LoadCounter::tallySender(std::string_view callsign) {
    ++changes_;
    const std::size_t at = tallyPlace(callsign);
    if (tallyIndex_[at] != 0) {
        incrementSaturating(topUsers_[tallyIndex_[at] - 1].packets);
        return;
    }
    if (topUserCount_ >= static_cast<int>(kTopUserCapacity))
        return;
    TopUserEntry& entry = topUsers_[topUserCount_];
    entry.callsign.assign(callsign);  // reuses the capacity left by earlier minutes
    entry.packets = 1;
    ++topUserCount_;
    tallyIndex_[at] = static_cast<std::uint8_t>(topUserCount_);
}

std::size_t LoadCounter::tallyPlace(std::string_view callsign) const {
    constexpr std::size_t kMask = kTallyIndexSize - 1;
    std::size_t at = textKey(callsign) & kMask;
    while (tallyIndex_[at] != 0 && topUsers_[tallyIndex_[at] - 1].callsign != callsign)
        at = (at + 1) & kMask;
    return at;
}

void LoadCounter::clearTally() {
    topUserCount_ = 0;
    tallyIndex_.fill(0);
}

void LoadCounter::indexTally() {
    tallyIndex_.fill(0);
    // A sender kept twice is found at its first place, as a walk would find it.
    for (int i = 0; i < topUserCount_; ++i) {
        const std::size_t at = tallyPlace(topUsers_[i].callsign);
        if (tallyIndex_[at] == 0)
            tallyIndex_[at] = static_cast<std::uint8_t>(i + 1);
    }
}

void LoadCounter::findTopUser(int minuteOfDay) {
    ++changes_;
    if (minuteOfDay < 0 || minuteOfDay >= static_cast<int>(kMinuteStoreSize))
        return;
    MinuteSlot& slot = minuteStore_[minuteOfDay];
    std::int16_t best = 0;
    // Strictly greater: on a tie the sender tallied first stays the busiest.
    for (int i = 0; i < topUserCount_; ++i) {
        if (topUsers_[i].packets > best) {
            best = topUsers_[i].packets;
            slot.topUser.assign(topUsers_[i].callsign);
        }
    }
    slot.topTotal = best;
    if (best == 0)
        slot.topUser.clear();
}

void LoadCounter::clearMinuteStore() {
    ++changes_;
    for (MinuteSlot& slot : minuteStore_)
        slot.clear();
    lastStoredMinute_ = -1;
}

MinuteInProgress LoadCounter::minuteInProgress() const {
    MinuteInProgress minute;
    minute.minuteOfDay = minuteOfDay(clock_.now());
    minute.packets = minutePackets_;
    minute.airtimeSeconds = minuteAirtime_;
    minute.senders.assign(topUsers_.begin(), topUsers_.begin() + topUserCount_);
    return minute;
}

void LoadCounter::restoreMinuteInProgress(const MinuteInProgress& minute) {
    ++changes_;
    const DateTime now = clock_.now();
    const int current = minuteOfDay(now);
    const int m = minute.minuteOfDay;
    const bool sameMinute = m == current;
    if (m < 0 || m > current || (!sameMinute && minuteStore_[m].filled))
        return;
    minutePackets_ = minute.packets;
    minuteAirtime_ = minute.airtimeSeconds;
    topUserCount_ =
        static_cast<std::int16_t>(std::min<std::size_t>(minute.senders.size(), kTopUserCapacity));
    std::copy_n(minute.senders.begin(), topUserCount_, topUsers_.begin());
    indexTally();
    if (sameMinute) {
        openMinute_ = minuteStart(now);
        // Closed at its end as if the program had run all along.
        rollOverArmed_ = now.second < 57;
        return;
    }
    MinuteSlot& slot = minuteStore_[m];
    slot.packets = minutePackets_;
    slot.busyHundredthsPercent = busyHundredthsPercent(minuteAirtime_);
    findTopUser(m);
    slot.filled = true;
    graphs_.drawDayBar(static_cast<std::int16_t>(m), slot.packets);
    clearTally();
    minutePackets_ = 0;
    minuteAirtime_ = 0.0;
}

void LoadCounter::restoreDay(const MinuteStore& store, std::int16_t windowMinutes,
                             std::int16_t windowPackets, const WindowBars& windowBars) {
    ++changes_;
    minuteStore_ = store;
    minuteStore_.back().clear();  // never stored
    lastStoredMinute_ = -1;
    // The store is today's: what is counted from now on belongs to it.
    const DateTime now = clock_.now();
    openMinute_ = minuteStart(now);
    const std::int64_t midnight = openMinute_ - 60 * minuteOfDay(now);
    for (int m = 0; m + 1 < static_cast<int>(kMinuteStoreSize); ++m) {
        if (!minuteStore_[m].filled)
            continue;
        lastStoredMinute_ = m;
        lastStored_ = {midnight + 60 * m, minuteStore_[m].packets,
                       minuteStore_[m].busyHundredthsPercent};
        rememberBusy(minuteStore_[m].busyHundredthsPercent);
        graphs_.drawDayBar(static_cast<std::int16_t>(m), minuteStore_[m].packets);
    }
    // A window of 10 would have been closed before it was saved.
    windowMinutes_ = std::clamp<std::int16_t>(windowMinutes, 0, kWindowLength - 1);
    windowPackets_ = windowPackets;
    windowBars_ = windowBars;
    for (int i = 0; i < windowMinutes_; ++i)
        graphs_.drawWindowBar(static_cast<std::int16_t>(i + 1), windowBars_[i]);
}

}  // namespace bremora
