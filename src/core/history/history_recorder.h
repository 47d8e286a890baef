#pragma once
// Keeps every stored minute in the history file: one transaction at each roll-over, the
// rows a locked or full file refused kept and tried again with the next minute, the
// minutes of a restored day that the file lacks added at start-up, and rows older than
// HISTORY_DAYS deleted once a day in small batches.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/config/settings.h"
#include "core/history/history_database.h"
#include "core/stats/minute_slot.h"
#include "core/util/clock.h"

namespace bremora {

// Rows held for another try while the file refuses them: a day's worth.
inline constexpr std::size_t kHistoryPendingLimit = 1440;
// Rows deleted per roll-over while old days go: a few milliseconds' work.
inline constexpr int kHistoryDeleteBatch = 1000;

class HistoryRecorder {
  public:
    // `report` tells the user of a fault: the status line and the error log.
    HistoryRecorder(std::filesystem::path programFolder, const Clock& clock,
                    const Settings& settings, std::function<void(const std::string&)> report);
    ~HistoryRecorder();

    // Opens the file at start-up; a damaged one is set aside and reported.
    void open();

    // The minute just stored into the day store, the minute of `now`: the roll-over's
    // reading of the local clock, or a time of a day whose end the program missed.
    void minuteStored(const MinuteSlot& slot, const DateTime& now);

    // The filled minutes of a day restored at start-up that the file does not hold yet.
    void catchUpDay(const MinuteStore& store, const DateTime& day);

    // Null when no history can be kept.
    HistoryDatabase* database() { return database_.get(); }
    std::size_t pendingRows() const { return pending_.size(); }

    // Tells the user of a fault in the history file, as the recorder's own are told.
    void reportFault(const std::string& text) const { report_(text); }

    // Told after each minute is written (the History window follows today).
    void setOnMinuteWritten(std::function<void()> onWritten) { onWritten_ = std::move(onWritten); }

  private:
    void writePending();
    void deleteOldDays(const DateTime& now);
    void reportOnce(const std::string& text);

    std::filesystem::path file_;
    const Clock& clock_;
    const Settings& settings_;
    std::function<void(const std::string&)> report_;
    std::function<void()> onWritten_;
    std::unique_ptr<HistoryDatabase> database_;
    std::deque<HistoryRow> pending_;
    // Set once a fault is told, cleared when a write succeeds again.
    bool faultReported_ = false;
    // The local day whose old rows have all gone; -1 before the first pass.
    std::int64_t deletedUpToDay_ = -1;
};

}  // namespace bremora
