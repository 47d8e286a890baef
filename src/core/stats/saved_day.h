#pragma once
// "bremora.day" in the program folder: found at start-up, replaced at every roll-over.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "core/stats/day_file.h"
#include "core/util/date_time.h"

namespace bremora {

inline constexpr std::string_view kDayFileName = "bremora.day";
inline constexpr std::string_view kDayFileSetAsideName = "bremora.day.bad";

struct SavedDayFound {
    enum class Kind {
        None,        // no file
        SameDay,     // today's: carry on with it
        EarlierDay,  // a day that ended while the program was not running
        LaterDay,    // the clock was set back; not used
        SetAside,    // damaged, foreign or unreadable: renamed aside, `message` says so
    };
    Kind kind = Kind::None;
    std::unique_ptr<SavedDay> day;  // SameDay and EarlierDay
    std::string message;
};

SavedDayFound findSavedDay(const std::filesystem::path& programFolder, const DateTime& today);

// Replaces the file with `bytes` atomically; "" on success, else a message.
std::string saveDayFile(const std::filesystem::path& programFolder, std::string_view bytes);

}  // namespace bremora
