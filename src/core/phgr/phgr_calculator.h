#pragma once
// The PHGR calculator's behaviour: the probe beacon text from the entries, the comment
// rule, and "Save Settings".
#include <cstddef>
#include <string>
#include <string_view>

#include "core/config/settings_editor.h"

namespace bremora {

inline constexpr std::size_t kMaxPhgrCommentLength = 34;

inline constexpr std::string_view kPhgrCalculatedMessage =
    "Cut and paste the 'Beacon Text to use' into your APRS program beacon text\r"
    "Then your personal APRS network probe is set-up";

// The entries as typed. A newly opened calculator starts with these values.
struct PhgrEntries {
    std::string power = "25";  // watts
    std::string gain = "3";    // dB
    std::string perHour = "4";
    std::string comment = "Probe Enabled";
    std::string height = "10";  // feet
    std::string direction = "Omni";
};

// Exactly one of the two is set.
struct PhgrResult {
    std::string beaconText;  // "PHG", four digits, the rate character, "/", the comment
    std::string refusal;     // what is wrong with the entries, naming the entry
};

// Power and gain are numbers (a fraction rounded to the nearest, halves to even) in 16
// bits; the height likewise, from 8 to 7240 ft; the probes per hour a plain whole number
// from 1 to 35; the direction one of the list; the comment Latin-1. Anything else is
// refused, so that no text comes out whose PHGR group the probe recognition would read
// otherwise, or ignore (a rate of 0).
PhgrResult calculatePhgr(const PhgrEntries& entries);

// The comment box left: cut to its first 34 characters.
std::string phgrCommentLostFocus(std::string_view comment);

// "Save Settings": the text as PROBE_PHGR= and the probes per hour as PROBE_INTERVAL=
// (in one replacement of the settings file), then the packet source restarted. A comment
// with a comma is refused here, since the file cannot give it back. The
// refusal, or the save's failure, comes back in `refusal`, and then nothing was saved.
PhgrResult savePhgrSettings(const PhgrEntries& entries, SettingsEditor& editor);

}  // namespace bremora
