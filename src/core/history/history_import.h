#pragma once
// "bremora --import-csv FILE...": earlier day CSV files loaded into the history file,
// minutes already there left as they are.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

#include "core/report/date_time_texts.h"
#include "core/util/date_time.h"

namespace bremora {

// The UTC start, in Unix seconds, of a local wall-clock time: the zone's rules apply
// to past dates, which the core cannot know.
using LocalToUtc = std::function<std::int64_t(const DateTime& local)>;

struct ImportResult {
    std::string report;  // a line per file, and one for a file that cannot be opened
    bool allRead = true;
};

ImportResult importDayCsvFiles(const std::filesystem::path& programFolder,
                               std::span<const std::filesystem::path> files,
                               const DateTimeTexts& texts, const LocalToUtc& localToUtc);

}  // namespace bremora
