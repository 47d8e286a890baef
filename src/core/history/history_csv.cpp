/*
 * Converts history rows into the day CSV form and reads such text back into rows. Export builds
 * each line with the day report's header and row writer, and puts the date before the time when
 * the span is longer than a day. Import cuts the text into lines and skips header lines of either
 * layout. Each field goes through a range-checked parser, and one bad field rejects its whole
 * line, which is then counted as skipped. A file name's localized or English month abbreviation
 * gives the day that bare "hh:mm" times fall on.
 */
#include "core/history/history_csv.h"

#include <charconv>

#include "core/report/day_csv.h"
#include "core/util/date_time.h"

namespace bremora {

namespace {

// 7 gives "07" and 12 gives "12".
std::string twoDigits(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

// Copies the row's figures into the slot type that dayCsvRow takes, marked as filled.
MinuteSlot slotOf(const HistoryRow& row) {
    MinuteSlot slot;
    slot.filled = true;
    slot.packets = row.packets;
    slot.topUser = row.topUser;
    slot.topTotal = row.topTotal;
    slot.busyHundredthsPercent = row.busyHundredthsPercent;
    slot.hopReliability = row.hopReliability;
    slot.busySplitHundredths = row.busySplitHundredths;
    return slot;
}

// The fields of one CSV line: quoted fields with doubled quotes, and the "'" that
// keeps a formula-like field text taken off again.
std::vector<std::string> splitCsvLine(std::string_view line) {
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false;
    bool wasQuoted = false;
    // Ends one field. Only a field that had quotes loses a leading ' before =, +, -, @, tab or CR,
    // so "'=SUM" reads as =SUM while an unquoted 'abc stays as it is.
    const auto finish = [&] {
        if (wasQuoted && field.size() > 1 && field[0] == '\'' &&
            std::string_view("=+-@\t\r").find(field[1]) != std::string_view::npos)
            field.erase(0, 1);
        fields.push_back(std::move(field));
        field.clear();
        wasQuoted = false;
    };
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c != '"') {
                field += c;
            } else if (i + 1 < line.size() && line[i + 1] == '"') {
                field += '"';
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == '"') {
            // A quote outside a quoted run opens one. Text after the closing quote and before the
            // comma still joins the same field.
            quoted = wasQuoted = true;
        } else if (c == ',') {
            finish();
        } else {
            field += c;
        }
    }
    // The last field has no comma after it, so an empty line still yields one empty field, which
    // rowOf rejects by its field count.
    finish();
    return fields;
}

std::optional<int> wholeNumber(std::string_view text, int low, int high) {
    int value = 0;
    // from_chars must use up the whole text, so "12a", " 12" and "+12" all fail, as does empty
    // text.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() || value < low ||
        value > high)
        return std::nullopt;
    return value;
}

std::optional<std::int16_t> count16(std::string_view text) {
    const auto value = wholeNumber(text, -32768, 32767);
    return value ? std::optional<std::int16_t>(static_cast<std::int16_t>(*value)) : std::nullopt;
}

// "3.21" as 321 hundredths; at most two decimals. No sign: "-0.15" is no share, though
// its whole part alone reads as 0.
std::optional<std::int16_t> hundredths(std::string_view text) {
    if (text.starts_with('-'))
        return std::nullopt;
    const auto point = text.find('.');
    // 327 caps the whole part because 327.67 is the largest share that fits in int16 hundredths.
    // 327.99 passes here and then fails the total check.
    const auto whole = wholeNumber(text.substr(0, point), 0, 327);
    if (!whole)
        return std::nullopt;
    int fraction = 0;
    if (point != std::string_view::npos) {
        const std::string_view digits = text.substr(point + 1);
        if (digits.empty() || digits.size() > 2)
            return std::nullopt;
        const auto value = wholeNumber(digits, 0, 99);
        if (!value)
            return std::nullopt;
        // One digit means tenths: "3.2" gives 320, "3.21" gives 321, and "3." with no digits was
        // rejected above.
        fraction = digits.size() == 1 ? *value * 10 : *value;
    }
    const int total = *whole * 100 + fraction;
    return total > 32767 ? std::nullopt : std::optional<std::int16_t>(std::int16_t(total));
}

// "hh:mm" on `day`, or "yyyy-mm-dd hh:mm".
std::optional<std::int64_t> localMinuteOfTime(std::string_view text,
                                              const std::optional<DateTime>& day) {
    DateTime when;
    // The long form is exactly 16 characters, as in "2023-12-05 14:07". Its date is cut off so
    // that the time check below serves both forms.
    if (text.size() == 16 && text[4] == '-' && text[7] == '-' && text[10] == ' ') {
        const auto year = wholeNumber(text.substr(0, 4), 1970, 9999);
        const auto month = wholeNumber(text.substr(5, 2), 1, 12);
        const auto date = wholeNumber(text.substr(8, 2), 1, 31);
        if (!year || !month || !date)
            return std::nullopt;
        when = {*year, *month, *date, 0, 0, 0};
        text.remove_prefix(11);
    } else if (day) {
        when = *day;
    } else {
        return std::nullopt;
    }
    if (text.size() != 5 || text[2] != ':')
        return std::nullopt;
    const auto hour = wholeNumber(text.substr(0, 2), 0, 23);
    const auto minute = wholeNumber(text.substr(3, 2), 0, 59);
    if (!hour || !minute)
        return std::nullopt;
    when.hour = *hour;
    when.minute = *minute;
    when.second = 0;
    // A day past the month's end would land in the next month: not a date.
    const DateTime back = fromSeconds(toSeconds(when));
    if (back.day != when.day)
        return std::nullopt;
    return localMinuteOf(when);
}

// Fields of a row before the busy share's split was written, and since.
constexpr std::size_t kUnsplitFields = 5 + kHopBuckets;
constexpr std::size_t kSplitFields = kUnsplitFields + kAirtimeClasses;

std::optional<HistoryRow> rowOf(std::string_view line, const std::optional<DateTime>& day) {
    const std::vector<std::string> fields = splitCsvLine(line);
    // Only the older or the newer width is accepted. An unquoted field holding a comma makes one
    // field too many, and the line is skipped.
    if (fields.size() != kUnsplitFields && fields.size() != kSplitFields)
        return std::nullopt;
    HistoryRow row;
    const auto minute = localMinuteOfTime(fields[0], day);
    const auto packets = count16(fields[1]);
    const auto topTotal = count16(fields[3]);
    const auto busy = hundredths(fields[4]);
    if (!minute || !packets || !topTotal || !busy)
        return std::nullopt;
    row.localMinute = *minute;
    row.packets = *packets;
    row.topUser = fields[2];
    row.topTotal = *topTotal;
    row.busyHundredthsPercent = *busy;
    for (std::size_t bucket = 0; bucket < kHopBuckets; ++bucket) {
        const auto reliability = count16(fields[5 + bucket]);
        if (!reliability)
            return std::nullopt;
        row.hopReliability[bucket] = *reliability;
    }
    // An older file has no split: its minutes keep 0, as the history's older rows do.
    for (std::size_t c = 0; c + kUnsplitFields < fields.size(); ++c) {
        const auto share = hundredths(fields[kUnsplitFields + c]);
        if (!share)
            return std::nullopt;
        row.busySplitHundredths[c] = *share;
    }
    return row;
}

}  // namespace

std::string historyCsvText(const HistorySpan& span, std::span<const HistoryRow> rows) {
    std::string text = dayCsvHeader();
    for (const HistoryRow& row : rows) {
        const DateTime start = localDateTimeOf(row.localMinute);
        std::string time = twoDigits(start.hour) + ":" + twoDigits(start.minute);
        // Longer spans add the window date so that readDayCsv can place each row without a date
        // from the file name.
        if (span.kind != HistorySpanKind::Day)
            time = windowDate(start) + " " + time;
        text += dayCsvRow(time, slotOf(row));
    }
    return text;
}

std::string historyCsvFileName(const HistorySpan& span) {
    // The date comes from span.first and the length from the span kind's name.
    return "BremoraHistory-" + windowDate(span.first) + "-" + historySpanKindName(span.kind) +
           ".csv";
}

std::optional<DateTime> dayCsvFileDate(std::string_view fileName, const DateTimeTexts& texts) {
    constexpr std::string_view kPrefix = "BremoraDay-";
    constexpr std::string_view kSuffix = ".csv";
    if (!fileName.starts_with(kPrefix) || !fileName.ends_with(kSuffix))
        return std::nullopt;
    // For "BremoraDay-5-Dec-2023.csv" the middle is "5-Dec-2023": the day comes before the first
    // dash, the year after the last dash, and the month name sits between them.
    std::string_view date = fileName.substr(kPrefix.size());
    date.remove_suffix(kSuffix.size());
    const auto first = date.find('-');
    const auto last = date.rfind('-');
    // When first equals last there is only one dash, so no month lies between.
    if (first == std::string_view::npos || first == last)
        return std::nullopt;
    const auto day = wholeNumber(date.substr(0, first), 1, 31);
    const auto year = wholeNumber(date.substr(last + 1), 1970, 9999);
    const std::string_view monthName = date.substr(first + 1, last - first - 1);
    const DateTimeTexts english;
    int month = 0;
    for (int m = 1; m <= 12 && month == 0; ++m) {
        // The month matches either the given texts or the default-built ones, so a name written
        // under either naming still reads.
        if (monthName == texts.abbreviatedMonth(m) || monthName == english.abbreviatedMonth(m))
            month = m;
    }
    if (!day || !year || month == 0)
        return std::nullopt;
    const DateTime when{*year, month, *day, 0, 0, 0};
    // Rejects a day past the month's end, such as 31-Apr.
    if (fromSeconds(toSeconds(when)).day != *day)
        return std::nullopt;
    return when;
}

DayCsvRead readDayCsv(std::string_view text, std::optional<DateTime> day) {
    DayCsvRead read;
    const std::string header = dayCsvHeader();
    // The header's last two characters, its line end, are dropped so it compares with lines read
    // without theirs.
    const std::string_view headerLine(header.data(), header.size() - 2);
    // The header of a file written before the split columns were added at its end.
    const std::string_view unsplitHeaderLine = headerLine.substr(0, headerLine.find(",Direct %"));
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // LF and CRLF files read alike.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line == headerLine || line == unsplitHeaderLine)
            continue;
        // Blank lines and both header forms were skipped above without being counted, so only real
        // row failures count as skipped.
        if (auto row = rowOf(line, day))
            read.rows.push_back(std::move(*row));
        else
            ++read.skippedLines;
    }
    return read;
}

}  // namespace bremora
