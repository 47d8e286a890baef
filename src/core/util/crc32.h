#pragma once
// CRC-32 as in zlib, PNG and Ethernet (polynomial 0xEDB88320 reflected, initial and
// final value 0xFFFFFFFF): crc32("123456789") is 0xCBF43926.
#include <cstdint>
#include <string_view>

namespace bremora {

std::uint32_t crc32(std::string_view bytes);

}  // namespace bremora
