// Airtime of frames rebuilt from texts heard on the air: whatever the texts, a finite
// time no shorter than the smallest frame and no longer than full stuffing allows.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/stats/airtime.h"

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
    return 0;
}
