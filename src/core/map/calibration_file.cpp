/*
 * Reads a map image's calibration file, which sits beside the image with the same name up to its
 * first dot, ends in "inf" and is found whatever its case. The file holds five comma-separated
 * items: four corner coordinates, then a title. readCalibrationFile reads at most 64 KiB and hands
 * the text to readCalibrationText, which splits it with nextItem and sorts the corners into
 * latitude and longitude. mapInformationLine formats the result as one line of text.
 */
#include "core/map/calibration_file.h"

#include <array>
#include <fstream>
#include <system_error>

#include "core/util/file_access.h"
#include "core/util/text.h"

namespace bremora {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kItems = 5;
// A calibration file is a line or two; nothing beyond this is read.
constexpr std::streamsize kMaxFileBytes = 64 * 1024;

bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Reads the item at `pos` and leaves `pos` after its comma (or at its line end).
// nullopt when no item is left.
std::optional<std::string> nextItem(std::string_view text, std::size_t& pos) {
    // Blanks and line ends before an item are skipped, so items may be spread over several lines.
    while (pos < text.size() && (isBlank(text[pos]) || isLineEnd(text[pos])))
        ++pos;
    if (pos >= text.size())
        return std::nullopt;
    std::string item;
    if (text[pos] == '"') {
        const std::size_t close = text.find('"', pos + 1);
        // A quote that is never closed takes the rest of the text. For `"A,B" x ,C` the item is
        // A,B, the " x " is skipped, and the next item is C.
        const std::size_t end = close == std::string_view::npos ? text.size() : close;
        item.assign(text.substr(pos + 1, end - pos - 1));
        pos = end == text.size() ? end : end + 1;
        // Whatever stands between the closing quote and the delimiter is not read.
        while (pos < text.size() && text[pos] != ',' && !isLineEnd(text[pos]))
            ++pos;
    } else {
        const std::size_t start = pos;
        while (pos < text.size() && text[pos] != ',' && !isLineEnd(text[pos]))
            ++pos;
        item.assign(text.substr(start, pos - start));
        // Trailing blanks are trimmed; leading ones were skipped above.
        while (!item.empty() && isBlank(item.back()))
            item.pop_back();
    }
    if (pos < text.size() && text[pos] == ',')
        ++pos;
    return item;
}

bool isLatitude(const std::string& item) {
    return contains(item, "N") || contains(item, "S");
}

}  // namespace

std::optional<std::string> calibrationFileName(std::string_view imageFileName) {
    // The first dot decides, so "map.v2.gif" gives "map.inf"; a name without a dot has no
    // calibration file.
    const std::size_t dot = imageFileName.find('.');
    if (dot == std::string_view::npos)
        return std::nullopt;
    return std::string(imageFileName.substr(0, dot + 1)) + "inf";
}

std::optional<MapInformation> readCalibrationText(std::string_view text) {
    std::array<std::string, kItems> items;
    std::size_t pos = 0;
    // Fewer than five items make the file unreadable; anything after the fifth is ignored.
    for (auto& item : items) {
        auto read = nextItem(text, pos);
        if (!read)
            return std::nullopt;
        item = std::move(*read);
    }
    MapInformation information;
    // Items 0 and 1 belong to the top-left corner and items 2 and 3 to the bottom-right. An item
    // holding N or S is taken as the latitude, so each pair may come in either order.
    for (std::size_t i = 0; i < 4; ++i) {
        // Upper-casing lets a lower-case n or s count too; the title keeps its case.
        std::string corner = toUpperAscii(items[i]);
        const bool topLeft = i < 2;
        if (isLatitude(corner))
            (topLeft ? information.topLatitude : information.bottomLatitude) = std::move(corner);
        else
            (topLeft ? information.leftLongitude : information.rightLongitude) = std::move(corner);
    }
    information.title = std::move(items[4]);
    return information;
}

std::optional<MapInformation> readCalibrationFile(const fs::path& imagePath) {
    const auto name = calibrationFileName(imagePath.filename().string());
    if (!name)
        return std::nullopt;
    const auto file = findFileIgnoringCase(imagePath.parent_path(), *name);
    std::error_code ec;
    if (!file || !fs::is_regular_file(*file, ec))
        return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string text(static_cast<std::size_t>(kMaxFileBytes), '\0');
    in.read(text.data(), kMaxFileBytes);
    // A file shorter than the limit sets only the eof and fail bits, so only a read error gives up
    // here; gcount then trims the text to what was read.
    if (in.bad())
        return std::nullopt;
    text.resize(static_cast<std::size_t>(in.gcount()));
    return readCalibrationText(text);
}

// Gives, for example, "Town    [ 5241N <> 00230W     5230N <> 00200W]".
std::string mapInformationLine(const MapInformation& information) {
    return information.title + "    [ " + information.topLatitude + " <> " +
           information.leftLongitude + "     " + information.bottomLatitude + " <> " +
           information.rightLongitude + "]";
}

}  // namespace bremora
