#include "core/history/history_recorder.h"

#include <unordered_set>
#include <vector>

namespace bremora {

HistoryRecorder::HistoryRecorder(std::filesystem::path programFolder, const Clock& clock,
                                 const Settings& settings,
                                 std::function<void(const std::string&)> report)
    : file_(std::move(programFolder) / kHistoryFileName),
      clock_(clock),
      settings_(settings),
      report_(std::move(report)) {}

HistoryRecorder::~HistoryRecorder() {
    // An orderly stop gives rows still held one more try, told to nobody: the window
    // that would show it is going.
    if (database_ && !pending_.empty())
        database_->write(std::vector<HistoryRow>(pending_.begin(), pending_.end()));
}

void HistoryRecorder::open() {
    HistoryOpened opened = openHistoryDatabase(file_);
    database_ = std::move(opened.database);
    if (!opened.message.empty())
        report_(opened.message);
}

void HistoryRecorder::minuteStored(const MinuteSlot& slot, const DateTime& now) {
    if (!database_)
        return;
    DateTime start = now;
    start.second = 0;
    // The zone's offset now: a minute stored late (a missed day end) is older than now.
    const std::int64_t offset = utcOffsetSeconds(clock_.now(), clock_.nowUtc());
    const std::int64_t localMinute = localMinuteOf(start);
    if (pending_.size() >= kHistoryPendingLimit)
        pending_.pop_front();
    pending_.push_back(historyRowOf(slot, localMinute, toSeconds(start) - offset));
    writePending();
    deleteOldDays(now);
    if (onWritten_)
        onWritten_();
}

void HistoryRecorder::writePending() {
    std::vector<HistoryRow> rows(pending_.begin(), pending_.end());
    const HistoryDatabase::WriteResult result = database_->write(rows);
    if (result.status == HistoryDatabase::Write::Written) {
        pending_.clear();
        faultReported_ = false;
        return;
    }
    const std::string why = result.status == HistoryDatabase::Write::Busy
                                ? "the file is locked by another program"
                                : result.error;
    reportOnce("History not written (" + why + "); kept to try again");
}

void HistoryRecorder::catchUpDay(const MinuteStore& store, const DateTime& day) {
    if (!database_)
        return;
    DateTime midnight = day;
    midnight.hour = midnight.minute = midnight.second = 0;
    const std::int64_t first = localMinuteOf(midnight);
    std::unordered_set<std::int64_t> held;
    for (const MinuteFigures& figures : database_->figures(first, first + 1440))
        held.insert(figures.localMinute);
    // Minutes of that day missing from the file were lost between the day file and it;
    // the zone's offset now is the best guess for their UTC start.
    const DateTime now = clock_.now();
    const std::int64_t offset = utcOffsetSeconds(now, clock_.nowUtc());
    std::vector<HistoryRow> rows;
    for (std::size_t m = 0; m + 1 < store.size(); ++m) {
        const std::int64_t localMinute = first + static_cast<std::int64_t>(m);
        if (store[m].filled && !held.contains(localMinute))
            rows.push_back(historyRowOf(store[m], localMinute, localMinute * 60 - offset));
    }
    if (rows.empty())
        return;
    const HistoryDatabase::WriteResult result = database_->write(rows, true);
    if (result.status != HistoryDatabase::Write::Written)
        reportOnce("History not written (" + result.error + ")");
}

void HistoryRecorder::deleteOldDays(const DateTime& now) {
    const int days = settings_.HISTORY_DAYS;
    const std::int64_t today = localDayOf(now);
    if (days <= 0 || deletedUpToDay_ == today)
        return;
    const int deleted = database_->deleteBefore((today - days) * 1440, kHistoryDeleteBatch);
    // A full batch leaves more for the next roll-over; a short one ends the day's pass.
    if (deleted >= 0 && deleted < kHistoryDeleteBatch)
        deletedUpToDay_ = today;
}

void HistoryRecorder::reportOnce(const std::string& text) {
    if (faultReported_)
        return;
    faultReported_ = true;
    report_(text);
}

}  // namespace bremora
