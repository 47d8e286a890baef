#pragma once
// The calibration file beside a map image (uk.bmp has uk.inf): the latitudes and
// longitudes of the image's top-left and bottom-right corners, in dot form, and the
// map's title, as comma-separated items.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace bremora {

// What one calibration file says: the corner texts upper-cased and otherwise as written,
// and the title as written.
struct MapInformation {
    std::string topLatitude;
    std::string leftLongitude;
    std::string bottomLatitude;
    std::string rightLongitude;
    std::string title;
    bool operator==(const MapInformation&) const = default;
};

// The calibration file's name for an image file name: the name up to and including its
// first ".", then "inf" (uk.north.gif -> uk.inf). nullopt for a name without ".".
std::optional<std::string> calibrationFileName(std::string_view imageFileName);

// Reads the first five items of a calibration file's text. An item ends at a comma or a
// line end; blanks and line ends before an item are skipped, blanks after an unquoted
// item are dropped (its last character is the hemisphere letter), and an item in double
// quotes may hold commas. Each corner's two items may come in either order: an item with
// N or S is its latitude. nullopt when the text holds fewer than five items.
std::optional<MapInformation> readCalibrationText(std::string_view text);

// The calibration file of the image at `imagePath`, found in the image's folder with
// letter case ignored. nullopt when there is none or it cannot be read whole.
std::optional<MapInformation> readCalibrationFile(const std::filesystem::path& imagePath);

// The chooser's information line:
// "Title    [ 53.00.00N <> 003.00.00W     52.00.00N <> 001.00.00W]".
std::string mapInformationLine(const MapInformation& information);

}  // namespace bremora
