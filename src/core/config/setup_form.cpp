/*
 * Fills the Setup window's texts from the settings in memory, applies the rules run when a field
 * is left, and carries out OK. Each function walks setupFields() by index, so a SetupValues vector
 * must hold its texts in the same row order; the loops stop at the shorter of the two. setupOk
 * first runs refuseSetup, then builds the ordered writes with setupChanges and hands them to the
 * editor in one call. It restarts the packet source only when that call reports no failure.
 */
#include "core/config/setup_form.h"

#include <algorithm>

#include "core/config/setup_fields.h"
#include "core/util/text.h"

namespace bremora {

SetupValues setupValuesFrom(const Settings& settings) {
    SetupValues values;
    for (const SetupField& field : setupFields())
        values.push_back(field.shown(settings));
    return values;
}

bool setupBoxChecked(std::string_view stored) {
    return stored == "TRUE";
}

std::string setupBoxValue(bool checked) {
    return checked ? "TRUE" : "FALSE";
}

std::string unprotoLostFocus(std::string_view text) {
    return replaceAll(text, "APRS,", "");
}

std::string objectNameLostFocus(std::string_view text) {
    return toUpperAscii(trimBlanksView(text));
}

std::string refuseSetup(const SetupValues& values) {
    const auto fields = setupFields();
    for (std::size_t i = 0; i < fields.size() && i < values.size(); ++i) {
        const SetupField& field = fields[i];
        // A row with okOrder 0 is never written, so its text is not checked either.
        if (field.okOrder == 0)
            continue;
        // Checked as it will be stored.
        const std::string stored = field.upCase ? toUpperAscii(values[i]) : values[i];
        // The storage check comes first, and the row's own refusal runs only when it passes, so a
        // field gets at most one message.
        std::string_view wrong = refuseUnstorable(field, stored);
        if (wrong.empty() && field.refusal != nullptr)
            wrong = field.refusal(stored);
        // The first failing row in table order ends the check, and the message is its label, a
        // blank, the refusal and a full stop.
        if (!wrong.empty())
            return std::string(field.label) + " " + std::string(wrong) + ".";
    }
    return {};
}

std::vector<SettingChange> setupChanges(const SetupValues& values, const SettingsEditor& editor) {
    const auto fields = setupFields();
    std::vector<std::size_t> written;
    for (std::size_t i = 0; i < fields.size() && i < values.size(); ++i) {
        if (fields[i].okOrder > 0)
            written.push_back(i);
    }
    // Sorting the indexes by okOrder makes the writes follow the file's key order rather than the
    // window's panel order.
    std::sort(written.begin(), written.end(),
              [&](std::size_t a, std::size_t b) { return fields[a].okOrder < fields[b].okOrder; });

    std::vector<SettingChange> changes;
    for (const std::size_t i : written) {
        const SetupField& field = fields[i];
        std::string value = values[i];
        // The map folder that the file leaves to this system's default stays unnamed, so
        // that the default may follow the system (a moved program, UI-View32 installed).
        if (field.key == "MAPS_DIR=" && !editor.settings().mapsDirChosen &&
            value == editor.settings().MAPS_DIR)
            continue;
        // Only the exact text "TRUE" counts as checked, so "true" or "" is written as "FALSE".
        if (field.kind == SetupFieldKind::Check)
            value = setupBoxValue(setupBoxChecked(value));
        if (field.kind == SetupFieldKind::Password)
            value = editor.encrypt(value);
        changes.push_back({std::string(field.key), std::move(value), field.upCase});
    }
    return changes;
}

std::string setupOk(const SetupValues& values, SettingsEditor& editor) {
    if (std::string refusal = refuseSetup(values); !refusal.empty())
        return refusal;
    if (std::string failure = editor.changeConfigs(setupChanges(values, editor));
        !failure.empty()) {
        return "Settings not saved: " + failure;
    }
    // This is reached only after changeConfigs reported no failure.
    editor.startUpComms();
    return {};
}

}  // namespace bremora
