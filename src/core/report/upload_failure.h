#pragma once
// Why an FTP upload failed, in words a user can act on, from libcurl's result code.
// The codes are libcurl's (CURLcode), fixed by its ABI; the uploader checks them against
// its headers at compile time.
#include <string>
#include <string_view>

namespace bremora {

namespace curl_result {
inline constexpr int kUnsupportedProtocol = 1;
inline constexpr int kUrlMalformat = 3;
inline constexpr int kCouldntResolveHost = 6;
inline constexpr int kCouldntConnect = 7;
inline constexpr int kWeirdServerReply = 8;
inline constexpr int kRemoteAccessDenied = 9;
inline constexpr int kWeirdPassReply = 11;
inline constexpr int kUploadFailed = 25;
inline constexpr int kOperationTimedOut = 28;
inline constexpr int kAbortedByCallback = 42;
inline constexpr int kSendError = 55;
inline constexpr int kRecvError = 56;
inline constexpr int kLoginDenied = 67;
inline constexpr int kRemoteDiskFull = 70;
}  // namespace curl_result

// "login refused", "cannot reach host:port", "server refused the file", ...; `hostPort`
// is FTP_HOST as the upload used it, never with a password.
std::string uploadFailureReason(int curlResult, std::string_view hostPort);

// The status line's text for a failed upload: "Error doing web page update: <reason>".
std::string uploadFailureText(std::string_view reason);

}  // namespace bremora
