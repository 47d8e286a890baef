/*
 * Maps a libcurl result code to a short reason and prefixes it with the web upload error for the
 * status line; codes with the same cause share one reason.
 */
#include "core/report/upload_failure.h"

#include "core/report/web_publisher.h"

namespace bremora {

std::string uploadFailureReason(int curlResult, std::string_view hostPort) {
    namespace r = curl_result;
    // Copied once so it can be joined to string literals with +.
    const std::string host(hostPort);
    switch (curlResult) {
        case r::kLoginDenied:
        case r::kWeirdPassReply:
            return "login refused";
        case r::kCouldntResolveHost:
            return "cannot find host " + host;
        case r::kCouldntConnect:
        case r::kWeirdServerReply:
            return "cannot reach " + host;
        case r::kOperationTimedOut:
            return "no answer from " + host + " in time";
        case r::kRemoteAccessDenied:
        case r::kUploadFailed:
            return "server refused the file";
        case r::kRemoteDiskFull:
            return "server is out of space";
        case r::kSendError:
        case r::kRecvError:
            return "connection to " + host + " lost";
        case r::kUnsupportedProtocol:
        case r::kUrlMalformat:
            return "FTP_HOST is no host name";
        case r::kAbortedByCallback:
            return "stopped";
        default:
            // Unmatched codes keep their number: 35 gives "FTP failure 35".
            return "FTP failure " + std::to_string(curlResult);
    }
}

std::string uploadFailureText(std::string_view reason) {
    return std::string(kWebUploadError) + ": " + std::string(reason);
}

}  // namespace bremora
