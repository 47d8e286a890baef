// Frames from the air into the channel stations: any source, destination, via list and
// information field is classed, counted and shown without harm, and the table never
// grows past its bound. The input is cut into frames of four fields at NUL bytes.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "core/channel/channel_stations.h"
#include "core/channel/station_rows.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (at <= input.size()) {
        const auto end = std::min(input.find('\0', at), input.size());
        fields.push_back(input.substr(at, end - at));
        at = end + 1;
    }
    static auto stations = std::make_unique<bremora::ChannelStations>();
    static auto rows = std::make_unique<bremora::StationRows>();
    stations->clear();
    std::int64_t now = 1'800'000'000;
    for (std::size_t i = 0; i + 4 <= fields.size(); i += 4) {
        bremora::HeardFrame frame;
        frame.source = fields[i];
        frame.destination = fields[i + 1];
        frame.digipeaters = fields[i + 2];
        frame.info = fields[i + 3];
        const auto kind = stations->frameHeard(frame, 0.25, now);
        if (bremora::classIndex(kind) >= bremora::kAirtimeClasses)
            std::abort();
        now += static_cast<std::int64_t>(fields[i].size() % 40);
    }
    if (stations->stations().size() > bremora::ChannelStations::kCapacity)
        std::abort();
    rows->refresh(*stations);
    for (std::size_t r = 0; r < rows->size(); ++r)
        rows->rowCsv(r);
    return 0;
}
