#include "gui/links/curl_web_uploader.h"

#include <gtest/gtest.h>

#include <QTcpServer>
#include <atomic>
#include <fstream>
#include <string>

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

bool libcurlMapped() {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        if (line.find("libcurl") != std::string::npos)
            return true;
    }
    return false;
}

// libcurl and the libraries it brings are not in the program until an upload starts.
TEST(CurlLoading, LibcurlIsOpenedByTheFirstUploadAndNotBefore) {
    const std::atomic<bool> stop{false};
    CurlWebUploader uploader;
    EXPECT_FALSE(libcurlMapped());
    // A local port that was free a moment ago: the connection is refused at once.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const quint16 port = server.serverPort();
    server.close();
    WebUpload upload;
    upload.host = "127.0.0.1:" + std::to_string(port);
    upload.remoteName = "bremoralive.htm";
    upload.bytes = "page";
    EXPECT_EQ(uploadByFtp(upload, stop), "cannot reach " + upload.host);
    EXPECT_TRUE(libcurlMapped());
}

}  // namespace
}  // namespace bremora::gui
