/*
 * These tests cover SettingsFile, which reads bremora.ini from the program folder into Settings
 * and saves one key at a time. changeConfig rewrites the whole file through bremora.tmp, leaves it
 * owner-only and then re-reads every setting into memory. clickAutoBeacon saves through the same
 * file object. Each failure returns a non-empty message and leaves both Settings and the file
 * unchanged.
 */
#include "core/config/settings_file.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/config/config_test_support.h"

namespace bremora {
namespace {

using namespace config_testing;

// Mode 0600 is what every save, and the first default file, must leave.
constexpr fs::perms kOwnerOnly = fs::perms::owner_read | fs::perms::owner_write;

class SettingsFileTest : public ::testing::Test {
  protected:
    // The table is filled in the constructor body, after every member, file included, has been
    // built.
    SettingsFileTest() { scramble.fillScrambleTable(); }

    fs::path ini() const { return folder.path() / "bremora.ini"; }

    TempFolder folder;
    PasswordScramble scramble;
    SettingsFile file{folder.path(), scramble};
    Settings settings;
};

TEST_F(SettingsFileTest, FirstStartWritesTheDefaultFileForTheOwnerOnly) {
    EXPECT_FALSE(file.settingsFileExists());
    EXPECT_EQ(file.writeDefaultSettings(), "");
    EXPECT_TRUE(file.settingsFileExists());
    // The default file holds only the callsign; every other value comes from the Settings defaults
    // when read.
    EXPECT_EQ(readBytes(ini()), "CALLSIGN=NOCALL-10\r\n");
    EXPECT_EQ(permissionsOf(ini()), kOwnerOnly);
    EXPECT_FALSE(fs::exists(folder.path() / "bremora.tmp"));

    EXPECT_EQ(file.readSettings(settings), "");
    Settings expected;
    expected.CALLSIGN = "NOCALL-10";
    // Reading copies MAPS_DIR into mapDir, so the expected value must match.
    expected.mapDir = expected.MAPS_DIR;
    expectSameSettings(settings, expected);
}

TEST_F(SettingsFileTest, MissingKeysMeanTodaysPathAndThisSystemsMapFolder) {
    // This must be called before reading; it supplies MAPS_DIR only when the file has no such key.
    file.setMapsDirDefault("/usr/share/bremora/maps");
    EXPECT_EQ(file.writeDefaultSettings(), "");
    EXPECT_EQ(file.readSettings(settings), "");
    EXPECT_EQ(settings.UNPROTO, "WIDE1-1,WIDE2-1");
    EXPECT_EQ(settings.MAPS_DIR, "/usr/share/bremora/maps");
    EXPECT_EQ(settings.mapDir, "/usr/share/bremora/maps");
    // Stored values are kept as they are.
    writeBytes(ini(), "CALLSIGN=G4XBR\r\nUNPROTO=RELAY|WIDE\r\nMAPS_DIR=C:\\Maps\r\n");
    EXPECT_EQ(file.readSettings(settings), "");
    // Bars in the file turn back into commas on reading.
    EXPECT_EQ(settings.UNPROTO, "RELAY,WIDE");
    EXPECT_EQ(settings.MAPS_DIR, "C:\\Maps");
    // The file itself is never given the defaults.
    EXPECT_EQ(readBytes(ini()), "CALLSIGN=G4XBR\r\nUNPROTO=RELAY|WIDE\r\nMAPS_DIR=C:\\Maps\r\n");
}

TEST_F(SettingsFileTest, FileNameInCapitalsCountsAndIsTheOneUsed) {
    const fs::path upper = folder.path() / "BREMORA.INI";
    writeBytes(upper, "CALLSIGN=UPPER\r\n");
    EXPECT_TRUE(file.settingsFileExists());
    EXPECT_EQ(file.readSettings(settings), "");
    EXPECT_EQ(settings.CALLSIGN, "UPPER");

    EXPECT_EQ(file.changeConfig("COMMS=", "AGW", false, settings), "");
    // The upper-case file is rewritten in place, and no lower-case copy appears.
    EXPECT_EQ(readBytes(upper), "CALLSIGN=UPPER\r\nCOMMS=AGW\r\n");
    EXPECT_FALSE(fs::exists(ini()));
}

struct ChangeCase {
    const char* name;
    std::string before;
    std::string key;
    std::string value;
    // When true, the value is stored in upper case, as the case storing a,b as A|B shows.
    bool upCase;
    std::string after;
};

TEST_F(SettingsFileTest, ChangeConfigRewritesEveryItemAsALine) {
    // Items are split at commas and at any line end. Each item containing the key text, anywhere
    // and in that exact case, is replaced by the key plus value, and a key not found is appended.
    // Leading blanks are trimmed, and every item is written back ending in CR LF. So
    // MAPS_DIR=C:\maps,old becomes two lines, and XFTP_HOST=abc is replaced by FTP_HOST=h.
    const ChangeCase cases[] = {
        {"new key appended last", "CALLSIGN=NOCALL-10\r\n", "COMMS=", "UI-View32", false,
         "CALLSIGN=NOCALL-10\r\nCOMMS=UI-View32\r\n"},
        {"commas stored as bars", "CALLSIGN=NOCALL-10\r\n", "UNPROTO=", "wide1-1,wide2-1", true,
         "CALLSIGN=NOCALL-10\r\nUNPROTO=WIDE1-1|WIDE2-1\r\n"},
        // The file format: no value holds a comma. The windows refuse one wherever the
        // reader would not turn the bar back.
        {"any key's commas stored as bars, case kept", "", "FTP_DIRECTORY=", "/www,Live", false,
         "FTP_DIRECTORY=/www|Live\r\n"},
        {"empty file gets the one line", "", "COMMS=", "a,b", true, "COMMS=A|B\r\n"},
        {"a comma line comes out as two lines", "MAPS_DIR=C:\\maps,old\r\n", "CALLSIGN=", "g0abc",
         true, "MAPS_DIR=C:\\maps\r\nold\r\nCALLSIGN=G0ABC\r\n"},
        {"every occurrence rewritten", "CALLSIGN=A\r\nCOMMS=AGW\r\nCALLSIGN=B\r\n",
         "CALLSIGN=", "C", true, "CALLSIGN=C\r\nCOMMS=AGW\r\nCALLSIGN=C\r\n"},
        {"containment rewrites the whole item", "XFTP_HOST=abc\r\n", "FTP_HOST=", "h", false,
         "FTP_HOST=h\r\n"},
        {"empty and keyless lines survive", "CALLSIGN=X\r\n\r\ncallsign=abc\r\nnote\r\n",
         "BREM_CALL=", "mon", true, "CALLSIGN=X\r\n\r\ncallsign=abc\r\nnote\r\nBREM_CALL=MON\r\n"},
        {"line ends become CR LF", "CALLSIGN=X\nCOMMS=AGW\rLATITUDE=1", "LONGITUDE=", "2", false,
         "CALLSIGN=X\r\nCOMMS=AGW\r\nLATITUDE=1\r\nLONGITUDE=2\r\n"},
        {"leading blanks of items dropped", "  CALLSIGN=X\r\n", "COMMS=", "AGW", false,
         "CALLSIGN=X\r\nCOMMS=AGW\r\n"},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(ini(), c.before);
        // Mode 0744 is set before each save, so the owner-only check below proves that the save
        // resets it.
        fs::permissions(ini(),
                        fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
        EXPECT_EQ(file.changeConfig(c.key, c.value, c.upCase, settings), "");
        EXPECT_EQ(readBytes(ini()), c.after);
        EXPECT_EQ(permissionsOf(ini()), kOwnerOnly);
        EXPECT_FALSE(fs::exists(folder.path() / "bremora.tmp"));
    }
}

TEST_F(SettingsFileTest, ChangeConfigReReadsAllSettings) {
    writeBytes(ini(), "CALLSIGN=NOCALL-10\r\nFTP_DIRECTORY=/old\r\n");
    settings.COMMS = "changed in memory only";
    // The file has no COMMS, so the re-read replaces the in-memory value with the default AGW.
    EXPECT_EQ(file.changeConfig("UNPROTO=", "WIDE1-1,WIDE2-1", true, settings), "");
    EXPECT_EQ(settings.UNPROTO, "WIDE1-1,WIDE2-1");
    EXPECT_EQ(settings.CALLSIGN, "NOCALL-10");
    EXPECT_EQ(settings.COMMS, "AGW");

    EXPECT_EQ(file.changeConfig("FTP_DIRECTORY=", "/www/live", false, settings), "");
    EXPECT_EQ(settings.FTP_DIRECTORY, "/www/live");

    EXPECT_EQ(file.changeConfig("MAPS_DIR=", "/home/ham/maps", false, settings), "");
    EXPECT_EQ(settings.MAPS_DIR, "/home/ham/maps");
    // A MAPS_DIR change reaches mapDir too.
    EXPECT_EQ(settings.mapDir, "/home/ham/maps");

    EXPECT_EQ(settings.UIVIEW32_BRIDGE, "127.0.0.1:8032");
    EXPECT_EQ(file.changeConfig("UIVIEW32_BRIDGE=", "192.0.2.5:8040", false, settings), "");
    EXPECT_EQ(settings.UIVIEW32_BRIDGE, "192.0.2.5:8040");
    EXPECT_NE(readBytes(ini()).find("UIVIEW32_BRIDGE=192.0.2.5:8040\r\n"), std::string::npos);
}

TEST_F(SettingsFileTest, ChannelBitRateIsKeptInTheFileLikeTheOtherKeys) {
    writeBytes(ini(), "CALLSIGN=NOCALL-10\r\n");
    EXPECT_EQ(file.readSettings(settings), "");
    // With no CHANNEL_BAUD in the file the default is 1200, and a stored value is read as a
    // number.
    EXPECT_EQ(settings.CHANNEL_BAUD, 1200);
    EXPECT_EQ(file.changeConfig("CHANNEL_BAUD=", "9600", false, settings), "");
    EXPECT_EQ(readBytes(ini()), "CALLSIGN=NOCALL-10\r\nCHANNEL_BAUD=9600\r\n");
    EXPECT_EQ(settings.CHANNEL_BAUD, 9600);
}

TEST_F(SettingsFileTest, EveryPrintablePasswordSurvivesTheFile) {
    std::string allPrintable;
    for (char c = 32; c < 127; ++c)
        allPrintable.push_back(c);
    const std::string passwords[] = {
        "",
        "secret",
        "pa,ss,word",
        ",",
        "a|b|c",
        "~",
        "~0~1~2",
        "=",
        "CALLSIGN=x",
        "x,CALLSIGN=EVIL",
        "  leading",
        "trailing  ",
        " ",
        "\"quoted\\path\"",
        allPrintable,
        allPrintable + allPrintable + allPrintable,
        std::string(12, 'z'),
    };
    writeBytes(ini(), "CALLSIGN=G0ABC\r\n");
    for (const std::string& password : passwords) {
        SCOPED_TRACE(password);
        // The value is scrambled before it is passed, and the re-read decrypts it into
        // FTP_PASSWORD.
        EXPECT_EQ(file.changeConfig("FTP_PASSWORD=", scramble.encrypt(password), false, settings),
                  "");
        EXPECT_EQ(settings.FTP_PASSWORD, password);
        EXPECT_EQ(settings.CALLSIGN, "G0ABC");
        // A further save of another key must not disturb the stored password.
        EXPECT_EQ(file.changeConfig("COMMS=", "AGW", false, settings), "");
        EXPECT_EQ(settings.FTP_PASSWORD, password);
        const std::string text = readBytes(ini());
        // There are three lines, CALLSIGN, FTP_PASSWORD and COMMS. A comma reaching the file would
        // split the password into an extra line, as x,CALLSIGN=EVIL would.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
    }
}

TEST_F(SettingsFileTest, AutoBeaconClickFlipsTheMarkAndSavesIt) {
    writeBytes(ini(), "CALLSIGN=NOCALL-10\r\n");
    ASSERT_EQ(file.readSettings(settings), "");
    // With no TX_BEACON key, the mark starts on.
    ASSERT_TRUE(settings.TX_BEACON);

    EXPECT_EQ(clickAutoBeacon(file, settings), "");
    EXPECT_FALSE(settings.TX_BEACON);
    // The flip is saved as TRUE or FALSE text, appended as a new key the first time and replaced
    // in place after that.
    EXPECT_EQ(readBytes(ini()), "CALLSIGN=NOCALL-10\r\nTX_BEACON=FALSE\r\n");

    EXPECT_EQ(clickAutoBeacon(file, settings), "");
    EXPECT_TRUE(settings.TX_BEACON);
    EXPECT_EQ(readBytes(ini()), "CALLSIGN=NOCALL-10\r\nTX_BEACON=TRUE\r\n");
}

TEST_F(SettingsFileTest, LastRouteMapIsSetInMemoryOnly) {
    writeBytes(ini(), "CALLSIGN=NOCALL-10\r\n");
    setLAST_ROUTE_MAP(settings, "/maps/uk.bmp");
    EXPECT_EQ(settings.LAST_ROUTE_MAP, "/maps/uk.bmp");
    EXPECT_EQ(readBytes(ini()), "CALLSIGN=NOCALL-10\r\n");
}

// Each case spoils the folder so that the file cannot be read, written or replaced, in
// ways that hold even for root.
struct FailureCase {
    const char* name;
    // This gets the scratch folder to spoil before the SettingsFile is built on it.
    void (*spoil)(const fs::path& folder);
};

TEST_F(SettingsFileTest, FailuresLeaveSettingsAndFileAsTheyWereAndSaySo) {
    const FailureCase cases[] = {
        {"settings file missing", [](const fs::path&) {}},
        {"settings file is a folder",
         [](const fs::path& folder) { fs::create_directory(folder / "bremora.ini"); }},
        {"temporary file cannot be made",
         [](const fs::path& folder) {
             writeBytes(folder / "bremora.ini", "CALLSIGN=KEEP\r\n");
             // A non-empty folder at the temporary file's name means the temporary file can
             // neither be created there nor cleared away.
             fs::create_directories(folder / "bremora.tmp" / "in-the-way");
         }},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder spoilt;
        c.spoil(spoilt.path());
        SettingsFile broken(spoilt.path(), scramble);
        const std::string fileBefore = readBytes(spoilt.path() / "bremora.ini");

        Settings before;
        before.CALLSIGN = "MINE";
        before.COMMS = "UI-View32";
        before.TX_BEACON = false;
        before.FTP_PASSWORD = "secret";
        Settings kept = before;
        // A failed save must change no field; before holds values other than the defaults, so any
        // reset would show.
        EXPECT_NE(broken.changeConfig("COMMS=", "AGW", false, kept), "");
        expectSameSettings(kept, before);
        // The check mark stays as the file still has it.
        EXPECT_NE(clickAutoBeacon(broken, kept), "");
        EXPECT_EQ(kept.TX_BEACON, before.TX_BEACON);
        EXPECT_EQ(readBytes(spoilt.path() / "bremora.ini"), fileBefore);
        // A failed read is expected only where no regular file exists; the third case has a
        // readable file.
        if (!fs::is_regular_file(spoilt.path() / "bremora.ini")) {
            kept = before;
            EXPECT_NE(broken.readSettings(kept), "");
            expectSameSettings(kept, before);
        }
    }
}

TEST_F(SettingsFileTest, ProgramFolderThatIsAFileFailsEveryOperation) {
    // The program folder is a plain file, so no file inside it can exist, be read or be made.
    const fs::path notAFolder = folder.path() / "plain-file";
    writeBytes(notAFolder, "x");
    SettingsFile broken(notAFolder, scramble);
    // The folder path is kept as given.
    EXPECT_EQ(broken.programFolder(), notAFolder);
    EXPECT_FALSE(broken.settingsFileExists());
    EXPECT_NE(broken.writeDefaultSettings(), "");

    Settings before;
    before.CALLSIGN = "MINE";
    Settings kept = before;
    EXPECT_NE(broken.readSettings(kept), "");
    EXPECT_NE(broken.changeConfig("CALLSIGN=", "OTHER", true, kept), "");
    expectSameSettings(kept, before);
    EXPECT_EQ(readBytes(notAFolder), "x");
}

}  // namespace
}  // namespace bremora
