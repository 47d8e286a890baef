#include "core/links/error_log.h"

#include <fstream>

namespace bremora {

void appendErrorLog(const std::filesystem::path& programFolder, const std::string& message,
                    const std::string& frameData) {
    try {
        std::ofstream log(programFolder / "corvel32.err", std::ios::binary | std::ios::app);
        if (!log)
            return;
        log << '"' << message << "AGW-Winsock error:" << frameData << "\"\r\n";
    } catch (...) {
        // The log is the last resort for reporting; a failure here has nowhere to go.
    }
}

}  // namespace bremora
