#include "core/links/uiview32_objects.h"

#include <cstdint>
#include <limits>

#include "core/map/lat_lon_decimal.h"
#include "core/util/text.h"

namespace bremora {

namespace {

// Positions in the object record's function table (0 to 6 are the dispatch base).
constexpr std::uint8_t kFlagMember = 7;
constexpr std::uint8_t kFirstNumberMember = 9;
constexpr std::uint8_t kSecondNumberMember = 11;
constexpr std::uint8_t kName = 13;
constexpr std::uint8_t kSymbolCode = 14;
constexpr std::uint8_t kLatitude = 16;
constexpr std::uint8_t kLongitude = 18;
constexpr std::uint8_t kComment = 20;
constexpr std::uint8_t kSymbolTable = 23;
constexpr std::uint8_t kCreationFlagMember = 25;

constexpr std::int16_t kUnsetNumber = std::numeric_limits<std::int16_t>::min();

}  // namespace

float toDecimalDegrees(std::string_view positionText, bool latitude) {
    // A decimal comma reads as a point, and so does the "|" that the settings file
    // keeps in its place (commas separate items there).
    const std::string text = replaceAll(replaceAll(positionText, ",", "."), "|", ".");
    const std::size_t dot = text.find('.');
    // Two degree-minute digits must stand before the ".".
    if (dot == std::string::npos || dot < 2)
        return 0.0f;
    const std::size_t minutesStart = dot - 2;
    const std::string dotForm =
        text.substr(0, minutesStart) + "." + text.substr(minutesStart, latitude ? 6 : 7);
    return convertLatORLontoDecimal(dotForm);
}

std::vector<RecordMember> objectRecordCreationMembers() {
    return {{kCreationFlagMember, true}};
}

std::vector<RecordMember> objectRecordMembers(const std::string& objectName,
                                              const std::string& comment, float latitude,
                                              float longitude) {
    return {
        {kName, objectName},
        {kLatitude, latitude},
        {kLongitude, longitude},
        {kComment, comment},
        {kSymbolCode, std::string("?")},
        {kSymbolTable, std::string("\\")},
        {kFirstNumberMember, kUnsetNumber},
        {kSecondNumberMember, kUnsetNumber},
        {kFlagMember, true},
    };
}

}  // namespace bremora
