#pragma once
// The fields of the Setup window, one row each: where it stands, what it shows, the key
// it edits, how OK writes it and what OK refuses. The window builds its panels from this
// table, and OK, the filling and the checks all go by it, so a new setting needs one row
// here (and its key in Settings and the reader).
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "core/config/settings.h"

namespace bremora {

enum class SetupPanel { General, Agw, Probe, Ftp };

enum class SetupFieldKind {
    Text,
    Password,         // shown masked
    Choice,           // editable text with a list
    Check,            // "TRUE" when checked, "FALSE" otherwise
    ReadOnly,         // light grey, written by the PHGR calculator only
    ReadOnlyCentred,  // the same, centred
};

struct SetupField {
    std::string_view control;  // "Text1"
    SetupPanel panel;
    SetupFieldKind kind;
    std::string_view label;    // the label, or the caption of a check box
    std::string_view toolTip;  // "" for none
    std::string_view key;      // "CALLSIGN=", with its "="
    // Position among OK's writes, from 1; 0 for a field that OK does not write. Keys added
    // later take the next numbers, so that they land after the original keys in the file.
    int okOrder;
    bool upCase;
    // The field's text from the settings in memory (a check box's setting as stored).
    std::string (*shown)(const Settings&);
    // "" when OK may write the value (upper-cased where the row says so), else what is
    // wrong with it, completing a sentence that starts with the label.
    std::string_view (*refusal)(std::string_view value);
};

// Panel by panel, top to bottom, as the window shows them.
std::span<const SetupField> setupFields();

// The row's index in setupFields(); setupFields().size() when there is none.
std::size_t setupFieldIndex(std::string_view control);

// "" when the field's text comes back from the settings file as it was typed, else what
// is wrong with it, like `refusal`. The file stores a "," as "|" and only the reader of
// UNPROTO= turns it back (the password has an escape of its own), and it holds single
// bytes: a character beyond Latin-1 (kNotLatin1 here) would be saved as something else.
std::string_view refuseUnstorable(const SetupField& field, std::string_view value);

// The four panels' headings.
std::string_view setupPanelTitle(SetupPanel panel);

}  // namespace bremora
