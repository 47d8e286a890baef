#pragma once
// The spans the History window shows: a local day per minute, a week (Monday to Sunday)
// per hour, a month or a year per day; each steps back and forward by its own length.
#include <cstdint>
#include <string>

#include "core/util/date_time.h"

namespace bremora {

enum class HistorySpanKind { Day, Week, Month, Year };

struct HistorySpan {
    HistorySpanKind kind = HistorySpanKind::Day;
    DateTime first;  // local midnight of its first day
    std::int64_t firstLocalMinute = 0;
    std::int64_t endLocalMinute = 0;  // the first minute after it
    int bucketMinutes = 1;            // minutes per bar

    int bucketCount() const {
        return static_cast<int>((endLocalMinute - firstLocalMinute) / bucketMinutes);
    }
    bool contains(const DateTime& when) const;
    bool operator==(const HistorySpan& other) const {
        return kind == other.kind && firstLocalMinute == other.firstLocalMinute;
    }
};

HistorySpan historySpanContaining(HistorySpanKind kind, const DateTime& when);
// The span `steps` spans later (earlier when negative).
HistorySpan stepHistorySpan(const HistorySpan& span, int steps);

// "Day", "Week", "Month", "Year".
std::string historySpanKindName(HistorySpanKind kind);
// "Sun 13.12.2026", "Week 07.12.2026 - 13.12.2026", "December 2026", "2026".
std::string historySpanTitle(const HistorySpan& span);
// The start of a bar as the hover names it: "Sun 13.12.2026 14:05" (day), "Mon 07.12.2026
// 14:00" (week), "Mon 07.12.2026" (month and year).
std::string historyBucketTitle(const HistorySpan& span, int bucket);

// Monday 0 .. Sunday 6.
int weekdayOf(const DateTime& day);
// "Mon" .. "Sun".
std::string weekdayName(int weekday);

}  // namespace bremora
