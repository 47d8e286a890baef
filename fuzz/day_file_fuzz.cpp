// The day file as read at start-up, whatever a disk, a crash or a hand has left in it.
// The first byte chooses the form: 0 gives the rest as a whole file, which the checksum
// nearly always stops; 1 and 2 seal the rest as the payload of a version 1 or 2 file and
// any other value as that of a file of the current version, so that the layout readers
// behind the checksum are reached. Whatever is
// accepted must write back to a file that reads back the same.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "core/stats/day_file.h"
#include "core/util/crc32.h"

namespace {

using bremora::SavedDay;

std::string sealed(std::string_view payload, std::uint16_t version) {
    std::string file = "BRMDAY";
    auto put = [&file](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            file += static_cast<char>(value >> (8 * i) & 0xFF);
    };
    put(version, 2);
    put(static_cast<std::uint32_t>(payload.size()), 4);
    put(bremora::crc32(payload), 4);
    file += payload;
    return file;
}

std::string written(const SavedDay& day) {
    std::string out;
    bremora::encodeDayFile(day.day, day.store, day.windowMinutes, day.windowPackets, day.windowBars,
                           out);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string file = data[0] == 0
                                 ? std::string(rest)
                                 : sealed(rest, data[0] <= 2 ? data[0] : bremora::kDayFileVersion);

    static auto day = std::make_unique<SavedDay>();
    if (!bremora::decodeDayFile(file, *day))
        return 0;
    const std::string again = written(*day);
    static auto second = std::make_unique<SavedDay>();
    if (!bremora::decodeDayFile(again, *second))
        std::abort();
    if (written(*second) != again)
        std::abort();
    return 0;
}
