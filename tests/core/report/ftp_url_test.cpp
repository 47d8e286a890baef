#include "core/report/ftp_url.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace bremora {
namespace {

struct UrlCase {
    std::string host;
    std::string directory;
    // nullopt marks the settings for which no URL may be built.
    std::optional<std::string> url;
};

class FtpUploadUrl : public ::testing::TestWithParam<UrlCase> {};

TEST_P(FtpUploadUrl, KeepsSettingsOutOfTheUrlsStructure) {
    const UrlCase& c = GetParam();
    WebUpload upload;
    upload.host = c.host;
    upload.directory = c.directory;
    upload.remoteName = "bremoralive.htm";
    // Host and directory are streamed so that a failure names its case.
    EXPECT_EQ(ftpUploadUrl(upload), c.url) << c.host << " " << c.directory;
}

INSTANTIATE_TEST_SUITE_P(
    Uploads, FtpUploadUrl,
    ::testing::Values(UrlCase{"ftp.example.org", "", "ftp://ftp.example.org/bremoralive.htm"},
                      UrlCase{"ftp.example.org:2121", "www/live",
                              "ftp://ftp.example.org:2121/www/live/bremoralive.htm"},
                      UrlCase{"192.0.2.1", "/www", "ftp://192.0.2.1/%2Fwww/bremoralive.htm"},
                      UrlCase{"[::1]:21", "a//b/", "ftp://[::1]:21/a/b/bremoralive.htm"},
                      UrlCase{"h", "my dir/x?y#z", "ftp://h/my%20dir/x%3Fy%23z/bremoralive.htm"},
                      // Nothing that could bring a user, a path or a scheme of its own.
                      UrlCase{"user@evil", "", std::nullopt},
                      UrlCase{"host/path", "", std::nullopt},
                      UrlCase{"host\r\nQUIT", "", std::nullopt}, UrlCase{"", "", std::nullopt}));

// The host is valid, so the empty default remoteName alone is what withholds the URL.
TEST(FtpUploadUrlName, AnEmptyRemoteNameHasNoUrl) {
    WebUpload upload;
    upload.host = "ftp.example.org";
    EXPECT_EQ(ftpUploadUrl(upload), std::nullopt);
}

}  // namespace
}  // namespace bremora
