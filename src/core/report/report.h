#pragma once
// The 24-hour report: a summary of the stored minutes and one line per stored minute
// with its busiest sender, built as text lines for the report window and the daily file.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/report/date_time_texts.h"
#include "core/stats/minute_slot.h"
#include "core/util/date_time.h"

namespace bremora {

// Room for the longest report: 13 heading lines, 1441 minutes and 2 closing lines.
inline constexpr std::size_t kReportLineCapacity = 2001;

class Report {
  public:
    Report();

    // Starts again at line 0; `builtAt` gives the date and time of the first line.
    void buildReport(const MinuteStore& store, const DateTime& builtAt, const DateTimeTexts& texts);
    // Appends one line; a line beyond the capacity is dropped.
    void addReportLine(std::string_view text);
    // `character` repeated to the length of the line at `index`.
    std::string underline(std::int16_t index, char character) const;

    std::span<const std::string> lines() const {
        return {lines_.data(), static_cast<std::size_t>(reportLineCount_)};
    }

  private:
    // Kept between builds so that each build reuses the room of the last one.
    std::vector<std::string> lines_;
    std::int16_t reportLineCount_ = 0;
};

}  // namespace bremora
