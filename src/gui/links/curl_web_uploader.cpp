/*
 * Runs one FTP upload through libcurl, which is opened on first use. uploadByFtp builds the URL,
 * sets the easy handle's options and performs the transfer on the calling thread; it returns an
 * empty string on success and a readable reason otherwise. CurlWebUploader runs that function on a
 * single worker thread, sharing only the atomic stop flag with it. The result comes back to the
 * owning thread through a queued call, which also clears busy_.
 */
#include "gui/links/curl_web_uploader.h"

#include <QMetaObject>
#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/report/ftp_url.h"
#include "core/report/upload_failure.h"
#include "gui/links/curl_library.h"

namespace bremora::gui {

namespace {

// Both are passed as long, the type these options take; the second limits the whole transfer,
// connecting included.
constexpr long kConnectSeconds = 15;
constexpr long kTransferSeconds = 60;

// Read position in the bytes being uploaded; sent never exceeds bytes.size(), and after the
// transfer it is compared with that size.
struct Source {
    std::string_view bytes;
    std::size_t sent = 0;
};

// The read callback copies at most size*count bytes from where the last call stopped. Example:
// with 100000 bytes and 65536-byte requests it returns 65536, then 34464, then 0, and libcurl
// takes 0 as the end of the file.
std::size_t readBytes(char* buffer, std::size_t size, std::size_t count, void* data) {
    auto* source = static_cast<Source*>(data);
    const std::size_t chunk = std::min(size * count, source->bytes.size() - source->sent);
    std::memcpy(buffer, source->bytes.data() + source->sent, chunk);
    source->sent += chunk;
    return chunk;
}

// A non-zero return makes libcurl abort with CURLE_ABORTED_BY_CALLBACK, so setting the flag ends
// the upload at libcurl's next progress call.
int stopWhenAsked(void* data, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(data)->load() ? 1 : 0;
}

// The reasons are worked out in the core from libcurl's numbers.
static_assert(CURLE_UNSUPPORTED_PROTOCOL == curl_result::kUnsupportedProtocol);
static_assert(CURLE_URL_MALFORMAT == curl_result::kUrlMalformat);
static_assert(CURLE_COULDNT_RESOLVE_HOST == curl_result::kCouldntResolveHost);
static_assert(CURLE_COULDNT_CONNECT == curl_result::kCouldntConnect);
static_assert(CURLE_WEIRD_SERVER_REPLY == curl_result::kWeirdServerReply);
static_assert(CURLE_REMOTE_ACCESS_DENIED == curl_result::kRemoteAccessDenied);
static_assert(CURLE_FTP_WEIRD_PASS_REPLY == curl_result::kWeirdPassReply);
static_assert(CURLE_UPLOAD_FAILED == curl_result::kUploadFailed);
static_assert(CURLE_OPERATION_TIMEDOUT == curl_result::kOperationTimedOut);
static_assert(CURLE_ABORTED_BY_CALLBACK == curl_result::kAbortedByCallback);
static_assert(CURLE_SEND_ERROR == curl_result::kSendError);
static_assert(CURLE_RECV_ERROR == curl_result::kRecvError);
static_assert(CURLE_LOGIN_DENIED == curl_result::kLoginDenied);
static_assert(CURLE_REMOTE_DISK_FULL == curl_result::kRemoteDiskFull);

// Frees the handle through the same loaded library that made it, because libcurl is reached only
// through CurlLibrary.
struct EasyDeleter {
    const CurlLibrary* library;
    void operator()(CURL* curl) const { library->easyCleanup(curl); }
};

}  // namespace

// A URL that ftpUploadUrl cannot build goes through the same reason path as libcurl's own
// malformed-URL result.
std::string uploadByFtp(const WebUpload& upload, const std::atomic<bool>& stop) {
    const std::optional<std::string> url = ftpUploadUrl(upload);
    if (!url)
        return uploadFailureReason(curl_result::kUrlMalformat, upload.host);
    // Opened here, on the transfer's thread, so the window never waits for it.
    const CurlLibrary* library = curlLibrary();
    if (library == nullptr)
        return "libcurl cannot be loaded";
    // From here on, every return frees the handle; unique_ptr never hands a null handle to the
    // deleter.
    const std::unique_ptr<CURL, EasyDeleter> curl(library->easyInit(), EasyDeleter{library});
    if (!curl)
        return "libcurl cannot start a transfer";
    CURL* c = curl.get();
    const auto setopt = library->easySetopt;
    // source and stop are given to libcurl by address, so both must outlive easyPerform; as a
    // local and a parameter of this call, they do.
    Source source{upload.bytes};
    // The chain stops at the first refused option. The ftp protocol limit applies whatever the URL
    // says, and CREATE_DIR_RETRY makes missing remote folders. NOSIGNAL keeps libcurl's timeouts
    // off signals, as a worker thread needs, and NOPROGRESS 0 is what turns the stop callback on.
    bool set = setopt(c, CURLOPT_URL, url->c_str()) == CURLE_OK &&
               setopt(c, CURLOPT_PROTOCOLS_STR, "ftp") == CURLE_OK &&
               setopt(c, CURLOPT_USERNAME, upload.username.c_str()) == CURLE_OK &&
               setopt(c, CURLOPT_PASSWORD, upload.password.c_str()) == CURLE_OK &&
               setopt(c, CURLOPT_UPLOAD, 1L) == CURLE_OK &&
               setopt(c, CURLOPT_READFUNCTION, readBytes) == CURLE_OK &&
               setopt(c, CURLOPT_READDATA, &source) == CURLE_OK &&
               setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(upload.bytes.size())) ==
                   CURLE_OK &&
               setopt(c, CURLOPT_FTP_CREATE_MISSING_DIRS,
                      static_cast<long>(CURLFTP_CREATE_DIR_RETRY)) == CURLE_OK &&
               setopt(c, CURLOPT_CONNECTTIMEOUT, kConnectSeconds) == CURLE_OK &&
               setopt(c, CURLOPT_TIMEOUT, kTransferSeconds) == CURLE_OK &&
               setopt(c, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
               setopt(c, CURLOPT_NOPROGRESS, 0L) == CURLE_OK &&
               setopt(c, CURLOPT_XFERINFOFUNCTION, stopWhenAsked) == CURLE_OK &&
               setopt(c, CURLOPT_XFERINFODATA, &stop) == CURLE_OK;
    if (!set)
        return "libcurl refused the transfer's settings";
    // Blocks this thread until the transfer ends, times out or is aborted by the stop flag.
    const CURLcode result = library->easyPerform(c);
    if (result != CURLE_OK)
        return uploadFailureReason(result, upload.host);
    // Success counts only when readBytes has handed over every byte; otherwise the upload is
    // reported as partial.
    if (source.sent != upload.bytes.size())
        return "server took only part of the file";
    return {};
}

CurlWebUploader::CurlWebUploader(QObject* parent) : QObject(parent) {}

// Setting the flag first makes a running transfer abort soon, so the join does not wait out the
// 60-second limit.
CurlWebUploader::~CurlWebUploader() {
    stopping_ = true;
    if (worker_.joinable())
        worker_.join();
}

void CurlWebUploader::startUpload(WebUpload upload, std::function<void(const std::string&)> done) {
    // One transfer at a time: a call made while busy is ignored, and its done is never called.
    if (busy_)
        return;
    // The previous thread must be joined before worker_ is assigned again, because assigning to a
    // joinable std::thread terminates the program.
    if (worker_.joinable())
        worker_.join();
    busy_ = true;
    // The thread reads stopping_ through this, so the object must outlive the thread; the
    // destructor's join sees to that.
    worker_ = std::thread([this, upload = std::move(upload), done = std::move(done)]() mutable {
        std::string failure = uploadByFtp(upload, stopping_);
        // Queued to this object: dropped if it is gone by then.
        QMetaObject::invokeMethod(
            this,
            [this, failure = std::move(failure), done = std::move(done)] {
                // busy_ is cleared before done runs, so done may start the next upload itself.
                busy_ = false;
                done(failure);
            },
            Qt::QueuedConnection);
    });
}

}  // namespace bremora::gui
