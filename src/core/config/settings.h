#pragma once
// The in-memory copy of "bremora.ini": one field per key, named by the key.
#include <cstdint>
#include <string>
#include <string_view>

namespace bremora {

// UI-View32's usual map folder, the map directory where UI-View32 is installed.
inline constexpr std::string_view kUiView32MapsDir =
    "C:\\Program Files\\Peak Systems\\UI-View32\\MAPS";

struct Settings {
    // Keep their values across a re-read when the file does not name them.
    std::string CALLSIGN;
    std::int16_t TX_ON_PORT = 0;
    bool TX_BEACON = true;  // the check mark of "&Auto Beacon On"

    std::string LATITUDE = "0000.00N";
    std::string LONGITUDE = "00000.00W";
    std::string COMMS = "AGW";
    std::int16_t DIVIDE_BY_FACTOR = 0;
    std::int16_t MON_ON_PORT = -1;
    // Files written before kept the classic form "127.0.01", which reads the same.
    std::string AGW_WINSOCK_IP = "127.0.0.1";
    std::string AGW_WINSOCK_PORT = "8000";
    // The path today's digipeaters serve; older files may keep "RELAY|WIDE".
    std::string UNPROTO = "WIDE1-1,WIDE2-1";
    std::int16_t PROBE_INTERVAL = 4;
    std::string PROBE_ENABLED = "TRUE";
    std::string PROBE_PHGR = "PHG50304/Probe Enabled";
    std::string LAST_ROUTE_MAP = "<NONE>";
    // The settings file's reader puts this system's default here (see defaultMapsDir).
    std::string MAPS_DIR = std::string(kUiView32MapsDir);
    std::string BREM_CALL = "BREMORA";
    std::string FTP_HOST = "localhost";
    std::string FTP_USERNAME;
    std::string FTP_PASSWORD;  // in clear here; scrambled in the file
    std::string FTP_ENABLED = "FALSE";
    std::string FTP_DIRECTORY;
    std::string DAILY_REPORT = "FALSE";
    std::string AUTO_SYSTRAY = "FALSE";
    // The channel's bit rate, for the airtime of heard frames.
    std::int32_t CHANNEL_BAUD = 1200;
    // Where the UI-View32 bridge listens, host:port (docs/uiview32-bridge.md).
    std::string UIVIEW32_BRIDGE = "127.0.0.1:8032";
    // Seconds between attempts to reach the packet engine or TNC again after the link
    // failed (AGW, KISS and KISS Serial alike); 0 leaves it down until the packet source
    // is opened again.
    std::int16_t AGW_RECONNECT_SECONDS = 30;
    // COMMS "KISS": the engine's KISS TCP port, host:port (direwolf's default).
    std::string KISS_ADDRESS = "127.0.0.1:8001";
    // COMMS "KISS Serial": the TNC's serial device and its bit rate.
    std::string KISS_SERIAL_DEVICE = "/dev/ttyUSB0";
    std::int32_t KISS_SERIAL_BAUD = 9600;
    // Days before today that the history file keeps; 0 keeps every day.
    std::int16_t HISTORY_DAYS = 400;
    // Where the live status page and metrics are served, host:port; blank for nowhere.
    std::string STATUS_LISTEN = "127.0.0.1:8073";

    // The map folder as the map windows use it; follows MAPS_DIR on every read.
    std::string mapDir;
    // Whether the file names MAPS_DIR: a default the user never chose is not saved.
    bool mapsDirChosen = false;
};

}  // namespace bremora
