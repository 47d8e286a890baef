#pragma once
// The day file "bremora.day": the 24-hour store, the 10-minute window and, after an
// orderly stop, the minute then being counted, so that a restart on the same day carries
// on where the program stopped. Between two whole files the minutes go to a journal
// beside it (day_journal.h). The byte layout is documented in docs/day-file.md; this is
// its only writer and reader.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/stats/load_counter.h"
#include "core/stats/minute_slot.h"
#include "core/util/date_time.h"

namespace bremora {

// Version 2 added each minute's busy share, version 3 its split by how the frames were
// heard, the generation that pairs the file with its journal and the minute in progress;
// earlier versions are still read.
inline constexpr std::uint16_t kDayFileVersion = 3;
// Far beyond a full day of a full probe table; a larger file is not one of ours.
inline constexpr std::size_t kDayFileLimit = 64 * 1024 * 1024;

// One saved day. About half a megabyte: allocate it on the heap.
struct SavedDay {
    DateTime day;  // the date the store belongs to; the time fields are 0
    MinuteStore store;
    std::int16_t windowMinutes = 0;
    std::int16_t windowPackets = 0;
    WindowBars windowBars{};
    // Which journal continues this file: only one written for the same generation.
    std::uint32_t generation = 0;
    MinuteInProgress inProgress;
};

// The whole file into `out`, whose room is reused from one save to the next. Texts
// that a minute shares with the minute stored before it are written once.
void encodeDayFile(const DateTime& day, const MinuteStore& store, std::int16_t windowMinutes,
                   std::int16_t windowPackets, const WindowBars& windowBars, std::string& out,
                   std::uint32_t generation = 0, const MinuteInProgress* inProgress = nullptr);

// Whether `bytes` are a sound day file of this or an earlier version; only then is
// `out` filled.
// Any other bytes, however made, are answered false.
bool decodeDayFile(std::string_view bytes, SavedDay& out);

}  // namespace bremora
