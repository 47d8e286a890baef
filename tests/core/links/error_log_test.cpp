#include "core/links/error_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/program_folder_test.h"

namespace bremora {
namespace {

namespace fs = std::filesystem;

class ErrorLog : public ::testing::Test {
  protected:
    void SetUp() override { folder_ = testing::freshTestFolder(); }
    void TearDown() override { fs::remove_all(folder_); }

    std::string logText() const {
        std::ifstream in(folder_ / "corvel32.err", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path folder_;
};

// The message, the link the frame came through and the frame's bytes, each set apart.
TEST_F(ErrorLog, AppendsOneQuotedLinePerEntryNamingTheLink) {
    appendErrorLog(folder_, "Invalid procedure call", "AGW", " 1:Fm N0CALL To APRS <UI>\rTest\r");
    appendErrorLog(folder_, "Overflow", "AGW", "G data");
    appendErrorLog(folder_, "Not an AX.25 frame, dropped", "KISS", "\x82\xA0");
    appendErrorLog(folder_, "Not an AX.25 frame, dropped", "KISS Serial", "\x82");
    appendErrorLog(folder_, "History not written (disk full)");
    EXPECT_EQ(logText(),
              "\"Invalid procedure call: AGW frame:  1:Fm N0CALL To APRS <UI>\\rTest\\r\"\r\n"
              "\"Overflow: AGW frame: G data\"\r\n"
              "\"Not an AX.25 frame, dropped: KISS frame: \x82\xA0\"\r\n"
              "\"Not an AX.25 frame, dropped: KISS Serial frame: \x82\"\r\n"
              "\"History not written (disk full)\"\r\n");
}

// A frame's raw header bytes (NUL, CR, LF) must not split an entry over several lines.
TEST_F(ErrorLog, ControlBytesAreEscapedSoEveryEntryIsOneLine) {
    std::string header(36, '\0');
    header[4] = 'U';
    header[10] = '\n';
    header[11] = '\x1B';
    header[12] = '\x7F';
    appendErrorLog(folder_, "Frame \"length\"\r\n", "AGW", header + "a\\b\t\xE9");
    const std::string text = logText();
    EXPECT_EQ(text.find_first_of(std::string("\0\n", 2)), text.size() - 1);
    EXPECT_EQ(text.find('\r'), text.size() - 2);
    EXPECT_EQ(
        text,
        "\"Frame \\\"length\\\"\\r\\n: AGW frame: \\0\\0\\0\\0U\\0\\0\\0\\0\\0"
        "\\n\\x1B\\x7F" +
            [] {
                std::string zeros;
                for (int i = 13; i < 36; ++i)
                    zeros += "\\0";
                return zeros;
            }() +
            "a\\\\b\\t\xE9\"\r\n");
}

// The log runs unattended for months: at its limit the older half goes, whole entries only.
TEST_F(ErrorLog, TheLogIsCappedKeepingTheNewerHalf) {
    const std::string data(1000, 'x');
    for (int i = 0; i < 1100; ++i)
        appendErrorLog(folder_, "E" + std::to_string(i), "AGW", data);
    const std::string text = logText();
    EXPECT_LE(text.size(), kErrorLogLimit);
    EXPECT_GE(text.size(), kErrorLogLimit / 2);
    EXPECT_EQ(text.substr(0, 2), "\"E");
    EXPECT_NE(text.find("\"E1099: AGW frame: " + data + "\"\r\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    EXPECT_FALSE(fs::exists(folder_ / "corvel32.tmp"));
}

// An engine that fails the same way at every reconnect, all day, leaves one line.
TEST_F(ErrorLog, RepeatsOfTheLastEntryFoldIntoItsLineWithACount) {
    const std::string stalled = "\"Frame incomplete for 30 s, connection dropped: AGW frame: ";
    for (int i = 0; i < 2880; ++i)
        appendErrorLog(folder_, "Frame incomplete for 30 s, connection dropped", "AGW", "");
    EXPECT_EQ(logText(), stalled + "\" (2880 times)\r\n");

    // Only the same entry folds, and only into the last line.
    appendErrorLog(folder_, "Overflow", "AGW", "G data");
    appendErrorLog(folder_, "Overflow", "AGW", "G data2");
    appendErrorLog(folder_, "Overflow", "AGW", "G data2");
    appendErrorLog(folder_, "Frame incomplete for 30 s, connection dropped", "AGW", "");
    EXPECT_EQ(logText(), stalled + "\" (2880 times)\r\n" +
                             "\"Overflow: AGW frame: G data\"\r\n"
                             "\"Overflow: AGW frame: G data2\" (2 times)\r\n" +
                             stalled + "\"\r\n");
}

// The log is the user's too: a line they wrote, or one cut short, is never taken for a
// count.
TEST_F(ErrorLog, OnlyALineOfTheLogsOwnFormIsCounted) {
    const std::string entry = "\"Overflow: AGW frame: G\"";
    const std::pair<std::string, std::string> cases[] = {
        {entry + " (x times)\r\n", entry + " (x times)\r\n" + entry + "\r\n"},
        {entry + " (1 times)\r\n", entry + " (1 times)\r\n" + entry + "\r\n"},
        {entry + " (0009 times)\r\n", entry + " (0009 times)\r\n" + entry + "\r\n"},
        {entry, entry + entry + "\r\n"},  // no line end: appended as it always was
        {"note " + entry + "\r\n", "note " + entry + "\r\n" + entry + "\r\n"},
        {"a\r\n" + entry + " (9 times)\r\n", "a\r\n" + entry + " (10 times)\r\n"},
    };
    for (const auto& [before, after] : cases) {
        std::ofstream(folder_ / "corvel32.err", std::ios::binary | std::ios::trunc) << before;
        appendErrorLog(folder_, "Overflow", "AGW", "G");
        EXPECT_EQ(logText(), after) << before;
    }
}

TEST_F(ErrorLog, UnwritableFolderIsSkippedSilently) {
    const fs::path missing = folder_ / "no" / "such" / "folder";
    EXPECT_NO_THROW(appendErrorLog(missing, "Overflow", "AGW", "data"));
    EXPECT_FALSE(fs::exists(missing / "corvel32.err"));
}

}  // namespace
}  // namespace bremora
