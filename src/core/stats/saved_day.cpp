#include "core/stats/saved_day.h"

#include <algorithm>
#include <tuple>

#include "core/stats/day_journal.h"
#include "core/util/file_access.h"

namespace bremora {

namespace fs = std::filesystem;

namespace {

std::tuple<int, int, int> dateOf(const DateTime& when) {
    return {when.year, when.month, when.day};
}

}  // namespace

DayFileKeeper::DayFileKeeper(fs::path programFolder) : folder_(std::move(programFolder)) {}

SavedDayFound DayFileKeeper::find(const DateTime& today) {
    SavedDayFound found;
    const fs::path file = folder_ / kDayFileName;
    const fs::path journal = folder_ / kDayJournalName;
    std::string journalBytes;
    std::error_code ec;
    if (fs::exists(fs::symlink_status(journal, ec)) && readFileBytes(journal, journalBytes).empty())
        generation_ = journalGeneration(journalBytes);
    if (!fs::exists(fs::symlink_status(file, ec)))
        return found;

    std::string bytes;
    const std::uintmax_t size = fs::file_size(file, ec);
    auto day = std::make_unique<SavedDay>();
    const bool sound = !ec && size <= kDayFileLimit && readFileBytes(file, bytes).empty() &&
                       decodeDayFile(bytes, *day);
    const bool later = sound && dateOf(day->day) > dateOf(today);
    if (!sound || later) {
        // Kept for a look, out of the way of the next save.
        fs::rename(file, folder_ / kDayFileSetAsideName, ec);
        found.kind = SavedDayFound::Kind::SetAside;
        found.message =
            std::string(kDayFileName) +
            (later ? " is of a later date (" + windowDate(day->day) +
                         ") than today: the clock was set back or the file is another station's; "
                   : " is damaged or not a day file of Bremora; ") +
            (ec ? "it is left as it is and will be replaced"
                : "it was renamed " + std::string(kDayFileSetAsideName)) +
            ", and the day starts empty";
        return found;
    }
    // The next whole file must not be taken for the one this journal continues.
    generation_ = std::max(generation_, day->generation);
    replayJournal(journalBytes, *day);
    found.kind = dateOf(day->day) == dateOf(today) ? SavedDayFound::Kind::SameDay
                                                   : SavedDayFound::Kind::EarlierDay;
    found.day = std::move(day);
    return found;
}

std::string DayFileKeeper::saveMinute(const DateTime& day, const DayState& state, int minute) {
    if (!journalOpen_ || dateOf(day) != dateOf(journalDay_) || minute < 0)
        return saveWhole(day, state);
    bytes_.clear();
    encodeJournalRecord(state.store, minute, state.windowMinutes, state.windowPackets,
                        state.windowBars, bytes_);
    if (!appendFileBytes(folder_ / kDayJournalName, bytes_)) {
        // A record cut short ends the journal for its reader: start afresh next minute.
        journalOpen_ = false;
        return "Cannot write " + (folder_ / kDayJournalName).string();
    }
    bytesWritten_ += bytes_.size();
    return {};
}

std::string DayFileKeeper::saveWhole(const DateTime& day, const DayState& state,
                                     const MinuteInProgress* inProgress) {
    journalOpen_ = false;
    ++generation_;
    encodeDayFile(day, state.store, state.windowMinutes, state.windowPackets, state.windowBars,
                  bytes_, generation_, inProgress);
    // Once a minute at most on the window's thread: no waiting for the disk. A file torn
    // by a power cut fails its checksum at the next start and is set aside.
    std::string error =
        replaceFilePrivately(folder_ / kDayFileName, folder_ / "bremora.day.tmp", bytes_, false);
    if (!error.empty())
        return error;
    bytesWritten_ += bytes_.size();
    // The old journal names the old generation, so a crash between the two replacements
    // leaves a journal that the new file does not take.
    encodeJournalHeader(day, generation_, bytes_);
    error = replaceFilePrivately(folder_ / kDayJournalName, folder_ / "bremora.day.journal.tmp",
                                 bytes_, false);
    if (!error.empty())
        return error;
    bytesWritten_ += bytes_.size();
    journalOpen_ = true;
    journalDay_ = day;
    return {};
}

}  // namespace bremora
