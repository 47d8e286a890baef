// The error log as found on disk (the user may edit it, a crash may cut it): whatever it
// holds, one more entry keeps everything before its last line, and leaves that entry,
// counted or not, as the last line.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "core/links/error_log.h"

namespace {

std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("bremora-error-log-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path log = folder / "corvel32.err";

    // The first byte splits the input into the log found and the frame data.
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.empty() ? 0 : std::min<std::size_t>(data[0], size - 1);
    const std::string found(input.substr(input.empty() ? 0 : 1, split));
    const std::string frameData(input.substr(input.empty() ? 0 : 1 + split));
    std::ofstream(log, std::ios::binary | std::ios::trunc) << found;

    bremora::appendErrorLog(folder, "Overflow", "AGW", frameData);
    const std::string after = readAll(log);
    const std::string entry = "\"Overflow: AGW frame: " + bremora::escapeLogText(frameData) + "\"";

    if (after == found + entry + "\r\n")
        return 0;
    // Otherwise the last line was this very entry and now carries its count; what came
    // before it is as it was.
    if (!after.ends_with(" times)\r\n"))
        std::abort();
    const std::size_t lastLine = after.rfind("\r\n", after.size() - 3);
    const std::size_t start = lastLine == std::string::npos ? 0 : lastLine + 2;
    if (after.compare(0, start, found, 0, start) != 0)
        std::abort();
    if (!found.substr(start).starts_with(entry) || !found.ends_with("\r\n"))
        std::abort();
    // " (N times)" with N from 2, written without leading zeros.
    std::string_view count = std::string_view(after).substr(start + entry.size());
    if (!count.starts_with(" (") || !count.ends_with(" times)\r\n"))
        std::abort();
    count = count.substr(2, count.size() - 2 - sizeof " times)\r\n" + 1);
    if (count.empty() || count.front() == '0' || (count.size() == 1 && count.front() < '2') ||
        count.find_first_not_of("0123456789") != std::string_view::npos)
        std::abort();
    return 0;
}
