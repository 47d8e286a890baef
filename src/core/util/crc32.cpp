#include "core/util/crc32.h"

#include <array>

namespace bremora {

namespace {

// Slicing by 8: eight tables let the loop take eight bytes per step, so checking or
// sealing a day file of a few hundred kilobytes stays a small part of a millisecond.
using Tables = std::array<std::array<std::uint32_t, 256>, 8>;

constexpr Tables makeTables() {
    Tables t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[0][i] = c;
    }
    for (std::size_t k = 1; k < t.size(); ++k) {
        for (std::uint32_t i = 0; i < 256; ++i)
            t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
    }
    return t;
}

constexpr Tables kTables = makeTables();

std::uint32_t byteAt(std::string_view bytes, std::size_t i) {
    return static_cast<unsigned char>(bytes[i]);
}

}  // namespace

std::uint32_t crc32(std::string_view bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        const std::uint32_t low = c ^ (byteAt(bytes, i) | byteAt(bytes, i + 1) << 8 |
                                       byteAt(bytes, i + 2) << 16 | byteAt(bytes, i + 3) << 24);
        c = kTables[7][low & 0xFF] ^ kTables[6][(low >> 8) & 0xFF] ^
            kTables[5][(low >> 16) & 0xFF] ^ kTables[4][low >> 24] ^
            kTables[3][byteAt(bytes, i + 4)] ^ kTables[2][byteAt(bytes, i + 5)] ^
            kTables[1][byteAt(bytes, i + 6)] ^ kTables[0][byteAt(bytes, i + 7)];
    }
    for (; i < bytes.size(); ++i)
        c = kTables[0][(c ^ byteAt(bytes, i)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

}  // namespace bremora
