/*
 * Uploads one report over FTP with libcurl, away from the event loop. uploadByFtp sets up an easy
 * handle that reads the report's bytes through readBytes and checks a stop flag through
 * stopWhenAsked. CurlWebUploader runs it on one worker thread at a time and hands the result back
 * on the event loop.
 */
#include "gui/curl_web_uploader.h"

#include <QMetaObject>
#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/report/ftp_url.h"
#include "gui/curl_library.h"

namespace bremora::gui {

namespace {

constexpr long kConnectSeconds = 15;
constexpr long kTransferSeconds = 60;

struct Source {
    std::string_view bytes;
    std::size_t sent = 0;
};

// Gives libcurl up to size*count bytes, starting where the last call stopped; returning 0 ends the
// upload. For example, 10000 bytes asked for 4096 at a time go out as 4096, 4096, 1808, then 0.
std::size_t readBytes(char* buffer, std::size_t size, std::size_t count, void* data) {
    auto* source = static_cast<Source*>(data);
    const std::size_t chunk = std::min(size * count, source->bytes.size() - source->sent);
    std::memcpy(buffer, source->bytes.data() + source->sent, chunk);
    source->sent += chunk;
    return chunk;
}

// A non-zero return makes libcurl abort the transfer, so raising the stop flag ends the upload at
// its next progress call.
int stopWhenAsked(void* data, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(data)->load() ? 1 : 0;
}

struct EasyDeleter {
    const CurlLibrary* library;
    void operator()(CURL* curl) const { library->easyCleanup(curl); }
};

}  // namespace

bool uploadByFtp(const WebUpload& upload, const std::atomic<bool>& stop) {
    const std::optional<std::string> url = ftpUploadUrl(upload);
    if (!url)
        return false;
    // Opened here, on the transfer's thread, so the window never waits for it.
    const CurlLibrary* library = curlLibrary();
    if (library == nullptr)
        return false;
    const std::unique_ptr<CURL, EasyDeleter> curl(library->easyInit(), EasyDeleter{library});
    if (!curl)
        return false;
    CURL* c = curl.get();
    const auto setopt = library->easySetopt;
    Source source{upload.bytes};
    // The first option that fails stops the chain, and nothing is sent; turning NOPROGRESS off is
    // what makes libcurl call stopWhenAsked.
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
    // Success needs a transfer that ends without error and every byte of the report read.
    return set && library->easyPerform(c) == CURLE_OK && source.sent == upload.bytes.size();
}

CurlWebUploader::CurlWebUploader(QObject* parent) : QObject(parent) {}

CurlWebUploader::~CurlWebUploader() {
    // Makes a running upload abort at its next progress call, so the join below doesn't wait for
    // the transfer to run to its end.
    stopping_ = true;
    if (worker_.joinable())
        worker_.join();
}

void CurlWebUploader::startUpload(WebUpload upload, std::function<void(bool)> done) {
    // A second upload asked for while one runs is ignored, and its callback is never called.
    if (busy_)
        return;
    // The previous thread has finished its work but must be joined before the member is assigned
    // again.
    if (worker_.joinable())
        worker_.join();
    busy_ = true;
    worker_ = std::thread([this, upload = std::move(upload), done = std::move(done)]() mutable {
        const bool ok = uploadByFtp(upload, stopping_);
        // Queued to this object: dropped if it is gone by then.
        QMetaObject::invokeMethod(
            this,
            [this, ok, done = std::move(done)] {
                busy_ = false;
                done(ok);
            },
            Qt::QueuedConnection);
    });
}

}  // namespace bremora::gui
