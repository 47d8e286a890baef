#pragma once
// The Setup window's behaviour: the texts it is filled with, the rules applied when a
// field is left, and OK. The window holds the controls; the rules live here.
#include <string>
#include <string_view>
#include <vector>

#include "core/config/setting_change.h"
#include "core/config/settings.h"
#include "core/config/settings_editor.h"

namespace bremora {

// One text per row of setupFields(), in the same order. A check box's text is its setting
// as stored: the box is checked only for exactly "TRUE".
using SetupValues = std::vector<std::string>;

// Every field's text from the settings in memory, as the "&Setup" menu fills them.
SetupValues setupValuesFrom(const Settings& settings);

bool setupBoxChecked(std::string_view stored);
// What a check box saves: "TRUE" or "FALSE".
std::string setupBoxValue(bool checked);

// "Unproto" left: the field holds the digipeater path only, so every "APRS," goes.
std::string unprotoLostFocus(std::string_view text);
// "Bremora Callsign" left: blanks at both ends removed, in capitals.
std::string objectNameLostFocus(std::string_view text);

// "" when OK may save every field, else one message naming the first field that cannot
// be used (its label, then what is wrong).
std::string refuseSetup(const SetupValues& values);

// OK's writes, in their order: the value as typed, upper-cased where the row says so
// (done by changeConfig), check boxes as "TRUE"/"FALSE", the password scrambled. A map
// folder left at the default of a file that names none is not written.
std::vector<SettingChange> setupChanges(const SetupValues& values, const SettingsEditor& editor);

// OK: refuses unusable values, else saves every field in one replacement of the settings
// file and restarts the packet source. "" when the window may close; otherwise a message
// for the user, and nothing was written.
std::string setupOk(const SetupValues& values, SettingsEditor& editor);

}  // namespace bremora
