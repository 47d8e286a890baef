// The reader of UI-View32's "uiview32.ini" over any bytes the file could hold: whatever
// it finds is a piece of one line, so it never holds a line end.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/config/uiview32_station.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const bremora::UiView32Station station = bremora::readUiView32Station(text);
    for (const std::string& value : {station.callsign, station.lat, station.lon}) {
        if (value.find_first_of("\r\n|") != std::string::npos || value.size() > size)
            std::abort();
    }
    return 0;
}
