#pragma once
// The day's 24-hour store as CSV for spreadsheets, "BremoraDay-" + d-mmm-yyyy + ".csv"
// beside the daily report file: one row per stored minute with its time, packets,
// busiest sender and its packets, busy share, the nine hop reliabilities and the busy share split
// into direct, digipeated and duplicate frames.
#include <filesystem>
#include <string>
#include <string_view>

#include "core/report/date_time_texts.h"
#include "core/stats/minute_slot.h"
#include "core/util/csv_field.h"
#include "core/util/date_time.h"

namespace bremora {

inline constexpr const char* kDayCsvError = "Error exporting day as CSV";

// "BremoraDay-5-Dec-2023.csv": the date as the daily report file names it.
std::string dayCsvFileName(const DateTime& day, const DateTimeTexts& texts);

// "Time,Packets,Top User,Top Total,Busy %,Hop 0,...,Hop 8,Direct %,Digipeated %,
// Duplicate %" and CR LF.
std::string dayCsvHeader();
// One minute's row after its time text, ended with CR LF.
std::string dayCsvRow(std::string_view time, const MinuteSlot& slot);

// The header row and a row per stored minute, each ended with CR LF.
std::string dayCsvText(const MinuteStore& store);

// Writes dayCsvText to `file`, replacing it. "" on success, else kDayCsvError.
std::string writeDayCsvFile(const std::filesystem::path& file, const MinuteStore& store);

}  // namespace bremora
