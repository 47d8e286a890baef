/*
 * Checks how libcurl result codes from an FTP upload become short reasons a user can act on, and
 * how such a reason becomes the status text. Each table row goes through uploadFailureReason with
 * the same host and port. The code is streamed with any failed check, so a wrong row names itself.
 */
#include "core/report/upload_failure.h"

#include <gtest/gtest.h>

namespace bremora {
namespace {

struct ReasonCase {
    int curlResult;
    const char* reason;
};

TEST(UploadFailure, LibcurlResultsBecomeReasonsAUserCanActOn) {
    namespace r = curl_result;
    // Several codes share one wording. A code with no wording of its own, such as 99, falls back
    // to its number.
    const ReasonCase cases[] = {
        {r::kLoginDenied, "login refused"},
        {r::kWeirdPassReply, "login refused"},
        {r::kCouldntConnect, "cannot reach ftp.example.org:2121"},
        {r::kCouldntResolveHost, "cannot find host ftp.example.org:2121"},
        {r::kOperationTimedOut, "no answer from ftp.example.org:2121 in time"},
        {r::kUploadFailed, "server refused the file"},
        {r::kRemoteAccessDenied, "server refused the file"},
        {r::kRemoteDiskFull, "server is out of space"},
        {r::kRecvError, "connection to ftp.example.org:2121 lost"},
        {r::kUrlMalformat, "FTP_HOST is no host name"},
        {99, "FTP failure 99"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(uploadFailureReason(c.curlResult, "ftp.example.org:2121"), c.reason)
            << c.curlResult;
}

TEST(UploadFailure, TheStatusTextKeepsTheUpdateErrorInFront) {
    EXPECT_EQ(uploadFailureText("login refused"), "Error doing web page update: login refused");
}

}  // namespace
}  // namespace bremora
