#pragma once
// The daily report file in the program folder, "BremoraReport" + d-mmm-yyyy + ".txt",
// written at the day end and, for a store saved on an earlier day, when it is read back.
#include <filesystem>
#include <string>

#include "core/report/date_time_texts.h"
#include "core/report/report.h"
#include "core/stats/minute_slot.h"
#include "core/util/date_time.h"

namespace bremora {

inline constexpr const char* kDailyReportError = "Error producing daily report";

// "BremoraReport5-Dec-2023.txt" for the 5th of December 2023 (month as the locale
// abbreviates it).
std::string dailyReportFileName(const DateTime& day, const DateTimeTexts& texts);

// Builds the report of `store` into `report` (headed with `builtAt`) and writes it, CR LF
// after each line, to the file named for `day`, replacing any old one. "" on success,
// else kDailyReportError.
std::string writeDailyReportFile(const std::filesystem::path& folder, const MinuteStore& store,
                                 const DateTime& day, const DateTime& builtAt,
                                 const DateTimeTexts& texts, Report& report);

}  // namespace bremora
