#pragma once
// "bremora.day" and its journal in the program folder: found at start-up, written whole
// now and then, and a journal record appended at every roll-over between.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "core/stats/day_file.h"
#include "core/util/date_time.h"

namespace bremora {

inline constexpr std::string_view kDayFileName = "bremora.day";
inline constexpr std::string_view kDayFileSetAsideName = "bremora.day.bad";
inline constexpr std::string_view kDayJournalName = "bremora.day.journal";

struct SavedDayFound {
    enum class Kind {
        None,        // no file
        SameDay,     // today's: carry on with it
        EarlierDay,  // a day that ended while the program was not running
        SetAside,    // damaged, foreign, unreadable or of a later date: renamed aside,
                     // `message` says so
    };
    Kind kind = Kind::None;
    std::unique_ptr<SavedDay> day;  // SameDay and EarlierDay, its journal replayed
    std::string message;
};

// What is saved of the running day.
struct DayState {
    const MinuteStore& store;
    std::int16_t windowMinutes;
    std::int16_t windowPackets;
    const WindowBars& windowBars;
};

class DayFileKeeper {
  public:
    explicit DayFileKeeper(std::filesystem::path programFolder);

    // At start-up: the saved day with its journal replayed.
    SavedDayFound find(const DateTime& today);

    // After a roll-over that stored `minute` of the day `day`: one journal record, or the
    // whole file when the journal does not continue that day. "" on success, else a
    // message.
    std::string saveMinute(const DateTime& day, const DayState& state, int minute);
    // The whole file with an empty journal after it: at start-up, at the day end and at
    // an orderly stop, which also keeps the minute then being counted.
    std::string saveWhole(const DateTime& day, const DayState& state,
                          const MinuteInProgress* inProgress = nullptr);

    // Every byte written to the two files since this keeper was made.
    std::uint64_t bytesWritten() const { return bytesWritten_; }

  private:
    std::filesystem::path folder_;
    std::uint32_t generation_ = 0;
    // The day the open journal continues; none until the first whole save.
    bool journalOpen_ = false;
    DateTime journalDay_;
    // Reused from one save to the next.
    std::string bytes_;
    std::uint64_t bytesWritten_ = 0;
};

}  // namespace bremora
