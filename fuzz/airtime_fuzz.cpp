// Airtime of frames rebuilt from texts heard on the air: whatever the texts, a finite
// time no shorter than the smallest frame and no longer than full stuffing allows. A
// frame's own bytes give exactly the bits a bit-by-bit count gives.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/stats/airtime.h"

namespace {

// Flags, bytes, FCS and stuffed bits of `bytes`, worked out one bit at a time.
double bitByBitRawBits(const std::string& bytes) {
    unsigned crc = 0xFFFF;
    for (const char c : bytes) {
        for (int bit = 0; bit < 8; ++bit) {
            const bool feedback = ((crc ^ (static_cast<unsigned char>(c) >> bit)) & 1) != 0;
            crc = (crc >> 1) ^ (feedback ? 0x8408 : 0);
        }
    }
    crc ^= 0xFFFF;
    std::string sent = bytes;
    sent += static_cast<char>(crc & 0xFF);
    sent += static_cast<char>(crc >> 8);
    int ones = 0;
    int stuffed = 0;
    for (const char c : sent) {
        for (int bit = 0; bit < 8; ++bit) {
            ones = ((static_cast<unsigned char>(c) >> bit) & 1) != 0 ? ones + 1 : 0;
            if (ones == 5) {
                ++stuffed;
                ones = 0;
            }
        }
    }
    return 16.0 + 8.0 * static_cast<double>(sent.size()) + stuffed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider provider(data, size);
    const std::string destination = provider.ConsumeRandomLengthString(16);
    const std::string source = provider.ConsumeRandomLengthString(16);
    const std::string digipeaters = provider.ConsumeRandomLengthString(120);
    const auto infoLength = provider.ConsumeIntegralInRange<std::size_t>(0, 1000);
    const std::string info = provider.ConsumeRemainingBytesAsString();

    const bremora::HeardFrame frame{destination, source, digipeaters, info, infoLength};
    const double bits = bremora::frameBits(frame);
    std::size_t addresses = 2;
    for (const char c : digipeaters)
        addresses += c == ',' ? 1 : 0;
    ++addresses;  // at most one more entry than commas
    const double infoBytes = static_cast<double>(std::max(info.size(), infoLength));
    const double minimum = 16 + 8 * (2 * 7 + 2 + infoBytes + 2);
    const double maximumBytes = static_cast<double>(addresses) * 7 + 2 + infoBytes + 2;
    // At most one stuffed bit per five data bits.
    const double maximum = 16 + 8 * maximumBytes * 1.2 + 1;
    if (!std::isfinite(bits) || bits < minimum || bits > maximum)
        std::abort();
    if (bremora::frameAirtimeSeconds(frame, 1200) * 1200 - bits > 1e-6)
        std::abort();
    // The information field's bytes as a frame of their own.
    if (bremora::rawFrameBits(info) != bitByBitRawBits(info))
        std::abort();
    return 0;
}
