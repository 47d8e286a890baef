/*
 * Checks the Setup window's logic against a started main form on a scratch folder. setupValuesFrom
 * turns the form's settings into one text per control, and setupOk validates those texts. Only
 * when every field passes does setupOk rewrite bremora.ini key by key, update the form's settings
 * and restart the packet source. Each file starts with a callsign, a hand-written line and
 * COMMS=NONE, so writes must keep unknown lines in place and append the keys the file lacks. A
 * refusal returns a message naming the field and leaves both the file and the transport untouched.
 */
#include "core/config/setup_form.h"

#include <gtest/gtest.h>

#include "core/app/main_form.h"
#include "core/config/form_test_support.h"
#include "core/config/settings_file.h"
#include "core/config/setup_fields.h"
#include "core/util/text.h"

namespace bremora {
namespace {

using namespace config_testing;

// The Setup window's rules against a running main form: the settings it fills from, the
// file OK writes and the packet engine connection OK restarts.
class SetupFormTest : public ::testing::Test, protected FormOnScratchFolder {
  protected:
    void SetUp() override {
        // The file is written before startUp so that the form starts from these settings.
        writeBytes(ini(), "CALLSIGN=NOCALL-10\r\nhand-written note\r\nCOMMS=NONE\r\n");
        form.startUp();
    }

    fs::path ini() const { return folder.path() / "bremora.ini"; }

    // The ASSERT turns an index at or past the end into a failure naming the control, instead of a
    // write out of range.
    void set(SetupValues& values, std::string_view control, std::string text) {
        const std::size_t i = setupFieldIndex(control);
        ASSERT_LT(i, values.size()) << control;
        values[i] = std::move(text);
    }
    // at throws on a bad index rather than reading past the end.
    std::string get(const SetupValues& values, std::string_view control) {
        return values.at(setupFieldIndex(control));
    }
};

TEST_F(SetupFormTest, OpeningShowsEverySettingWithItsDefault) {
    // Only CALLSIGN and COMMS come from the file; every other text is a default, with check boxes
    // shown as TRUE or FALSE and Unproto shown with commas.
    const SetupValues values = setupValuesFrom(form.settings());
    const std::pair<const char*, const char*> expected[] = {
        {"Text1", "NOCALL-10"},
        {"Text2", "0000.00N"},
        {"Text3", "00000.00W"},
        {"Combo1", "NONE"},
        {"Text18", "127.0.0.1:8032"},
        {"Text20", "1200"},
        {"Text9", "0"},
        {"Text7", "127.0.0.1"},
        {"Text8", "8000"},
        {"Text4", "0"},
        {"Text6", "-1"},
        {"Text5", "WIDE1-1,WIDE2-1"},
        {"Text19", "30"},
        {"Text21", "127.0.0.1:8001"},
        {"Text22", "/dev/ttyUSB0"},
        {"Text23", "9600"},
        {"Text24", "127.0.0.1:8073"},
        {"Check1", "TRUE"},
        {"Text11", "4"},
        {"Text10", "PHG50304/Probe Enabled"},
        {"Text12", "C:\\Program Files\\Peak Systems\\UI-View32\\MAPS"},
        {"Text13", "BREMORA"},
        {"Check4", "FALSE"},
        {"Text16", "localhost"},
        {"Text15", ""},
        {"Text14", ""},
        {"Text17", ""},
        {"Check2", "FALSE"},
        {"Check3", "FALSE"},
    };
    // The size check makes a control left out of this table fail the test.
    ASSERT_EQ(values.size(), std::size(expected));
    for (const auto& [control, text] : expected)
        EXPECT_EQ(get(values, control), text) << control;
}

TEST_F(SetupFormTest, OkWritesItsKeysInOrderAndNeverTheProbeBeacon) {
    SetupValues values = setupValuesFrom(form.settings());
    set(values, "Text1", "g0abc-2");
    set(values, "Text5", "RELAY,WIDE2-1");
    set(values, "Check4", setupBoxValue(true));
    // An empty return means the values were accepted; any other text is a refusal message.
    ASSERT_EQ(setupOk(values, form), "");
    // The three lines already in the file stay in place, with the callsign upper-cased. The
    // missing keys follow in OK order, and UNPROTO stores its comma as a bar. Text11 and Text10
    // are shown but never written, so no PROBE_INTERVAL or PROBE_PHGR line appears. Nor does
    // MAPS_DIR, because the default folder was not chosen.
    EXPECT_EQ(readBytes(ini()),
              "CALLSIGN=G0ABC-2\r\n"
              "hand-written note\r\n"
              "COMMS=NONE\r\n"
              "LATITUDE=0000.00N\r\n"
              "LONGITUDE=00000.00W\r\n"
              "DIVIDE_BY_FACTOR=0\r\n"
              "AGW_WINSOCK_IP=127.0.0.1\r\n"
              "AGW_WINSOCK_PORT=8000\r\n"
              "TX_ON_PORT=0\r\n"
              "MON_ON_PORT=-1\r\n"
              "UNPROTO=RELAY|WIDE2-1\r\n"
              "PROBE_ENABLED=TRUE\r\n"
              "BREM_CALL=BREMORA\r\n"
              "FTP_ENABLED=TRUE\r\n"
              "FTP_HOST=localhost\r\n"
              "FTP_USERNAME=\r\n"
              "FTP_PASSWORD=\r\n"
              "FTP_DIRECTORY=\r\n"
              "DAILY_REPORT=FALSE\r\n"
              "AUTO_SYSTRAY=FALSE\r\n"
              "UIVIEW32_BRIDGE=127.0.0.1:8032\r\n"
              "AGW_RECONNECT_SECONDS=30\r\n"
              "CHANNEL_BAUD=1200\r\n"
              "KISS_ADDRESS=127.0.0.1:8001\r\n"
              "KISS_SERIAL_DEVICE=/dev/ttyUSB0\r\n"
              "KISS_SERIAL_BAUD=9600\r\n"
              "STATUS_LISTEN=127.0.0.1:8073\r\n");
    EXPECT_EQ(form.settings().CALLSIGN, "G0ABC-2");
    EXPECT_EQ(form.settings().FTP_ENABLED, "TRUE");
}

// A default is not a choice: the map folder stays unnamed until the user names one, and
// the engine's address shows and saves as a plain dotted quad whichever form the file has.
TEST_F(SetupFormTest, TheDefaultMapFolderIsNotSavedAndTheClassicAddressIsShownWhole) {
    // The file holds a three-part address; the window shows and saves it as the four-part
    // 127.0.0.1.
    writeBytes(ini(), "CALLSIGN=G4XBR-10\r\nCOMMS=NONE\r\nAGW_WINSOCK_IP=127.0.01\r\n");
    ASSERT_EQ(form.changeConfig("AUTO_SYSTRAY=", "FALSE", false), "");
    SetupValues values = setupValuesFrom(form.settings());
    EXPECT_EQ(get(values, "Text7"), "127.0.0.1");
    ASSERT_EQ(setupOk(values, form), "");
    std::string file = readBytes(ini());
    EXPECT_EQ(file.find("MAPS_DIR="), std::string::npos) << file;
    EXPECT_NE(file.find("AGW_WINSOCK_IP=127.0.0.1\r\n"), std::string::npos);
    // The shown default folder went back unchanged, so no MAPS_DIR line is written and the folder
    // still counts as unchosen.
    EXPECT_FALSE(form.settings().mapsDirChosen);

    // Named once, it is written back even when it names the default.
    values = setupValuesFrom(form.settings());
    set(values, "Text12", "/srv/maps");
    ASSERT_EQ(setupOk(values, form), "");
    EXPECT_TRUE(form.settings().mapsDirChosen);
    values = setupValuesFrom(form.settings());
    set(values, "Text12", std::string(kUiView32MapsDir));
    ASSERT_EQ(setupOk(values, form), "");
    file = readBytes(ini());
    EXPECT_NE(file.find("MAPS_DIR=" + std::string(kUiView32MapsDir) + "\r\n"), std::string::npos);
}

TEST_F(SetupFormTest, OneReplacementLeavesTheBytesOfOneChangeConfigPerKey) {
    SetupValues values = setupValuesFrom(form.settings());
    set(values, "Text2", "5241.00n");
    set(values, "Text14", "s3cr,t=~ x");
    set(values, "Text17", "/www/live");
    set(values, "Text12", "/maps");

    // The same starting file, changed one key at a time.
    TempFolder other;
    // A copy of the same starting file, so both folders begin byte for byte alike.
    fs::copy_file(ini(), other.path() / "bremora.ini");
    PasswordScramble scramble;
    scramble.fillScrambleTable();
    // A separate SettingsFile with its own filled table applies each change; equal bytes at the
    // end also need its password scrambling to match setupOk's.
    SettingsFile oneByOne(other.path(), scramble);
    Settings settings;
    const std::vector<SettingChange> changes = setupChanges(values, form);
    // There are 27 changes: the 26 keys written in the earlier test, plus MAPS_DIR now that Text12
    // names a folder.
    ASSERT_EQ(changes.size(), 27u);
    for (const SettingChange& change : changes)
        ASSERT_EQ(oneByOne.changeConfig(change.key, change.value, change.upCase, settings), "");

    ASSERT_EQ(setupOk(values, form), "");
    EXPECT_EQ(readBytes(ini()), readBytes(other.path() / "bremora.ini"));
    EXPECT_FALSE(fs::exists(folder.path() / "bremora.tmp"));
}

TEST_F(SetupFormTest, UnprotoLosesAprsAndComesBackWithCommas) {
    SetupValues values = setupValuesFrom(form.settings());
    set(values, "Text5", unprotoLostFocus("APRS,RELAY,WIDE"));
    EXPECT_EQ(get(values, "Text5"), "RELAY,WIDE");
    ASSERT_EQ(setupOk(values, form), "");
    // The line follows a CR LF and stores the comma as a bar; read back, it shows a comma again.
    EXPECT_NE(readBytes(ini()).find("\r\nUNPROTO=RELAY|WIDE\r\n"), std::string::npos);
    EXPECT_EQ(get(setupValuesFrom(form.settings()), "Text5"), "RELAY,WIDE");
    // Only the capital form is the destination.
    EXPECT_EQ(unprotoLostFocus("aprs,WIDE,APRS,"), "aprs,WIDE,");
}

TEST_F(SetupFormTest, ObjectNameIsTrimmedAndUpperCased) {
    // Surrounding blanks are trimmed before upper-casing, so blanks alone give an empty name.
    EXPECT_EQ(objectNameLostFocus(" mon1 "), "MON1");
    EXPECT_EQ(objectNameLostFocus("   "), "");
}

TEST_F(SetupFormTest, OnlyExactlyTrueChecksABoxAndOkThenWritesFalse) {
    // Lower-case true does not check Check2, so OK writes DAILY_REPORT as FALSE.
    writeBytes(ini(), "DAILY_REPORT=true\r\nCOMMS=NONE\r\n");
    // After this change the form's settings hold the exact text TRUE for AUTO_SYSTRAY, which
    // checks Check3.
    ASSERT_EQ(form.changeConfig("AUTO_SYSTRAY=", "TRUE", false), "");
    SetupValues values = setupValuesFrom(form.settings());
    EXPECT_FALSE(setupBoxChecked(get(values, "Check2")));
    EXPECT_TRUE(setupBoxChecked(get(values, "Check3")));
    ASSERT_EQ(setupOk(values, form), "");
    const std::string file = readBytes(ini());
    EXPECT_NE(file.find("DAILY_REPORT=FALSE\r\n"), std::string::npos);
    EXPECT_NE(file.find("AUTO_SYSTRAY=TRUE\r\n"), std::string::npos);
}

TEST_F(SetupFormTest, ThePasswordIsStoredScrambledAndShownAgainInClear) {
    const std::string password = "Pa,ss=w~rd 12";
    SetupValues values = setupValuesFrom(form.settings());
    set(values, "Text14", password);
    ASSERT_EQ(setupOk(values, form), "");
    // The clear password appears nowhere in the file, yet the form keeps it in clear and shows it
    // again.
    EXPECT_EQ(readBytes(ini()).find(password), std::string::npos);
    EXPECT_EQ(form.settings().FTP_PASSWORD, password);
    EXPECT_EQ(get(setupValuesFrom(form.settings()), "Text14"), password);
}

TEST_F(SetupFormTest, OkRestartsThePacketSourceWithTheNewEngine) {
    SetupValues values = setupValuesFrom(form.settings());
    set(values, "Combo1", "AGW");
    set(values, "Text7", "192.0.2.7");
    set(values, "Text8", "8123");
    // The count is taken after startUp, so exactly one more close shows that OK shut the old
    // source once before connecting to the new host and port.
    const int closes = transport.closeCalls;
    ASSERT_EQ(setupOk(values, form), "");
    EXPECT_EQ(transport.closeCalls, closes + 1);
    EXPECT_EQ(transport.connectCalls, 1);
    EXPECT_EQ(transport.host, "192.0.2.7");
    EXPECT_EQ(transport.port, 8123);
}

// One refused input: the control to change, the text put in it, and the exact message setupOk must
// return.
struct Refusal {
    const char* control;
    const char* value;
    const char* message;
};

// Runs the same form fixture once for each Refusal listed below.
class SetupRefusalTest : public SetupFormTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(SetupRefusalTest, AnUnusableValueIsNamedAndNothingIsWrittenOrRestarted) {
    const Refusal& refusal = GetParam();
    // The file bytes and close count are captured first, so the test can show that a refusal
    // writes and restarts nothing.
    const std::string before = readBytes(ini());
    const int closes = transport.closeCalls;
    SetupValues values = setupValuesFrom(form.settings());
    set(values, refusal.control, refusal.value);
    EXPECT_EQ(setupOk(values, form), refusal.message);
    EXPECT_EQ(readBytes(ini()), before);
    EXPECT_EQ(transport.closeCalls, closes);
}

// Each row sits just past a rule's edge. Tx Port takes 0 to 255, so 256, -1 and a word all fail.
// Unproto takes at most 8 entries of at most 10 characters, so nine entries fail, as does the
// 12-character VERYLONGCALL. Bremora Callsign takes 9 characters, so the 10 of BREMORA-10 fail.
// Text6 refuses even a leading blank.
INSTANTIATE_TEST_SUITE_P(
    Fields, SetupRefusalTest,
    ::testing::Values(
        Refusal{"Text9", "1.5", "Divide by factor must be a whole number from -32768 to 32767."},
        Refusal{"Text9", "32768", "Divide by factor must be a whole number from -32768 to 32767."},
        Refusal{"Text6", "", "Rx only on Port must be a whole number from -32768 to 32767."},
        Refusal{"Text6", " 1", "Rx only on Port must be a whole number from -32768 to 32767."},
        Refusal{"Text4", "256", "Tx Port must be a whole number from 0 to 255."},
        Refusal{"Text4", "-1", "Tx Port must be a whole number from 0 to 255."},
        Refusal{"Text4", "one", "Tx Port must be a whole number from 0 to 255."},
        Refusal{"Text8", "0", "WinSock Port must be a whole number from 1 to 65535."},
        Refusal{"Text8", "65536", "WinSock Port must be a whole number from 1 to 65535."},
        Refusal{"Text13", "BREMORA-10", "Bremora Callsign must be at most 9 characters."},
        Refusal{"Text5", "RELAY,WIDE2-2,VERYLONGCALL",
                "Unproto must be at most 8 entries of at most 10 characters each."},
        Refusal{"Text5", "A,B,C,D,E,F,G,H,I",
                "Unproto must be at most 8 entries of at most 10 characters each."},
        Refusal{"Text2", "52.41.00N",
                "Latitude must be degrees and minutes with N or S, like 5241.00N."},
        Refusal{"Text2", "9100.00N",
                "Latitude must be degrees and minutes with N or S, like 5241.00N."},
        Refusal{"Text3", "0230.00W",
                "Longitude must be degrees and minutes with E or W, like 00230.00W."},
        Refusal{"Text3", "00230.00N",
                "Longitude must be degrees and minutes with E or W, like 00230.00W."},
        Refusal{"Text18", "127.0.0.1", "UI-View32 Bridge must be host:port, like 127.0.0.1:8032."},
        Refusal{"Text19", "-5",
                "Reconnect Seconds must be a whole number of seconds from 0 (never) to 32767."},
        Refusal{"Text20", "0",
                "Channel Bit Rate must be a whole number of bits per second, like 1200."},
        // The file stores a comma as "|" and gives it back so only for Unproto.
        Refusal{"Text17", "/www,live", "Change Directory must not hold a comma."},
        Refusal{"Text12", "/home/me/maps,uk", "Map Directory must not hold a comma."},
        Refusal{"Text1", "G4ABC,G4XYZ", "Your Callsign must not hold a comma."},
        Refusal{"Combo1", "AGW,", "Communications must not hold a comma."},
        // A character beyond Latin-1 reaches the rules as \x1A, never as a "?".
        Refusal{"Text14", "pass\x1Aword",
                "Password must use only Latin-1 (Western European) characters."},
        Refusal{"Text5", "RELAY,WIDE\x1A",
                "Unproto must use only Latin-1 (Western European) characters."},
        Refusal{"Text16", "ftp.\x1A.example.org",
                "Host must use only Latin-1 (Western European) characters."},
        Refusal{"Text2", "5241.00N\x1A",
                "Latitude must use only Latin-1 (Western European) characters."},
        Refusal{"Text21", "127.0.0.1", "KISS Address must be host:port, like 127.0.0.1:8001."},
        Refusal{"Text22", "", "KISS Serial Device must name a serial device, like /dev/ttyUSB0."},
        Refusal{"Text23", "9600 baud",
                "KISS Serial Baud must be a whole number of bits per second, like 1200."}));

// Every field OK writes, each with a comma and with a character beyond Latin-1 in turn:
// only Unproto and the password come back with their comma, and nothing comes back
// beyond Latin-1. A refused field leaves the file as it was, byte for byte.
TEST_F(SetupFormTest, EveryWrittenFieldRefusesWhatTheFileCannotGiveBack) {
    const std::string before = readBytes(ini());
    const int closes = transport.closeCalls;
    // Each field is tried alone on a fresh copy of the shown values, so one refusal never hides
    // another.
    const SetupValues shown = setupValuesFrom(form.settings());
    const auto rows = setupFields();
    int checked = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Rows with okOrder 0 and check boxes are skipped; every other text field gets both tries.
        if (rows[i].okOrder == 0 || rows[i].kind == SetupFieldKind::Check)
            continue;
        SCOPED_TRACE(std::string(rows[i].control));
        const std::string label(rows[i].label);
        SetupValues values = shown;
        values[i] = "A,B";
        // refuseSetup only returns the message. Unproto and the password accept a comma, so any
        // message they give must not be about commas.
        const std::string comma = refuseSetup(values);
        if (rows[i].key == "UNPROTO=" || rows[i].kind == SetupFieldKind::Password)
            EXPECT_EQ(comma.find("comma"), std::string::npos) << comma;
        else
            EXPECT_EQ(comma, label + " must not hold a comma.");
        // The shown text passes on its own, so it is the appended kNotLatin1 that gets refused.
        values[i] = shown[i] + kNotLatin1;
        EXPECT_EQ(setupOk(values, form),
                  label + " must use only Latin-1 (Western European) characters.");
        EXPECT_EQ(readBytes(ini()), before);
        ++checked;
    }
    // At least 15 fields must have been tried, so a loop that skipped most rows would fail.
    EXPECT_GE(checked, 15);
    EXPECT_EQ(transport.closeCalls, closes);
}

TEST_F(SetupFormTest, UnprotoAndThePasswordKeepTheirCommas) {
    SetupValues values = setupValuesFrom(form.settings());
    set(values, "Text5", "WIDE1-1,WIDE2-1");
    set(values, "Text14", "a,b,c");
    ASSERT_EQ(setupOk(values, form), "");
    // Both come back with their commas, even though the file splits items at commas.
    EXPECT_EQ(form.settings().UNPROTO, "WIDE1-1,WIDE2-1");
    EXPECT_EQ(form.settings().FTP_PASSWORD, "a,b,c");
}

TEST_F(SetupFormTest, ValuesAtTheEdgesAreAccepted) {
    SetupValues values = setupValuesFrom(form.settings());
    set(values, "Text9", "-32768");
    set(values, "Text6", "32767");
    set(values, "Text4", "255");
    set(values, "Text8", "65535");
    set(values, "Text13", "ABCDEFGHI");
    set(values, "Text5", "A,B,C,D,E,F,G,ABCDEFGHIJ");
    set(values, "Text2", "9000.00s");  // upper-cased on the way
    set(values, "Text3", "18000.00E");
    ASSERT_EQ(setupOk(values, form), "");
    EXPECT_EQ(form.settings().DIVIDE_BY_FACTOR, -32768);
    EXPECT_EQ(form.settings().TX_ON_PORT, 255);
    // 90 degrees of latitude passes, just as 9100.00N is refused in the refusal table.
    EXPECT_EQ(form.settings().LATITUDE, "9000.00S");
    // An empty path is allowed: the beacons then go without digipeaters.
    set(values, "Text5", "");
    EXPECT_EQ(setupOk(values, form), "");
}

}  // namespace
}  // namespace bremora
