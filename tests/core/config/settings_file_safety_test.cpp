// A settings file that survives power cuts, follows the user's symbolic link and is
// refused when it is too large to be one.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/config/config_test_support.h"
#include "core/config/settings_file.h"

namespace {

// The order in which files reach the disk, recorded while `recording` is set. The
// definitions below stand in for the C library's fsync and rename in this test binary
// and pass every call on.
bool recording = false;
std::vector<std::string> diskEvents;

std::string pathOfDescriptor(int fd) {
    char target[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = ::readlink(link.c_str(), target, sizeof target - 1);
    return length < 0 ? std::string("?") : std::string(target, static_cast<std::size_t>(length));
}

}  // namespace

extern "C" int fsync(int fd) {
    using Real = int (*)(int);
    static const auto real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "fsync"));
    if (recording)
        diskEvents.push_back("fsync " + pathOfDescriptor(fd));
    return real(fd);
}

extern "C" int rename(const char* from, const char* to) noexcept {
    using Real = int (*)(const char*, const char*);
    static const auto real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "rename"));
    if (recording)
        diskEvents.push_back(std::string("rename ") + from + " " + to);
    return real(from, to);
}

namespace bremora {
namespace {

using namespace config_testing;

class SettingsFileSafety : public ::testing::Test {
  protected:
    SettingsFileSafety() {
        scramble.fillScrambleTable();
        // The folder as the kernel names it, so that recorded paths compare.
        home = fs::canonical(folder.path());
    }

    TempFolder folder;
    fs::path home;
    PasswordScramble scramble;
    Settings settings;
};

// A power cut right after a save must leave the old file or the whole new one: the new
// file reaches the disk before it takes the old one's name, and the new name after.
TEST_F(SettingsFileSafety, TheSaveFlushesTheFileBeforeTheRenameAndTheFolderAfter) {
    SettingsFile file(home, scramble);
    ASSERT_EQ(file.writeDefaultSettings(), "");
    diskEvents.clear();
    recording = true;
    const std::string failure = file.changeConfig("COMMS=", "AGW", false, settings);
    recording = false;
    ASSERT_EQ(failure, "");
    const std::string tmp = (home / "bremora.tmp").string();
    const std::string ini = (home / "bremora.ini").string();
    EXPECT_EQ(diskEvents, (std::vector<std::string>{"fsync " + tmp, "rename " + tmp + " " + ini,
                                                    "fsync " + home.string()}));
}

// Users who keep their settings elsewhere link them into the program folder.
TEST_F(SettingsFileSafety, ASettingsFileThatIsALinkIsSavedThroughTheLink) {
    fs::create_directories(home / "program");
    fs::create_directories(home / "elsewhere");
    writeBytes(home / "elsewhere" / "my.ini", "CALLSIGN=G0ABC\r\n");
    fs::create_symlink("../elsewhere/my.ini", home / "program" / "bremora.ini");

    SettingsFile file(home / "program", scramble);
    ASSERT_EQ(file.readSettings(settings), "");
    EXPECT_EQ(settings.CALLSIGN, "G0ABC");
    ASSERT_EQ(file.changeConfig("COMMS=", "UI-View32", false, settings), "");

    EXPECT_TRUE(fs::is_symlink(home / "program" / "bremora.ini"));
    EXPECT_EQ(readBytes(home / "elsewhere" / "my.ini"), "CALLSIGN=G0ABC\r\nCOMMS=UI-View32\r\n");
    EXPECT_EQ(settings.COMMS, "UI-View32");
    EXPECT_FALSE(fs::exists(home / "elsewhere" / "bremora.tmp"));
    EXPECT_FALSE(fs::exists(home / "program" / "bremora.tmp"));
}

// A shared settings file keeps the group and mode its owner gave it.
TEST_F(SettingsFileSafety, SavingThroughALinkKeepsTheFilesGroupAndMode) {
    fs::create_directories(home / "program");
    fs::create_directories(home / "shared");
    const fs::path shared = home / "shared" / "station.ini";
    writeBytes(shared, "CALLSIGN=G0ABC\r\n");
    // A group other than the user's own where the test may give one (as root).
    const gid_t group = ::geteuid() == 0 ? 65534 : ::getegid();
    ASSERT_EQ(::chown(shared.c_str(), static_cast<uid_t>(-1), group), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 0640), 0);
    fs::create_symlink(shared, home / "program" / "bremora.ini");

    SettingsFile file(home / "program", scramble);
    ASSERT_EQ(file.changeConfig("COMMS=", "AGW", false, settings), "");
    struct stat after {};
    ASSERT_EQ(::stat(shared.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(after.st_gid, group);
    EXPECT_EQ(after.st_uid, ::geteuid());
    EXPECT_EQ(readBytes(shared), "CALLSIGN=G0ABC\r\nCOMMS=AGW\r\n");
}

// Run as a service, the program must not rewrite whatever file a link names: a file of
// another user stays as it is, owner, mode and bytes, and the save says why it failed.
TEST_F(SettingsFileSafety, ALinkToAnotherUsersFileIsNotWrittenThrough) {
    fs::create_directories(home / "program");
    fs::path foreign = "/etc/passwd";  // root's, for a test that is not run as root
    if (::geteuid() == 0) {
        foreign = home / "theirs.ini";
        writeBytes(foreign, "CALLSIGN=G4XYZ\r\n");
        ASSERT_EQ(::chown(foreign.c_str(), 65534, 65534), 0);  // nobody
        ASSERT_EQ(::chmod(foreign.c_str(), 0644), 0);
    }
    struct stat before {};
    ASSERT_EQ(::stat(foreign.c_str(), &before), 0);
    ASSERT_NE(before.st_uid, ::geteuid());
    const std::string bytes = readBytes(foreign);
    fs::create_symlink(foreign, home / "program" / "bremora.ini");

    SettingsFile file(home / "program", scramble);
    EXPECT_EQ(file.changeConfig("COMMS=", "UI-View32", false, settings),
              "bremora.ini is a link to " + fs::canonical(foreign).string() +
                  ", a file of another user: not written");
    struct stat after {};
    ASSERT_EQ(::stat(foreign.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(readBytes(foreign), bytes);
    EXPECT_FALSE(fs::exists(fs::canonical(foreign).parent_path() / "bremora.tmp"));
    EXPECT_NE(settings.COMMS, "UI-View32");
}

// Reading a huge file would hold up the window for seconds at every start and save.
TEST_F(SettingsFileSafety, AFileOverOneMegabyteIsNeitherReadNorRewritten) {
    const std::string huge = "COMMS=NONE\r\n" + std::string(1024 * 1024, 'x');
    writeBytes(home / "bremora.ini", huge);
    SettingsFile file(home, scramble);

    EXPECT_EQ(file.readSettings(settings),
              "bremora.ini is larger than 1 MB and was not read; the program runs on its "
              "defaults");
    EXPECT_EQ(settings.COMMS, "AGW");
    EXPECT_EQ(file.changeConfig("COMMS=", "UI-View32", false, settings),
              "bremora.ini is larger than 1 MB and is not rewritten");
    EXPECT_EQ(settings.COMMS, "AGW");
    EXPECT_EQ(readBytes(home / "bremora.ini"), huge);

    // One megabyte exactly is still a settings file.
    writeBytes(home / "bremora.ini", "COMMS=NONE\r\n" + std::string(1024 * 1024 - 12, 'x'));
    EXPECT_EQ(file.readSettings(settings), "");
    EXPECT_EQ(settings.COMMS, "NONE");
}

}  // namespace
}  // namespace bremora
