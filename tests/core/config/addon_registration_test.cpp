/*
 * Exercises registerAddOn, which writes BREMORA.XTR into the program folder read from a Wine
 * prefix's registry. Each test copies the fixture prefix into a temporary folder, so writes never
 * reach the fixture. Success, and an empty folder, give empty text; a failure gives a message. The
 * file holds four CRLF-ended lines: the add-on name, the quoted executable under the given install
 * folder, and True twice.
 */
#include "core/config/addon_registration.h"

#include <gtest/gtest.h>

#include "core/config/config_test_support.h"
#include "core/util/wine_registry.h"

namespace bremora {
namespace {

using namespace config_testing;

// A copy of the fixture Wine prefix, so that the registration is written into scratch space.
class AddOnRegistration : public ::testing::Test {
  protected:
    AddOnRegistration() {
        // The prefix is a tree of folders and registry files, so the copy must be recursive.
        fs::copy(fs::path(BREMORA_TEST_DATA) / "wine" / "prefix", prefix.path(),
                 fs::copy_options::recursive);
    }

    std::string uiView32Folder() {
        // The folder is read from the prefix named by WINEPREFIX, here the scratch copy.
        ScopedEnvironment wine("WINEPREFIX", prefix.path().string());
        return readUiView32ProgramFolder();
    }

    TempFolder prefix;
};

TEST_F(AddOnRegistration, WritesTheFourLinesIntoUiView32sFolder) {
    const std::string folder = uiView32Folder();
    ASSERT_NE(folder, "");
    EXPECT_EQ(registerAddOn(folder, "/opt/bremora"), "");
    EXPECT_EQ(readBytes(folder + "BREMORA.XTR"),
              "Bremora\r\n\"/opt/bremora/BREMORA.EXE\"\r\nTrue\r\nTrue\r\n");
}

TEST_F(AddOnRegistration, NeverOverwritesAnExistingRegistration) {
    const std::string folder = uiView32Folder();
    ASSERT_EQ(registerAddOn(folder, "/opt/first"), "");
    const std::string first = readBytes(folder + "BREMORA.XTR");
    // A second registration still reports success but leaves the first file as it was.
    EXPECT_EQ(registerAddOn(folder, "/opt/second"), "");
    EXPECT_EQ(readBytes(folder + "BREMORA.XTR"), first);
}

TEST_F(AddOnRegistration, RegistrationInOtherLetterCaseCounts) {
    const std::string folder = uiView32Folder();
    // An existing file in lower case counts as a registration, so no upper-case file is added
    // beside it.
    writeBytes(folder + "bremora.xtr", "mine\r\n");
    EXPECT_EQ(registerAddOn(folder, "/opt/bremora"), "");
    EXPECT_FALSE(fs::exists(folder + "BREMORA.XTR"));
    EXPECT_EQ(readBytes(folder + "bremora.xtr"), "mine\r\n");
}

TEST_F(AddOnRegistration, FolderTextIsUsedAsItStands) {
    // No separator is added: a folder text without its closing "/" names a sibling file.
    const std::string folder = (prefix.path() / "drive_c" / "UIV").string();
    // The folder text ".../drive_c/UIV" gives the file ".../drive_c/UIVBREMORA.XTR".
    EXPECT_EQ(registerAddOn(folder, "/opt/bremora"), "");
    EXPECT_TRUE(fs::exists(folder + "BREMORA.XTR"));
}

TEST_F(AddOnRegistration, NoFolderDoesNothingAndAMissingFolderSaysSo) {
    // An empty folder writes nothing, not even in the working directory.
    EXPECT_EQ(registerAddOn("", "/opt/bremora"), "");
    EXPECT_FALSE(fs::exists("BREMORA.XTR"));

    const std::string missing = (prefix.path() / "no" / "such" / "folder").string() + "/";
    // A missing folder gives a message and is not created.
    EXPECT_NE(registerAddOn(missing, "/opt/bremora"), "");
    EXPECT_FALSE(fs::exists(missing));
}

}  // namespace
}  // namespace bremora
