/*
 * Checks readSettingsText. It resets a Settings to its defaults, keeping only CALLSIGN, TX_ON_PORT
 * and TX_BEACON, then applies each item of the text whose key appears anywhere in it. The fixture
 * fills a PasswordScramble table before each test so that FTP_PASSWORD can be unscrambled. Each
 * read case edits a copy of the kept defaults into what its text should give, reads the text into
 * a fresh Settings, and compares the two field by field with expectSameSettings.
 */
#include "core/config/settings_reader.h"

#include <gtest/gtest.h>

#include "core/config/config_test_support.h"

namespace bremora {
namespace {

using config_testing::expectSameSettings;

// What a reader should leave in a Settings that held `before`: the defaults, with the
// three fields that are kept.
Settings defaultsKeeping(const Settings& before) {
    Settings expected;
    expected.CALLSIGN = before.CALLSIGN;
    expected.TX_ON_PORT = before.TX_ON_PORT;
    expected.TX_BEACON = before.TX_BEACON;
    // mapDir follows the default MAPS_DIR, not the old mapDir, because a read resets it along with
    // MAPS_DIR; mapsDirChosen keeps the value a fresh Settings has.
    expected.mapDir = expected.MAPS_DIR;
    return expected;
}

// Settings full of values that differ from every default.
Settings changedSettings() {
    Settings s;
    s.CALLSIGN = "OLD";
    s.TX_ON_PORT = 3;
    s.TX_BEACON = false;
    s.LATITUDE = "5241.00N";
    s.LONGITUDE = "00230.00W";
    s.COMMS = "UI-View32";
    s.DIVIDE_BY_FACTOR = 5;
    s.MON_ON_PORT = 2;
    s.AGW_WINSOCK_IP = "10.0.0.1";
    s.AGW_WINSOCK_PORT = "8001";
    s.UNPROTO = "WIDE2-2";
    s.PROBE_INTERVAL = 6;
    s.PROBE_ENABLED = "FALSE";
    s.PROBE_PHGR = "PHG2360/x";
    s.LAST_ROUTE_MAP = "/maps/uk.bmp";
    s.MAPS_DIR = "/maps";
    s.BREM_CALL = "MON1";
    s.FTP_HOST = "ftp.example.org";
    s.FTP_USERNAME = "bob";
    s.FTP_PASSWORD = "secret";
    s.FTP_ENABLED = "TRUE";
    s.FTP_DIRECTORY = "/www";
    s.DAILY_REPORT = "TRUE";
    s.AUTO_SYSTRAY = "TRUE";
    s.CHANNEL_BAUD = 9600;
    s.UIVIEW32_BRIDGE = "10.0.0.2:9000";
    s.AGW_RECONNECT_SECONDS = 5;
    s.KISS_ADDRESS = "10.0.0.3:8101";
    s.KISS_SERIAL_DEVICE = "/dev/rfcomm0";
    s.KISS_SERIAL_BAUD = 19200;
    // mapDir differs from the default folder too, so a read that failed to put it back would show
    // up in the comparison.
    s.mapDir = "/maps";
    return s;
}

class SettingsReader : public ::testing::Test {
  protected:
    // encrypt and readSettingsText both use the table, so it is filled before any test body runs.
    SettingsReader() { scramble.fillScrambleTable(); }
    PasswordScramble scramble;
};

// Empty text applies no item, so this shows the reset alone: every changed field returns to its
// default except the three kept ones.
TEST_F(SettingsReader, ResetsEveryDefaultButKeepsCallsignTxPortAndBeaconMark) {
    const Settings before = changedSettings();
    Settings settings = before;
    readSettingsText("", settings, scramble);
    expectSameSettings(settings, defaultsKeeping(before));
}

TEST_F(SettingsReader, NewFileGivesItsCallsignAndDefaultsElsewhere) {
    Settings settings = changedSettings();
    readSettingsText("CALLSIGN=NOCALL-10\r\n", settings, scramble);
    // Built from the settings after the read: TX_ON_PORT and TX_BEACON were kept, and the callsign
    // that was read is then set explicitly.
    Settings expected = defaultsKeeping(settings);
    expected.CALLSIGN = "NOCALL-10";
    expectSameSettings(settings, expected);
}

// One read case: a name for the trace, the text to read, and an edit that turns the kept defaults
// into the expected result.
struct ReadCase {
    const char* name;
    std::string text;
    void (*expect)(Settings&);  // turns the defaults into what the text should give
};

TEST_F(SettingsReader, ReadsItemsByContainedKey) {
    const ReadCase cases[] = {
        {"every key",
         "CALLSIGN=G0ABC\r\nLATITUDE=5241.00N\r\nLONGITUDE=00230.00W\r\nCOMMS=UI-View32\r\n"
         "DIVIDE_BY_FACTOR=2\r\nTX_ON_PORT=1\r\nMON_ON_PORT=0\r\nAGW_WINSOCK_IP=10.1.1.1\r\n"
         "AGW_WINSOCK_PORT=8001\r\nTX_BEACON=FALSE\r\nUNPROTO=WIDE2-2\r\nPROBE_INTERVAL=6\r\n"
         "PROBE_ENABLED=FALSE\r\nPROBE_PHGR=PHG2360/x\r\nLAST_ROUTE_MAP=/m/a.bmp\r\n"
         "MAPS_DIR=/m\r\nBREM_CALL=MON1\r\nFTP_HOST=h\r\nFTP_USERNAME=u\r\nFTP_ENABLED=TRUE\r\n"
         "FTP_DIRECTORY=/d\r\nDAILY_REPORT=TRUE\r\nAUTO_SYSTRAY=TRUE\r\n"
         "UIVIEW32_BRIDGE=192.0.2.7:8040\r\nAGW_RECONNECT_SECONDS=0\r\n",
         [](Settings& s) {
             s.CALLSIGN = "G0ABC";
             s.LATITUDE = "5241.00N";
             s.LONGITUDE = "00230.00W";
             s.COMMS = "UI-View32";
             s.DIVIDE_BY_FACTOR = 2;
             s.TX_ON_PORT = 1;
             s.MON_ON_PORT = 0;
             s.AGW_WINSOCK_IP = "10.1.1.1";
             s.AGW_WINSOCK_PORT = "8001";
             s.TX_BEACON = false;
             s.UNPROTO = "WIDE2-2";
             s.PROBE_INTERVAL = 6;
             s.PROBE_ENABLED = "FALSE";
             s.PROBE_PHGR = "PHG2360/x";
             s.LAST_ROUTE_MAP = "/m/a.bmp";
             // Reading MAPS_DIR also sets mapDir and marks the folder as chosen.
             s.MAPS_DIR = s.mapDir = "/m";
             s.mapsDirChosen = true;
             s.BREM_CALL = "MON1";
             s.FTP_HOST = "h";
             s.FTP_USERNAME = "u";
             s.FTP_ENABLED = "TRUE";
             s.FTP_DIRECTORY = "/d";
             s.DAILY_REPORT = "TRUE";
             s.AUTO_SYSTRAY = "TRUE";
             s.UIVIEW32_BRIDGE = "192.0.2.7:8040";
             s.AGW_RECONNECT_SECONDS = 0;
         }},
        {"unproto bars become commas", "UNPROTO=WIDE1-1|WIDE2-1\r\n",
         [](Settings& s) { s.UNPROTO = "WIDE1-1,WIDE2-1"; }},
        {"other values keep their bars", "FTP_DIRECTORY=/www|live\r\n",
         [](Settings& s) { s.FTP_DIRECTORY = "/www|live"; }},
        {"a comma cuts a hand-written value", "MAPS_DIR=C:\\maps,old\r\n",
         [](Settings& s) {
             // The comma ends the item, so only C:\maps is the value, and "old" becomes an item
             // that matches no key.
             s.MAPS_DIR = s.mapDir = "C:\\maps";
             s.mapsDirChosen = true;
         }},
        {"two items on one line", "FTP_HOST=a,  FTP_USERNAME=bob",
         [](Settings& s) {
             s.FTP_HOST = "a";
             s.FTP_USERNAME = "bob";
         }},
        {"the value is the item less the key's length", "XFTP_HOST=abc",
         [](Settings& s) { s.FTP_HOST = "=abc"; }},
        {"one item matching two keys", "COMMS=CALLSIGN=X",
         [](Settings& s) {
             // The item holds both CALLSIGN= and COMMS=. Each key drops its own length from the
             // front of the item, so the 9 characters of CALLSIGN= leave LSIGN=X and the 6 of
             // COMMS= leave CALLSIGN=X. In the same way, XFTP_HOST=abc less 9 gives =abc.
             s.CALLSIGN = "LSIGN=X";
             s.COMMS = "CALLSIGN=X";
         }},
        {"lower-case keys match nothing", "callsign=abc\r\ncomms=UI-View32\r\n", [](Settings&) {}},
        {"last occurrence wins", "CALLSIGN=A\r\nCOMMS=UI-View32\r\nCALLSIGN=B\r\n",
         [](Settings& s) {
             // The later CALLSIGN replaces the earlier one, and the item between them still
             // applies.
             s.CALLSIGN = "B";
             s.COMMS = "UI-View32";
         }},
        {"leading blanks skipped, blanks after = kept", "   LATITUDE= 5241.00N \r\n",
         [](Settings& s) { s.LATITUDE = " 5241.00N "; }},
        {"CR, LF and CR LF all end lines",
         "COMMS=UI-View32\rBREM_CALL=X\nLATITUDE=1\r\nLONGITUDE=2",
         [](Settings& s) {
             // A bare CR, a bare LF and CR LF each end an item, and the last item needs no line
             // end.
             s.COMMS = "UI-View32";
             s.BREM_CALL = "X";
             s.LATITUDE = "1";
             s.LONGITUDE = "2";
         }},
        {"beacon off only for exactly FALSE", "TX_BEACON=false\r\n", [](Settings&) {}},
        {"beacon FALSE with a trailing blank is on", "TX_BEACON=FALSE \r\n", [](Settings&) {}},
        {"beacon FALSE", "TX_BEACON=FALSE\r\n", [](Settings& s) { s.TX_BEACON = false; }},
        {"fractions round half to even", "DIVIDE_BY_FACTOR=2.5\r\nPROBE_INTERVAL=3.5\r\n",
         [](Settings& s) {
             // Rounding goes half to even: 2.5 goes down to 2 and 3.5 goes up to 4.
             s.DIVIDE_BY_FACTOR = 2;
             s.PROBE_INTERVAL = 4;
         }},
        {"negative port", "MON_ON_PORT=-1\r\nTX_ON_PORT=-7",
         [](Settings& s) { s.TX_ON_PORT = -7; }},
        {"16-bit limits", "DIVIDE_BY_FACTOR=32767\r\nMON_ON_PORT=-32768",
         [](Settings& s) {
             // The 16-bit signed limits are accepted; one past them, 32768 or -32769, is ignored
             // in the next case.
             s.DIVIDE_BY_FACTOR = 32767;
             s.MON_ON_PORT = -32768;
         }},
        {"numbers out of range or not numbers are ignored",
         "DIVIDE_BY_FACTOR=32768\r\nMON_ON_PORT=-32769\r\nPROBE_INTERVAL=abc\r\nTX_ON_PORT=\r\n",
         [](Settings&) {}},
        {"channel bit rate", "CHANNEL_BAUD=9600\r\n", [](Settings& s) { s.CHANNEL_BAUD = 9600; }},
        {"channel bit rate beyond 16 bits", "CHANNEL_BAUD= 38400 \r\n",
         [](Settings& s) { s.CHANNEL_BAUD = 38400; }},
        {"a channel bit rate that is no whole number above 0 is ignored",
         "CHANNEL_BAUD=9600\r\nCHANNEL_BAUD=0\r\nCHANNEL_BAUD=-1200\r\nCHANNEL_BAUD=1200.5\r\n"
         "CHANNEL_BAUD=fast\r\nCHANNEL_BAUD=99999999999\r\n",
         [](Settings& s) { s.CHANNEL_BAUD = 9600; }},
        {"KISS link",
         "COMMS=KISS Serial\r\nKISS_ADDRESS=192.0.2.9:8001\r\n"
         "KISS_SERIAL_DEVICE=/dev/rfcomm0\r\nKISS_SERIAL_BAUD=1200\r\n"
         "KISS_SERIAL_BAUD=fast\r\n",
         [](Settings& s) {
             // KISS_SERIAL_BAUD=fast is ignored, so the 1200 read before it stays.
             s.COMMS = "KISS Serial";
             s.KISS_ADDRESS = "192.0.2.9:8001";
             s.KISS_SERIAL_DEVICE = "/dev/rfcomm0";
             s.KISS_SERIAL_BAUD = 1200;
         }},
        {"an ignored number keeps an earlier value", "PROBE_INTERVAL=6\r\nPROBE_INTERVAL=oops\r\n",
         [](Settings& s) { s.PROBE_INTERVAL = 6; }},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        Settings settings;
        // These two differ from their defaults so that a reset of the kept fields would show.
        settings.CALLSIGN = "OLD";
        settings.TX_ON_PORT = 3;
        Settings expected = defaultsKeeping(settings);
        // expect only edits the expected copy; settings itself changes only through the read on
        // the next line.
        c.expect(expected);
        readSettingsText(c.text, settings, scramble);
        expectSameSettings(settings, expected);
    }
}

// Only the exact text FALSE turns the mark off; TRUE, lower case, empty and longer values all turn
// it back on, even from false.
TEST_F(SettingsReader, BeaconMarkComesBackOnForAnyOtherValue) {
    for (const char* value : {"TRUE", "false", "", "FALSEX"}) {
        Settings settings;
        settings.TX_BEACON = false;
        readSettingsText(std::string("TX_BEACON=") + value, settings, scramble);
        EXPECT_TRUE(settings.TX_BEACON) << value;
    }
}

TEST_F(SettingsReader, PasswordIsUnscrambled) {
    Settings settings;
    // encrypt and the reader share one filled table, so the round trip must give back the clear
    // text with its comma, = and ~.
    readSettingsText("FTP_PASSWORD=" + scramble.encrypt("pa,ss=w~rd") + "\r\n", settings, scramble);
    EXPECT_EQ(settings.FTP_PASSWORD, "pa,ss=w~rd");
}

}  // namespace
}  // namespace bremora
