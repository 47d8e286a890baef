/*
 * Turns the calculator's entries into the PHG probe beacon text. Entries are checked in a fixed
 * order, and the first one at fault is named in the refusal. Saving stores the accepted text and
 * the rate in one change of the settings file, then restarts the packet source. The digit for each
 * field comes from phgr_digits.
 */
#include "core/phgr/phgr_calculator.h"

#include <charconv>
#include <cstdint>
#include <optional>

#include "core/phgr/phgr_digits.h"
#include "core/util/rounding.h"
#include "core/util/text.h"

namespace bremora {

namespace {

PhgrResult refused(std::string reason) {
    return {{}, std::move(reason)};
}

// Digits without a leading zero: the value goes into the settings file as typed. A rate
// of 0 announces a probe that every listener ignores and that the own beacon never sends.
std::optional<std::int16_t> plainRate(std::string_view text) {
    // A leading zero is refused here, which also refuses "0". from_chars below refuses a leading
    // blank, and the end check refuses trailing text.
    if (text.empty() || text.front() == '0')
        return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A minus sign parses but falls below 1 and is refused.
    if (error != std::errc() || end != text.data() + text.size() || value < 1 ||
        value > kMaxPhgRate) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(value);
}

}  // namespace

PhgrResult calculatePhgr(const PhgrEntries& entries) {
    const auto watts = parseInt16(entries.power);
    if (!watts)
        return refused("Radio TX Power must be a number of watts up to 32767.");
    const auto feet = parseRoundedNumber(entries.height);
    // The range is checked before the value is narrowed to 32 bits for heightDigit.
    const auto height = feet && *feet >= kMinPhgHeightFeet && *feet <= kMaxPhgHeightFeet
                            ? heightDigit(static_cast<std::int32_t>(*feet))
                            : std::nullopt;
    if (!height)
        return refused("Height Above Local Terrain must be a number of feet from 8 to 7240.");
    const auto dB = parseInt16(entries.gain);
    if (!dB)
        return refused("Antenna Gain must be a number of dB up to 32767.");
    const auto direction = directionDigit(entries.direction);
    if (!direction)
        return refused("Antenna Direction must be one of Omni, N, NE, E, SE, S, SW, W, NW.");
    const auto perHour = plainRate(entries.perHour);
    if (!perHour) {
        return refused(
            "Beacons TX Per Hour must be a whole number from 1 to 35, without leading zeros "
            "or blanks.");
    }
    // Checked last among the entries, so a fault in the numbers is reported first.
    if (holdsNotLatin1(entries.comment))
        return refused("Comment " + std::string(kOnlyLatin1) + ".");
    // With the defaults this gives "PHG", four digits for 25 W, 10 ft, 3 dB and Omni, the
    // character for 4 an hour, then "/Probe Enabled".
    std::string text = "PHG";
    text += powerDigit(*watts);
    text += *height;
    text += gainDigit(*dB);
    text += *direction;
    // perHour has already passed plainRate, so it lies between 1 and kMaxPhgRate.
    text += *rateChar(*perHour);
    text += '/';
    text += entries.comment;
    return {std::move(text), {}};
}

std::string phgrCommentLostFocus(std::string_view comment) {
    // Cuts by bytes; a shorter comment comes back whole.
    return std::string(comment.substr(0, kMaxPhgrCommentLength));
}

PhgrResult savePhgrSettings(const PhgrEntries& entries, SettingsEditor& editor) {
    PhgrResult result = calculatePhgr(entries);
    // A refusal from the calculation comes back unchanged, and nothing is written.
    if (!result.refusal.empty())
        return result;
    // The settings file would store it as "|", and the beacon would carry that.
    if (entries.comment.find(',') != std::string::npos)
        return refused("Comment must not hold a comma.");
    // PROBE_INTERVAL gets the text as typed, which plainRate has limited to plain digits.
    if (std::string failure = editor.changeConfigs({{"PROBE_PHGR=", result.beaconText, false},
                                                    {"PROBE_INTERVAL=", entries.perHour, false}});
        !failure.empty()) {
        return refused("Settings not saved: " + failure);
    }
    // The packet source is restarted only after the save succeeded, so a failed save leaves it
    // running as before.
    editor.startUpComms();
    return result;
}

}  // namespace bremora
