// A day CSV file as "--import-csv" reads it, whatever a spreadsheet or a hand left in
// it, with the date its name gives. Every row read must write back through the history's
// CSV export to a line that reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/history/history_csv.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The first line doubles as a file name, so the name's reader sees the bytes too.
    const std::string_view name = text.substr(0, text.find('\n'));
    const bremora::DateTimeTexts texts;
    (void)bremora::dayCsvFileDate(name, texts);
    const bremora::DayCsvRead read =
        bremora::readDayCsv(text, bremora::DateTime{2025, 7, 5, 0, 0, 0});
    if (read.rows.empty())
        return 0;
    const bremora::HistorySpan span =
        bremora::historySpanContaining(bremora::HistorySpanKind::Year, {2025, 7, 5, 0, 0, 0});
    const std::string written = bremora::historyCsvText(span, read.rows);
    const bremora::DayCsvRead again = bremora::readDayCsv(written, std::nullopt);
    if (again.rows.size() != read.rows.size())
        std::abort();
    for (std::size_t i = 0; i < read.rows.size(); ++i) {
        const auto& a = read.rows[i];
        const auto& b = again.rows[i];
        if (a.localMinute != b.localMinute || a.packets != b.packets || a.topUser != b.topUser ||
            a.topTotal != b.topTotal || a.busyHundredthsPercent != b.busyHundredthsPercent ||
            a.hopReliability != b.hopReliability || a.busySplitHundredths != b.busySplitHundredths)
            std::abort();
    }
    return 0;
}
