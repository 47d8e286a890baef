#pragma once
// The day file's journal "bremora.day.journal": the minutes stored since the day file
// was last written whole, one record appended at each roll-over, so that a minute costs
// the bytes of that minute rather than of the whole day. Its header names the day file
// it continues (date and generation); its layout is in docs/day-file.md.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/stats/day_file.h"
#include "core/util/date_time.h"

namespace bremora {

inline constexpr std::uint16_t kDayJournalVersion = 1;

// The journal's header for the day file of `day` and `generation`, into `out`.
void encodeJournalHeader(const DateTime& day, std::uint32_t generation, std::string& out);

// The generation named by a journal's header; nullopt-like 0 when `bytes` do not start
// with a sound header.
std::uint32_t journalGeneration(std::string_view bytes);

// Appends to `out` the record of one roll-over: the 10-minute window after it and the
// stored minute `minute` of `store`.
void encodeJournalRecord(const MinuteStore& store, int minute, std::int16_t windowMinutes,
                         std::int16_t windowPackets, const WindowBars& windowBars,
                         std::string& out);

// Replays the journal `bytes` onto `day` when it continues that very file (same date and
// generation): every record up to the first damaged one, which a save torn by a crash
// leaves at the end. The number of records taken; 0 for a journal of another file.
int replayJournal(std::string_view bytes, SavedDay& day);

}  // namespace bremora
