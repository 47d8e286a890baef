/*
 * Writes and reads the lock text that names the process holding the program folder, as a pid line
 * and a since line of date and time, and builds the message shown when a second start is refused.
 * Reading takes the lines in any order, with LF or CR LF ends, and needs both to be valid.
 */
#include "core/config/instance_lock.h"

#include <charconv>

namespace bremora {

namespace {

// "2026-12-13 12:00:05"
std::string isoText(const DateTime& when) {
    std::string text;
    // Pads with zeros up to `width`; a longer number is written whole, so year 12345 takes five
    // digits.
    const auto digits = [&text](int value, int width) {
        std::string number = std::to_string(value);
        text.append(number.size() < static_cast<std::size_t>(width)
                        ? static_cast<std::size_t>(width) - number.size()
                        : 0,
                    '0');
        text += number;
    };
    digits(when.year, 4);
    text += '-';
    digits(when.month, 2);
    text += '-';
    digits(when.day, 2);
    text += ' ';
    digits(when.hour, 2);
    text += ':';
    digits(when.minute, 2);
    text += ':';
    digits(when.second, 2);
    return text;
}

// Reads `count` digits of `text` at `at` into `value`.
bool readDigits(std::string_view text, std::size_t at, std::size_t count, int& value) {
    if (at + count > text.size())
        return false;
    // Every character is checked as a digit first, so from_chars reads all `count` of them and
    // cannot stop early or fail.
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
    }
    std::from_chars(text.data() + at, text.data() + at + count, value);
    return true;
}

std::optional<DateTime> parseIsoText(std::string_view text) {
    DateTime when;
    // Only the exact layout yyyy-mm-dd hh:mm:ss, 19 characters long, is taken.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' ||
        text[13] != ':' || text[16] != ':')
        return std::nullopt;
    if (!readDigits(text, 0, 4, when.year) || !readDigits(text, 5, 2, when.month) ||
        !readDigits(text, 8, 2, when.day) || !readDigits(text, 11, 2, when.hour) ||
        !readDigits(text, 14, 2, when.minute) || !readDigits(text, 17, 2, when.second))
        return std::nullopt;
    return when;
}

}  // namespace

std::string instanceLockText(const InstanceHolder& holder) {
    return "pid=" + std::to_string(holder.pid) + "\nsince=" + isoText(holder.since) + "\n";
}

std::optional<InstanceHolder> parseInstanceLock(std::string_view text) {
    InstanceHolder holder;
    bool pidFound = false;
    bool sinceFound = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line needs no line end; the loop ends once the text is used up.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // A later line of the same kind replaces the earlier verdict, so a bad second pid line
        // rejects the lock.
        if (line.starts_with("pid=")) {
            const std::string_view digits = line.substr(4);
            const auto result =
                std::from_chars(digits.data(), digits.data() + digits.size(), holder.pid);
            // The whole rest of the line must be digits and the pid above 0: "pid=12x", "pid=" and
            // "pid=0" all fail.
            pidFound = result.ec == std::errc{} && result.ptr == digits.data() + digits.size() &&
                       holder.pid > 0;
        } else if (line.starts_with("since=")) {
            const auto since = parseIsoText(line.substr(6));
            sinceFound = since.has_value();
            if (since)
                holder.since = *since;
        }
    }
    if (!pidFound || !sinceFound)
        return std::nullopt;
    return holder;
}

std::string instanceRefusedText(std::string_view folder,
                                const std::optional<InstanceHolder>& holder) {
    std::string text = "Bremora is already running on the program folder ";
    text += folder;
    // Without a parsed holder the message names the folder alone.
    if (holder) {
        text +=
            " (process " + std::to_string(holder->pid) + ", since " + isoText(holder->since) + ")";
    } else {
        text += " (a process that has not said who it is)";
    }
    text +=
        ". Two on one folder would send every beacon twice; stop that one first, or give "
        "this one a folder of its own with BREMORA_HOME.";
    return text;
}

}  // namespace bremora
