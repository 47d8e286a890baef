/*
 * Turns the 24-hour minute store into CSV: dayCsvText puts the header first and then a row from
 * dayCsvRow for each filled slot, timed by its slot index as hh:mm, and writeDayCsvFile writes
 * that text in one piece. The file name takes its month abbreviation from the DateTimeTexts passed
 * in, so it follows the same locale as the reports.
 */
#include "core/report/day_csv.h"

#include <fstream>

#include "core/report/minute_figures.h"

namespace bremora {

namespace {

// Hundredths of a percent as a percentage with two decimals: 321 gives "3.21".
std::string hundredthsText(std::int16_t hundredths) {
    // A negative share is written as 0.00.
    const int value = hundredths < 0 ? 0 : hundredths;
    const int fraction = value % 100;
    // The fraction is padded to two digits by hand: 305 gives 3 and 5, so "3.05", not "3.5".
    return decimal(value / 100) + (fraction < 10 ? ".0" : ".") + decimal(fraction);
}

}  // namespace

std::string dayCsvFileName(const DateTime& day, const DateTimeTexts& texts) {
    return "BremoraDay-" + decimal(day.day) + "-" + texts.abbreviatedMonth(day.month) + "-" +
           decimal(day.year) + ".csv";
}

std::string dayCsvHeader() {
    std::string text = "Time,Packets,Top User,Top Total,Busy %";
    for (std::size_t bucket = 0; bucket < kHopBuckets; ++bucket)
        text += ",Hop " + decimal(static_cast<std::int64_t>(bucket));
    return text + ",Direct %,Digipeated %,Duplicate %\r\n";
}

std::string dayCsvRow(std::string_view time, const MinuteSlot& slot) {
    std::string text(time);
    text += "," + decimal(slot.packets);
    text += "," + csvField(slot.topUser);
    text += "," + decimal(slot.topTotal);
    text += "," + hundredthsText(slot.busyHundredthsPercent);
    for (const std::int16_t reliability : slot.hopReliability)
        text += "," + decimal(reliability);
    for (const std::int16_t share : slot.busySplitHundredths)
        text += "," + hundredthsText(share);
    return text + "\r\n";
}

std::string dayCsvText(const MinuteStore& store) {
    std::string text = dayCsvHeader();
    for (std::size_t m = 0; m + 1 < store.size(); ++m) {
        if (store[m].filled)
            text += dayCsvRow(minuteToText(static_cast<std::int16_t>(m)), store[m]);
    }
    return text;
}

std::string writeDayCsvFile(const std::filesystem::path& file, const MinuteStore& store) {
    const std::string text = dayCsvText(store);
    // Binary mode keeps the CR LF row ends as they are on every platform; trunc drops any earlier
    // content.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out)
        return kDayCsvError;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the buffer, so a write that fails late still shows in the stream state
    // checked here.
    out.close();
    return out ? "" : kDayCsvError;
}

}  // namespace bremora
