#include "core/report/web_publisher.h"

#include <fstream>

#include "core/config/file_access.h"
#include "core/links/error_log.h"
#include "core/report/upload_failure.h"
#include "core/report/web_page.h"

namespace bremora {

namespace {

constexpr std::int16_t kTicksBetweenUpdates = 15;

bool writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

WebPublisher::WebPublisher(std::filesystem::path programFolder, const Settings& settings,
                           const Clock& clock, const DateTimeTexts& texts, const MinuteStore& store,
                           StatusLine status)
    : programFolder_(std::move(programFolder)),
      settings_(settings),
      clock_(clock),
      texts_(texts),
      store_(store),
      status_(std::move(status)) {}

void WebPublisher::timer15MinuteTick() {
    ++webMinutes_;
    if (webMinutes_ < kTicksBetweenUpdates)
        return;
    webMinutes_ = 0;
    updateWebPage();
}

void WebPublisher::updateWebPage() {
    if (settings_.FTP_ENABLED != "TRUE")
        return;
    const std::string error =
        buildWebPage(programFolder_, store_, settings_.CALLSIGN, clock_.now(), texts_);
    if (!error.empty())
        status_(error);
    uploadWebPage();
}

void WebPublisher::updateWebPageClick() {
    if (settings_.FTP_ENABLED != "TRUE") {
        status_(kFtpNotEnabled);
        return;
    }
    updateWebPage();
}

void WebPublisher::uploadWebPage() {
    // The running upload already carries a page of moments ago; this one is skipped.
    if (uploader_ != nullptr && uploader_->busy())
        return;
    WebUpload upload;
    if (uploader_ == nullptr ||
        !readFileBytes(programFolder_ / kWebBuiltFile, upload.bytes).empty() ||
        !writeBytes(programFolder_ / kWebUploadFile, upload.bytes)) {
        status_(kWebUploadError);
        return;
    }
    upload.host = settings_.FTP_HOST;
    upload.username = settings_.FTP_USERNAME;
    upload.password = settings_.FTP_PASSWORD;
    upload.directory = settings_.FTP_DIRECTORY;
    upload.remoteName = kWebUploadFile;
    uploader_->startUpload(std::move(upload),
                           [status = status_, folder = programFolder_](const std::string& failure) {
                               if (failure.empty())
                                   return;
                               const std::string text = uploadFailureText(failure);
                               appendErrorLog(folder, text);
                               status(text);
                           });
}

}  // namespace bremora
