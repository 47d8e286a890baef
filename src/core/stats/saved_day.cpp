#include "core/stats/saved_day.h"

#include <tuple>

#include "core/config/file_access.h"

namespace bremora {

namespace fs = std::filesystem;

namespace {

std::tuple<int, int, int> dateOf(const DateTime& when) {
    return {when.year, when.month, when.day};
}

}  // namespace

SavedDayFound findSavedDay(const fs::path& programFolder, const DateTime& today) {
    SavedDayFound found;
    const fs::path file = programFolder / kDayFileName;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(file, ec)))
        return found;

    std::string bytes;
    const std::uintmax_t size = fs::file_size(file, ec);
    auto day = std::make_unique<SavedDay>();
    const bool sound = !ec && size <= kDayFileLimit && readFileBytes(file, bytes).empty() &&
                       decodeDayFile(bytes, *day);
    if (!sound) {
        // Kept for a look, out of the way of the next save.
        const fs::path aside = programFolder / kDayFileSetAsideName;
        fs::rename(file, aside, ec);
        found.kind = SavedDayFound::Kind::SetAside;
        found.message = std::string(kDayFileName) + " is damaged or not a day file of Bremora; " +
                        (ec ? "it is left as it is and will be replaced"
                            : "it was renamed " + std::string(kDayFileSetAsideName)) +
                        ", and the day starts empty";
        return found;
    }
    const auto saved = dateOf(day->day);
    const auto now = dateOf(today);
    found.kind = saved == now  ? SavedDayFound::Kind::SameDay
                 : saved < now ? SavedDayFound::Kind::EarlierDay
                               : SavedDayFound::Kind::LaterDay;
    if (found.kind != SavedDayFound::Kind::LaterDay)
        found.day = std::move(day);
    return found;
}

std::string saveDayFile(const fs::path& programFolder, std::string_view bytes) {
    // Once a minute on the window's thread: no waiting for the disk. A file torn by a
    // power cut fails its checksum at the next start and is set aside.
    return replaceFilePrivately(programFolder / kDayFileName, programFolder / "bremora.day.tmp",
                                bytes, false);
}

}  // namespace bremora
