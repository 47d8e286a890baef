// The settings reader over any bytes a hand-edited "bremora.ini" could hold, and the
// password scramble's promise: whatever goes in comes back, and the stored form never
// holds a character the settings file would cut at or read as a key.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/config/password_scramble.h"
#include "core/config/settings_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bremora::PasswordScramble scramble = [] {
        bremora::PasswordScramble table;
        table.fillScrambleTable();
        return table;
    }();
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    bremora::Settings settings;
    bremora::readSettingsText(text, settings, scramble);

    const std::string stored = scramble.encrypt(text);
    if (stored.find_first_of(",=\r\n") != std::string::npos)
        std::abort();
    if (scramble.decrypt(stored) != text)
        std::abort();
    return 0;
}
