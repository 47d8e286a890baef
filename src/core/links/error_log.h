#pragma once
// The error log "corvel32.err" in the program folder, where failures while handling
// a received AGW frame are recorded.
#include <filesystem>
#include <string>

namespace bremora {

// Appends one line: a double quote, the message, "AGW-Winsock error:", the frame's
// data text, a double quote, CR LF. A log that cannot be written is skipped
// silently; this never throws.
void appendErrorLog(const std::filesystem::path& programFolder, const std::string& message,
                    const std::string& frameData);

}  // namespace bremora
