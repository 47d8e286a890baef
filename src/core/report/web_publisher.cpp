/*
 * Builds the live web page and sends it to an FTP server, either every 15th tick or on request.
 * timer15MinuteTick counts ticks and calls updateWebPage, which builds the page from the minute
 * store, settings and stations. Only a page built without error goes on to uploadWebPage, which
 * reads the built file back and starts one upload through the set uploader. Every failure shows
 * text through status_ and reports false through uploadDone_ when one is set. Settings, clock,
 * texts and store are held by reference, so they must outlive the publisher.
 */
#include "core/report/web_publisher.h"

#include "core/links/error_log.h"
#include "core/report/upload_failure.h"
#include "core/report/web_page.h"
#include "core/util/file_access.h"

namespace bremora {

namespace {

// With webMinutes_ starting at 0, the first update comes on the 15th tick, then one on every 15th
// after it.
constexpr std::int16_t kTicksBetweenUpdates = 15;

}  // namespace

WebPublisher::WebPublisher(std::filesystem::path programFolder, const Settings& settings,
                           const Clock& clock, const DateTimeTexts& texts, const MinuteStore& store,
                           StatusLine status, UploadDone uploadDone)
    : programFolder_(std::move(programFolder)),
      settings_(settings),
      clock_(clock),
      texts_(texts),
      store_(store),
      status_(std::move(status)),
      uploadDone_(std::move(uploadDone)) {}

void WebPublisher::timer15MinuteTick() {
    ++webMinutes_;
    if (webMinutes_ < kTicksBetweenUpdates)
        return;
    // Reset before the update, so a failed build still waits a full 15 ticks for the next try.
    webMinutes_ = 0;
    updateWebPage();
}

void WebPublisher::updateWebPage() {
    // Only the exact text "TRUE" enables updates; on the timer path any other value returns
    // silently.
    if (settings_.FTP_ENABLED != "TRUE")
        return;
    const std::string error =
        buildWebPage(programFolder_, store_, settings_.CALLSIGN, clock_.now(), texts_, stations_);
    // Only a page built whole goes out; the server keeps its earlier one meanwhile.
    if (!error.empty()) {
        status_(error);
        // A page that could not be built is an upload that failed.
        if (uploadDone_)
            uploadDone_(false);
        return;
    }
    uploadWebPage();
}

void WebPublisher::updateWebPageClick() {
    if (settings_.FTP_ENABLED != "TRUE") {
        // The click path says why nothing happened, where the timer path stays silent.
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
    // The uploader is checked first, so without one no file is read; a non-empty result from
    // readFileBytes counts as a failed read.
    if (uploader_ == nullptr ||
        !readFileBytes(programFolder_ / kWebPageFile, upload.bytes).empty()) {
        status_(kWebUploadError);
        if (uploadDone_)
            uploadDone_(false);
        return;
    }
    upload.host = settings_.FTP_HOST;
    upload.username = settings_.FTP_USERNAME;
    upload.password = settings_.FTP_PASSWORD;
    upload.directory = settings_.FTP_DIRECTORY;
    upload.remoteName = kWebUploadFile;
    // The callback captures copies of status_, uploadDone_ and programFolder_ rather than this, so
    // it reads no publisher member when it runs later.
    uploader_->startUpload(std::move(upload),
                           [status = status_, done = uploadDone_,
                            folder = programFolder_](const std::string& failure) {
                               // A failure is written to the error log in the program folder and
                               // shown; a success shows nothing.
                               if (!failure.empty()) {
                                   const std::string text = uploadFailureText(failure);
                                   appendErrorLog(folder, text);
                                   status(text);
                               }
                               if (done)
                                   done(failure.empty());
                           });
}

}  // namespace bremora
