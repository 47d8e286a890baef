/*
 * These tests cover how the program folder is chosen from the executable's folder and the
 * environment. A non-empty BREMORA_HOME wins and is created. Otherwise a writable executable
 * folder is used unless the program looks installed. Failing that, a bremora folder is created
 * under XDG_CONFIG_HOME or under HOME/.config.
 */
#include "core/config/program_folder.h"

#include <gtest/gtest.h>

#include "core/config/config_test_support.h"

namespace bremora {
namespace {

using namespace config_testing;

class ProgramFolder : public ::testing::Test {
  protected:
    TempFolder scratch;
    fs::path executableFolder() const { return scratch.path() / "bin"; }
    // A "folder" nobody can write into, root included: it is a plain file.
    fs::path unwritableFolder() const {
        writeBytes(scratch.path() / "not-a-folder", "x");
        return scratch.path() / "not-a-folder";
    }
};

TEST_F(ProgramFolder, BremoraHomeWinsAndIsCreated) {
    fs::create_directories(executableFolder());
    const fs::path home = scratch.path() / "home" / "bremora";
    ScopedEnvironment set("BREMORA_HOME", home.string());
    EXPECT_EQ(resolveProgramFolder(executableFolder()), home);
    EXPECT_TRUE(fs::is_directory(home));
}

TEST_F(ProgramFolder, WritableExecutableFolderIsUsedAndLeftClean) {
    fs::create_directories(executableFolder());
    ScopedEnvironment unset("BREMORA_HOME", std::nullopt);
    EXPECT_EQ(resolveProgramFolder(executableFolder()), executableFolder());
    // The choice leaves nothing behind in the executable's folder.
    EXPECT_TRUE(fs::is_empty(executableFolder()));

    // Declared after unset, this sets the variable to an empty string for the rest of the test;
    // empty counts the same as unset.
    ScopedEnvironment empty("BREMORA_HOME", "");
    EXPECT_EQ(resolveProgramFolder(executableFolder()), executableFolder());
}

TEST_F(ProgramFolder, UnwritableExecutableFolderFallsBackToTheUsersConfigFolder) {
    ScopedEnvironment unset("BREMORA_HOME", std::nullopt);
    ScopedEnvironment home("HOME", (scratch.path() / "user").string());
    {
        ScopedEnvironment xdg("XDG_CONFIG_HOME", (scratch.path() / "xdg").string());
        const fs::path expected = scratch.path() / "xdg" / "bremora";
        EXPECT_EQ(resolveProgramFolder(unwritableFolder()), expected);
        EXPECT_TRUE(fs::is_directory(expected));
    }
    ScopedEnvironment noXdg("XDG_CONFIG_HOME", std::nullopt);
    const fs::path expected = scratch.path() / "user" / ".config" / "bremora";
    // A folder that does not exist falls back the same way as an unwritable one.
    EXPECT_EQ(resolveProgramFolder(scratch.path() / "missing"), expected);
    EXPECT_TRUE(fs::is_directory(expected));
}

TEST_F(ProgramFolder, InstalledProgramUsesTheUsersConfigFolderEvenWhereItCouldWrite) {
    const fs::path prefix = scratch.path() / "usr";
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share" / "applications");
    // A desktop entry in the prefix's share/applications folder, beside bin, marks the program as
    // installed.
    writeBytes(prefix / "share" / "applications" / "bremora.desktop", "[Desktop Entry]\n");
    ScopedEnvironment unset("BREMORA_HOME", std::nullopt);
    ScopedEnvironment xdg("XDG_CONFIG_HOME", (scratch.path() / "xdg").string());
    EXPECT_EQ(resolveProgramFolder(prefix / "bin"), scratch.path() / "xdg" / "bremora");
    EXPECT_TRUE(fs::is_empty(prefix / "bin"));
}

}  // namespace
}  // namespace bremora
