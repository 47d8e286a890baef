/*
 * Builds the 24-hour report into a fixed set of line strings. buildReport resets the count to 0
 * and then writes the heading, the summary from the minute figures and a line per filled minute,
 * either through addReportLine or in place. lines() shows only the current build.
 */
#include "core/report/report.h"

#include <charconv>

#include "core/report/minute_figures.h"

namespace bremora {

// All capacity lines exist from the start, so adding a line only assigns into one of them.
Report::Report() : lines_(kReportLineCapacity) {}

void Report::addReportLine(std::string_view text) {
    if (static_cast<std::size_t>(reportLineCount_) >= lines_.size())
        return;
    lines_[static_cast<std::size_t>(reportLineCount_)].assign(text);
    ++reportLineCount_;
}

std::string Report::underline(std::int16_t index, char character) const {
    // An index outside the built lines gives an empty underline.
    if (index < 0 || index >= reportLineCount_)
        return {};
    return std::string(lines_[static_cast<std::size_t>(index)].size(), character);
}

void Report::buildReport(const MinuteStore& store, const DateTime& builtAt,
                         const DateTimeTexts& texts) {
    reportLineCount_ = 0;
    const std::int16_t first = firstFilledMinute(store);
    const std::int16_t last = lastFilledMinute(store);
    const MinuteStats stats = minuteStats(store);

    auto addUnderlined = [this](const std::string& text) {
        addReportLine(text);
        // Underlines the line just added, so the dashes match its length.
        addReportLine(underline(static_cast<std::int16_t>(reportLineCount_ - 1), '-'));
    };

    addUnderlined("Bremora Report " + texts.shortDate(builtAt) + " " + texts.longTime(builtAt));
    addReportLine("");
    addUnderlined("24 Hour Summary [" + minuteToText(first) + " to " + minuteToText(last) + "]");
    addReportLine("--Minute Min " + decimal(stats.minimum) + " at " +
                  minuteToText(stats.minimumMinute));
    addReportLine("--Minute Max " + decimal(stats.maximum) + " at " +
                  minuteToText(stats.maximumMinute));
    // The span last - first in minutes is shown as hh:mm: a first of 60 and a last of 1439 give
    // "22:59".
    addReportLine("--Total " + decimal(stats.total) + " packets in " +
                  minuteToText(static_cast<std::int16_t>(last - first)) + " hours");
    addReportLine("");
    addUnderlined("Raw Data: ");
    addUnderlined("Time    TopUser    TopTotal  Total");

    char count[8];
    for (std::size_t m = 0; m < store.size(); ++m) {
        const MinuteSlot& slot = store[m];
        // Once the lines are full, the remaining minutes are passed over rather than written.
        if (!slot.filled || static_cast<std::size_t>(reportLineCount_) >= lines_.size())
            continue;
        // Written in place: the line keeps the room it had in the last build.
        std::string& line = lines_[static_cast<std::size_t>(reportLineCount_++)];
        line.assign("--");
        appendMinuteToText(line, static_cast<std::int16_t>(m));
        line += ' ';
        // Widths 10 and 9, each followed by its blank, line the columns up under "TopUser
        // TopTotal  ", just as "--hh:mm " is as wide as "Time    ".
        appendFitted(line, slot.topUser, 10);
        line += ' ';
        const auto countEnd = std::to_chars(count, count + sizeof count, slot.topTotal).ptr;
        appendFitted(line, std::string_view(count, static_cast<std::size_t>(countEnd - count)), 9);
        line += ' ';
        appendDecimal(line, slot.packets);
    }
    addReportLine("");
    addReportLine("End Of Report");
}

}  // namespace bremora
