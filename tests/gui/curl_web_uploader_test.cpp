#include "gui/curl_web_uploader.h"

#include <gtest/gtest.h>

#include <atomic>

namespace bremora::gui {
namespace {

class UnsafeHostTest : public ::testing::TestWithParam<const char*> {};

// A host that would carry a user, a path, a query or another URL into the transfer is
// refused before any connection is tried.
TEST_P(UnsafeHostTest, IsRefusedWithoutConnecting) {
    const std::atomic<bool> stop{false};
    WebUpload upload;
    upload.host = GetParam();
    upload.remoteName = "bremoralive.htm";
    upload.bytes = "page";
    EXPECT_EQ(uploadByFtp(upload, stop), "FTP_HOST is no host name");
}

INSTANTIATE_TEST_SUITE_P(Hosts, UnsafeHostTest,
                         ::testing::Values("", "user:secret@127.0.0.1", "127.0.0.1/other",
                                           "127.0.0.1?x", "127.0.0.1#x", "ftp.example.org x",
                                           "127.0.0.1\r\nPASS x"));

}  // namespace
}  // namespace bremora::gui
