/*
 * Turns settings text into Settings. The fields are first reset to their defaults, then each item
 * is tested against every entry of the key table, and each matching entry's setter takes the
 * value. The setters differ only in how they convert: text is taken as it is, numbers and bit
 * rates are dropped when they do not parse, and the password is unscrambled.
 */
#include "core/config/settings_reader.h"

#include <charconv>
#include <string>

#include "core/config/settings_items.h"
#include "core/util/rounding.h"
#include "core/util/text.h"

namespace bremora {

namespace {

using Apply = void (*)(Settings&, const std::string& value, const PasswordScramble&);

template <std::string Settings::*Field>
void setText(Settings& settings, const std::string& value, const PasswordScramble&) {
    settings.*Field = value;
}

// A value that is no 16-bit number is ignored rather than turned into something else.
template <std::int16_t Settings::*Field>
void setNumber(Settings& settings, const std::string& value, const PasswordScramble&) {
    if (const auto number = parseInt16(value))
        settings.*Field = *number;
}

// A bit rate is a whole number above 0; anything else is ignored.
template <std::int32_t Settings::*Field>
void setBitRate(Settings& settings, const std::string& value, const PasswordScramble&) {
    const std::string_view digits = trimBlanksView(value);
    std::int32_t rate = 0;
    // from_chars must use up every digit and the rate must be above 0. "9600" reads as 9600, while
    // "9600 bps", "0" and "-1200" leave the field as it was.
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), rate);
    if (ec == std::errc() && end == digits.data() + digits.size() && rate > 0)
        settings.*Field = rate;
}

void setTxBeacon(Settings& settings, const std::string& value, const PasswordScramble&) {
    // Only the exact text "FALSE" turns beaconing off; "false", "NO" or an empty value turn it on.
    settings.TX_BEACON = value != "FALSE";
}

// Commas cannot be stored, so the path keeps "|" in the file.
void setUnproto(Settings& settings, const std::string& value, const PasswordScramble&) {
    settings.UNPROTO = replaceAll(value, "|", ",");
}

void setMapsDir(Settings& settings, const std::string& value, const PasswordScramble&) {
    settings.MAPS_DIR = value;
    settings.mapDir = value;
    // mapsDirChosen records that the file named the folder, unlike the default that
    // resetSettingsDefaults puts in.
    settings.mapsDirChosen = true;
}

void setFtpPassword(Settings& settings, const std::string& value,
                    const PasswordScramble& scramble) {
    // The file holds the scrambled text; memory holds the clear password.
    settings.FTP_PASSWORD = scramble.decrypt(value);
}

struct KeyReader {
    std::string_view key;
    Apply apply;
};

// In the order the keys are tested; an item may match several of them.
constexpr KeyReader kKeyReaders[] = {
    {"CALLSIGN=", setText<&Settings::CALLSIGN>},
    {"LATITUDE=", setText<&Settings::LATITUDE>},
    {"LONGITUDE=", setText<&Settings::LONGITUDE>},
    {"COMMS=", setText<&Settings::COMMS>},
    {"DIVIDE_BY_FACTOR=", setNumber<&Settings::DIVIDE_BY_FACTOR>},
    {"TX_ON_PORT=", setNumber<&Settings::TX_ON_PORT>},
    {"MON_ON_PORT=", setNumber<&Settings::MON_ON_PORT>},
    {"AGW_WINSOCK_IP=", setText<&Settings::AGW_WINSOCK_IP>},
    {"AGW_WINSOCK_PORT=", setText<&Settings::AGW_WINSOCK_PORT>},
    {"TX_BEACON=", setTxBeacon},
    {"UNPROTO=", setUnproto},
    {"PROBE_INTERVAL=", setNumber<&Settings::PROBE_INTERVAL>},
    {"PROBE_ENABLED=", setText<&Settings::PROBE_ENABLED>},
    {"PROBE_PHGR=", setText<&Settings::PROBE_PHGR>},
    {"LAST_ROUTE_MAP=", setText<&Settings::LAST_ROUTE_MAP>},
    {"MAPS_DIR=", setMapsDir},
    {"BREM_CALL=", setText<&Settings::BREM_CALL>},
    {"FTP_HOST=", setText<&Settings::FTP_HOST>},
    {"FTP_USERNAME=", setText<&Settings::FTP_USERNAME>},
    {"FTP_PASSWORD=", setFtpPassword},
    {"FTP_ENABLED=", setText<&Settings::FTP_ENABLED>},
    {"FTP_DIRECTORY=", setText<&Settings::FTP_DIRECTORY>},
    {"DAILY_REPORT=", setText<&Settings::DAILY_REPORT>},
    {"AUTO_SYSTRAY=", setText<&Settings::AUTO_SYSTRAY>},
    {"CHANNEL_BAUD=", setBitRate<&Settings::CHANNEL_BAUD>},
    {"UIVIEW32_BRIDGE=", setText<&Settings::UIVIEW32_BRIDGE>},
    {"AGW_RECONNECT_SECONDS=", setNumber<&Settings::AGW_RECONNECT_SECONDS>},
    {"KISS_ADDRESS=", setText<&Settings::KISS_ADDRESS>},
    {"KISS_SERIAL_DEVICE=", setText<&Settings::KISS_SERIAL_DEVICE>},
    {"KISS_SERIAL_BAUD=", setBitRate<&Settings::KISS_SERIAL_BAUD>},
    {"HISTORY_DAYS=", setNumber<&Settings::HISTORY_DAYS>},
    {"STATUS_LISTEN=", setText<&Settings::STATUS_LISTEN>},
};

}  // namespace

void resetSettingsDefaults(Settings& settings, std::string_view mapsDirDefault) {
    // A default-built Settings supplies every default, and only the three kept fields are carried
    // over. mapDir is set to the new MAPS_DIR because the default leaves it empty, and
    // mapsDirChosen starts false again.
    Settings defaults;
    defaults.MAPS_DIR = mapsDirDefault;
    defaults.CALLSIGN = std::move(settings.CALLSIGN);
    defaults.TX_ON_PORT = settings.TX_ON_PORT;
    defaults.TX_BEACON = settings.TX_BEACON;
    defaults.mapDir = defaults.MAPS_DIR;
    settings = std::move(defaults);
}

void readSettingsText(std::string_view fileText, Settings& settings,
                      const PasswordScramble& scramble, std::string_view mapsDirDefault) {
    resetSettingsDefaults(settings, mapsDirDefault);
    for (const std::string& item : splitSettingsItems(fileText)) {
        for (const KeyReader& reader : kKeyReaders) {
            // contains finds the key anywhere, but the value is the item from the key's length on.
            // So "X_CALLSIGN=ABC" contains "CALLSIGN=" and sets CALLSIGN to "N=ABC". The item is
            // at least as long as the key, so the substr start always lies within it.
            if (contains(item, reader.key)) {
                reader.apply(settings, item.substr(reader.key.size()), scramble);
            }
        }
    }
}

}  // namespace bremora
