#pragma once
// The live web page's schedule and update action: every 15th tick of Timer15Minute and
// "&Update Webpage" build the page from the template and upload it, when FTP_ENABLED is
// "TRUE".
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "core/channel/channel_stations.h"
#include "core/config/settings.h"
#include "core/report/date_time_texts.h"
#include "core/report/web_page.h"
#include "core/report/web_uploader.h"
#include "core/stats/minute_slot.h"
#include "core/util/clock.h"

namespace bremora {

// The remote name: that of the built page.
inline constexpr const char* kWebUploadFile = kWebPageFile;
inline constexpr const char* kWebUploadError = "Error doing web page update";
inline constexpr const char* kFtpNotEnabled =
    "Web page not uploaded: FTP is not enabled (Setup, Auto FTP Enabled)";

class WebPublisher {
  public:
    // Every text is a failure that should stay readable for a while.
    using StatusLine = std::function<void(const std::string&)>;
    // Every upload's end, true when the server took the page; a skipped one has none.
    using UploadDone = std::function<void(bool)>;

    WebPublisher(std::filesystem::path programFolder, const Settings& settings, const Clock& clock,
                 const DateTimeTexts& texts, const MinuteStore& store, StatusLine status,
                 UploadDone uploadDone = {});

    // Without an uploader every upload fails with kWebUploadError.
    void setUploader(WebUploader* uploader) { uploader_ = uploader; }
    // The stations whose split and top five the page shows where its template asks.
    void setChannelStations(const ChannelStations* stations) { stations_ = stations; }

    // Timer15Minute, once a minute: the update on every 15th tick.
    void timer15MinuteTick();
    // "&Update Webpage" and the timer: build the page, and upload it when it was built
    // whole; a failed build uploads nothing.
    void updateWebPage();
    // "&Update Webpage": the same, saying so when FTP is not enabled.
    void updateWebPageClick();

  private:
    // Uploads "bremoralive.htm". A further upload while one still runs is skipped.
    void uploadWebPage();

    std::filesystem::path programFolder_;
    const Settings& settings_;
    const Clock& clock_;
    const DateTimeTexts& texts_;
    const MinuteStore& store_;
    StatusLine status_;
    UploadDone uploadDone_;
    WebUploader* uploader_ = nullptr;
    const ChannelStations* stations_ = nullptr;
    // Ticks since the last update.
    std::int16_t webMinutes_ = 0;
};

}  // namespace bremora
