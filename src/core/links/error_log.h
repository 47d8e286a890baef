#pragma once
// The error log "corvel32.err" in the program folder, where failures while handling
// a received AGW frame are recorded.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace bremora {

// The log never grows beyond this; when an entry would pass it, the older half goes.
inline constexpr std::uintmax_t kErrorLogLimit = 1024 * 1024;

// Appends one line: a double quote, the message, ": ", the link the frame came through
// (`link`: "AGW", "KISS" or "KISS Serial", as COMMS names it), " frame: ", the frame's
// bytes, a double quote, CR LF, as in
//   "Not an AX.25 frame (address field cut short), dropped: KISS frame: \x82\xA0"
// Control bytes, the backslash and the double quote are written escaped, so every entry
// stays on its one line. An entry equal to the last line's is not written again: that
// line gets the count instead, as in "...: AGW frame: ..." (3 times). A log that cannot
// be written is skipped silently; this never throws.
void appendErrorLog(const std::filesystem::path& programFolder, const std::string& message,
                    std::string_view link, const std::string& frameData);

// Appends one line for a failure that is no frame's: the message between double quotes,
// escaped as above.
void appendErrorLog(const std::filesystem::path& programFolder, const std::string& message);

// \r, \n, \t, \0, \\, \" and \xNN for the other control bytes; other bytes as they are.
std::string escapeLogText(std::string_view text);

}  // namespace bremora
