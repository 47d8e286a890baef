#include "core/links/error_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace bremora {
namespace {

namespace fs = std::filesystem;

class ErrorLog : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("bremora_error_log_" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string logText() const {
        std::ifstream in(folder_ / "corvel32.err", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path folder_;
};

TEST_F(ErrorLog, AppendsOneQuotedLinePerEntry) {
    appendErrorLog(folder_, "Invalid procedure call", " 1:Fm N0CALL To APRS <UI>\rTest\r");
    appendErrorLog(folder_, "Overflow", "G data");
    EXPECT_EQ(logText(),
              "\"Invalid procedure callAGW-Winsock error: 1:Fm N0CALL To APRS <UI>\rTest\r\"\r\n"
              "\"OverflowAGW-Winsock error:G data\"\r\n");
}

TEST_F(ErrorLog, UnwritableFolderIsSkippedSilently) {
    const fs::path missing = folder_ / "no" / "such" / "folder";
    EXPECT_NO_THROW(appendErrorLog(missing, "Overflow", "data"));
    EXPECT_FALSE(fs::exists(missing / "corvel32.err"));
}

}  // namespace
}  // namespace bremora
