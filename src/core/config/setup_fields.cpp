/*
 * Describes the fields of the Setup window in one table, one row per field, along with the checks
 * that refuse a typed value before it is saved. Each row names its control, panel, kind, label,
 * hint and settings key. It also holds a function that turns the settings in memory into the
 * field's text, and a check that returns "" to accept or a message to refuse. The number checks
 * keep values within what the settings reader takes back. refuseUnstorable adds the rules about
 * what the file can hold, and setupFieldIndex and setupPanelTitle look rows and panels up.
 */
#include "core/config/setup_fields.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "core/config/position_form.h"
#include "core/util/aprs_fields.h"
#include "core/util/bridge_address.h"
#include "core/util/host_address.h"
#include "core/util/text.h"

namespace bremora {

namespace {

constexpr std::size_t kMaxViaEntries = 8;  // the digipeaters a frame can name

// Plain decimal, optionally negative, as the settings reader takes it back.
std::optional<long> wholeNumber(std::string_view value) {
    long number = 0;
    // from_chars takes no leading "+" and no blanks, and the whole text must be used. So "12" and
    // "-1" pass, while " 12", "+12" and "12a" are refused, as is an empty text.
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (value.empty() || error != std::errc() || end != value.data() + value.size())
        return std::nullopt;
    return number;
}

std::string_view refuseUnlessInt16(std::string_view value) {
    const auto number = wholeNumber(value);
    // The settings reader keeps a 16-bit field unchanged when the number falls outside this range,
    // so the check stops a value that would be saved but not read.
    if (!number || *number < std::numeric_limits<std::int16_t>::min() ||
        *number > std::numeric_limits<std::int16_t>::max()) {
        return "must be a whole number from -32768 to 32767";
    }
    return {};
}

// The frame carries the port in one byte.
std::string_view refuseUnlessTxPort(std::string_view value) {
    const auto number = wholeNumber(value);
    if (!number || *number < 0 || *number > 255)
        return "must be a whole number from 0 to 255";
    return {};
}

std::string_view refuseUnlessTcpPort(std::string_view value) {
    if (!parseTcpPort(value))
        return "must be a whole number from 1 to 65535";
    return {};
}

std::string_view refuseUnlessObjectName(std::string_view value) {
    // Counts the bytes of the text.
    if (value.size() > kMaxObjectNameLength)
        return "must be at most 9 characters";
    return {};
}

std::string_view refuseUnlessViaPath(std::string_view value) {
    // Entries are counted by commas, so "WIDE1-1,WIDE2-1" is 2. An empty path is allowed, and
    // viaEntriesFit decides the rest.
    const auto entries = static_cast<std::size_t>(std::count(value.begin(), value.end(), ',')) + 1;
    if (!value.empty() && (entries > kMaxViaEntries || !viaEntriesFit(value)))
        return "must be at most 8 entries of at most 10 characters each";
    return {};
}

std::string_view refuseUnlessLatitude(std::string_view value) {
    // The fixed width checked in position_form: "5241.00N" passes, "52.41N" does not.
    if (!isLatitudePositionForm(value))
        return "must be degrees and minutes with N or S, like 5241.00N";
    return {};
}

std::string_view refuseUnlessLongitude(std::string_view value) {
    if (!isLongitudePositionForm(value))
        return "must be degrees and minutes with E or W, like 00230.00W";
    return {};
}

std::string_view refuseUnlessBridgeAddress(std::string_view value) {
    if (!parseBridgeAddress(value))
        return "must be host:port, like 127.0.0.1:8032";
    return {};
}

std::string_view refuseUnlessKissAddress(std::string_view value) {
    // The same address form as the bridge, with its own example in the message.
    if (!parseBridgeAddress(value))
        return "must be host:port, like 127.0.0.1:8001";
    return {};
}

std::string_view refuseUnlessDevice(std::string_view value) {
    // Only an empty name or one holding spaces or tabs is refused; the path is not looked up.
    if (value.empty() || value.find_first_of(" \t") != std::string_view::npos)
        return "must name a serial device, like /dev/ttyUSB0";
    return {};
}

std::string_view refuseUnlessListenAddress(std::string_view value) {
    // A text of only spaces and tabs, or none at all, means no status page and is accepted;
    // anything else must parse as host:port.
    if (value.find_first_not_of(" \t") != std::string_view::npos && !parseBridgeAddress(value))
        return "must be host:port, like 127.0.0.1:8073, or blank for none";
    return {};
}

std::string_view refuseUnlessReconnectSeconds(std::string_view value) {
    const auto number = wholeNumber(value);
    // 0 to 32767 matches the 16-bit field and its meaning of 0 as never reconnect.
    if (!number || *number < 0 || *number > std::numeric_limits<std::int16_t>::max())
        return "must be a whole number of seconds from 0 (never) to 32767";
    return {};
}

std::string_view refuseUnlessBitRate(std::string_view value) {
    const auto number = wholeNumber(value);
    // The upper bound is the largest 32-bit value, the type the bit-rate fields hold; the reader
    // likewise takes only rates above 0.
    if (!number || *number < 1 || *number > std::numeric_limits<std::int32_t>::max())
        return "must be a whole number of bits per second, like 1200";
    return {};
}

using P = SetupPanel;
using K = SetupFieldKind;

// Row order is the order setupFields hands out and setupFieldIndex counts in. Getters of number
// fields print with std::to_string, and the WinSock IP is shown after normaliseHostAddress. A
// nullptr in the last place means the row has no check of its own.
constexpr SetupField kFields[] = {
    {"Text1", P::General, K::Text, "Your Callsign", "Same call as UI-View", "CALLSIGN=", 1, true,
     [](const Settings& s) { return s.CALLSIGN; }, nullptr},
    {"Text2", P::General, K::Text, "Latitude", "Example 5241.00N", "LATITUDE=", 2, true,
     [](const Settings& s) { return s.LATITUDE; }, refuseUnlessLatitude},
    {"Text3", P::General, K::Text, "Longitude", "Example 00230.00W", "LONGITUDE=", 3, true,
     [](const Settings& s) { return s.LONGITUDE; }, refuseUnlessLongitude},
    {"Text13", P::General, K::Text, "Bremora Callsign", "The name of the bremora object",
     "BREM_CALL=", 13, true, [](const Settings& s) { return s.BREM_CALL; }, refuseUnlessObjectName},
    {"Combo1", P::General, K::Choice, "Communications", "Type of comms to use", "COMMS=", 4, false,
     [](const Settings& s) { return s.COMMS; }, nullptr},
    {"Text18", P::General, K::Text, "UI-View32 Bridge",
     "host:port where the bridge beside UI-View32 listens", "UIVIEW32_BRIDGE=", 21, false,
     [](const Settings& s) { return s.UIVIEW32_BRIDGE; }, refuseUnlessBridgeAddress},
    {"Text20", P::General, K::Text, "Channel Bit Rate",
     "Bits per second on the channel, for the airtime of heard packets", "CHANNEL_BAUD=", 23, false,
     [](const Settings& s) { return std::to_string(s.CHANNEL_BAUD); }, refuseUnlessBitRate},
    {"Text6", P::General, K::Text, "Rx only on Port",
     "If this is set to something other than -1 then it will only receive data from the "
     "specified port",
     "MON_ON_PORT=", 9, false, [](const Settings& s) { return std::to_string(s.MON_ON_PORT); },
     refuseUnlessInt16},
    {"Text9", P::General, K::Text, "Divide by factor",
     "Used to divide the totals by the number entered", "DIVIDE_BY_FACTOR=", 5, false,
     [](const Settings& s) { return std::to_string(s.DIVIDE_BY_FACTOR); }, refuseUnlessInt16},
    {"Check3", P::General, K::Check, "Auto SysTray", "", "AUTO_SYSTRAY=", 20, false,
     [](const Settings& s) { return s.AUTO_SYSTRAY; }, nullptr},
    {"Text12", P::General, K::Text, "Map Directory", "", "MAPS_DIR=", 12, false,
     [](const Settings& s) { return s.MAPS_DIR; }, nullptr},
    {"Check2", P::General, K::Check, "Daily Report", "", "DAILY_REPORT=", 19, false,
     [](const Settings& s) { return s.DAILY_REPORT; }, nullptr},

    {"Text7", P::Agw, K::Text, "WinSock IP", "IP address of the machine running AGW",
     "AGW_WINSOCK_IP=", 6, false,
     [](const Settings& s) { return normaliseHostAddress(s.AGW_WINSOCK_IP); }, nullptr},
    {"Text8", P::Agw, K::Text, "WinSock Port", "Port is normally 8000", "AGW_WINSOCK_PORT=", 7,
     false, [](const Settings& s) { return s.AGW_WINSOCK_PORT; }, refuseUnlessTcpPort},
    {"Text4", P::Agw, K::Text, "Tx Port", "Port to TX bremora object on", "TX_ON_PORT=", 8, false,
     [](const Settings& s) { return std::to_string(s.TX_ON_PORT); }, refuseUnlessTxPort},
    {"Text5", P::Agw, K::Text, "Unproto", "The APRS unproto address", "UNPROTO=", 10, true,
     [](const Settings& s) { return s.UNPROTO; }, refuseUnlessViaPath},
    {"Text19", P::Agw, K::Text, "Reconnect Seconds",
     "Seconds between attempts to connect again after the link (AGW, KISS or KISS Serial) is "
     "lost; 0 for never",
     "AGW_RECONNECT_SECONDS=", 22, false,
     [](const Settings& s) { return std::to_string(s.AGW_RECONNECT_SECONDS); },
     refuseUnlessReconnectSeconds},
    {"Text21", P::Agw, K::Text, "KISS Address", "host:port of the engine's KISS TCP port",
     "KISS_ADDRESS=", 24, false, [](const Settings& s) { return s.KISS_ADDRESS; },
     refuseUnlessKissAddress},
    {"Text22", P::Agw, K::Text, "KISS Serial Device", "The TNC's serial device, like /dev/ttyUSB0",
     "KISS_SERIAL_DEVICE=", 25, false, [](const Settings& s) { return s.KISS_SERIAL_DEVICE; },
     refuseUnlessDevice},
    {"Text23", P::Agw, K::Text, "KISS Serial Baud", "Bits per second of the serial line",
     "KISS_SERIAL_BAUD=", 26, false,
     [](const Settings& s) { return std::to_string(s.KISS_SERIAL_BAUD); }, refuseUnlessBitRate},
    {"Text24", P::Agw, K::Text, "Status Page",
     "host:port of the live status page and Prometheus metrics; blank for none", "STATUS_LISTEN=",
     27, false, [](const Settings& s) { return s.STATUS_LISTEN; }, refuseUnlessListenAddress},

    {"Check1", P::Probe, K::Check, "Probe Enabled", "", "PROBE_ENABLED=", 11, false,
     [](const Settings& s) { return s.PROBE_ENABLED; }, nullptr},
    {"Text11", P::Probe, K::ReadOnlyCentred, "Probes Per Hour", "", "PROBE_INTERVAL=", 0, false,
     [](const Settings& s) { return std::to_string(s.PROBE_INTERVAL); }, nullptr},
    {"Text10", P::Probe, K::ReadOnly, "PHGR Beacon", "", "PROBE_PHGR=", 0, false,
     [](const Settings& s) { return s.PROBE_PHGR; }, nullptr},

    {"Text15", P::Ftp, K::Text, "Username", "", "FTP_USERNAME=", 16, false,
     [](const Settings& s) { return s.FTP_USERNAME; }, nullptr},
    {"Text14", P::Ftp, K::Password, "Password", "", "FTP_PASSWORD=", 17, false,
     [](const Settings& s) { return s.FTP_PASSWORD; }, nullptr},
    {"Text16", P::Ftp, K::Text, "Host", "", "FTP_HOST=", 15, false,
     [](const Settings& s) { return s.FTP_HOST; }, nullptr},
    {"Text17", P::Ftp, K::Text, "Change Directory", "", "FTP_DIRECTORY=", 18, false,
     [](const Settings& s) { return s.FTP_DIRECTORY; }, nullptr},
    {"Check4", P::Ftp, K::Check, "Auto FTP Enabled", "", "FTP_ENABLED=", 14, true,
     [](const Settings& s) { return s.FTP_ENABLED; }, nullptr},
};

}  // namespace

std::span<const SetupField> setupFields() {
    // The span points into the static table, so it stays valid for the whole run.
    return kFields;
}

std::string_view refuseUnstorable(const SetupField& field, std::string_view value) {
    // Latin-1 is checked first, so a value that breaks both rules gets that message.
    if (holdsNotLatin1(value))
        return kOnlyLatin1;
    // The reader splits items at commas, and changeConfig stores any comma as "|", which only the
    // UNPROTO reader turns back. The password's scramble leaves no comma in the file. Any other
    // field would save a comma and read back "|".
    const bool commaReadsBack = field.kind == SetupFieldKind::Password || field.key == "UNPROTO=";
    if (!commaReadsBack && value.find(',') != std::string_view::npos)
        return "must not hold a comma";
    return {};
}

std::size_t setupFieldIndex(std::string_view control) {
    const auto fields = setupFields();
    const auto hit = std::find_if(fields.begin(), fields.end(),
                                  [&](const SetupField& f) { return f.control == control; });
    // A control that no row names gives setupFields().size(), one past the last row, which callers
    // must check before indexing.
    return static_cast<std::size_t>(hit - fields.begin());
}

std::string_view setupPanelTitle(SetupPanel panel) {
    switch (panel) {
        case SetupPanel::General:
            return "General Settings";
        case SetupPanel::Agw:
            return "AGW and KISS Settings";
        case SetupPanel::Probe:
            return "Probe Settings";
        case SetupPanel::Ftp:
            return "FTP Settings";
    }
    // Reached only for a value outside the four named panels, which gets an empty title.
    return {};
}

}  // namespace bremora
