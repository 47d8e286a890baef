#pragma once
// What the program reports beyond its graphs: "&Generate Report" in the report window,
// the live web page and its upload, and the files a day leaves behind.
#include <filesystem>
#include <functional>

#include "core/app/day_files.h"
#include "core/app/main_view.h"
#include "core/channel/channel_stations.h"
#include "core/config/settings.h"
#include "core/report/date_time_texts.h"
#include "core/report/report.h"
#include "core/report/web_publisher.h"
#include "core/report/web_uploader.h"
#include "core/stats/minute_slot.h"
#include "core/util/clock.h"

namespace bremora {

class StationDayKeeper;

class Reports {
  public:
    // Everything lent must outlive this; `today` is the store being counted. Every
    // upload's end goes to `uploadDone`.
    Reports(const std::filesystem::path& programFolder, const Clock& clock,
            const Settings& settings, const MinuteStore& today, StationDayKeeper& stationDays,
            const ChannelStations& channelStations, MainView& view,
            WebPublisher::UploadDone uploadDone);

    // "&Generate Report": builds the report and shows it in the report window.
    void generateReportClick();
    // "&Update Webpage".
    void updateWebpageClick() { webPublisher_.updateWebPageClick(); }
    void timer15MinuteTick() { webPublisher_.timer15MinuteTick(); }
    // The FTP upload of the web page; none means every upload fails.
    void setWebUploader(WebUploader* uploader) { webPublisher_.setUploader(uploader); }

    // The day's report and CSV files, and "Export Day as CSV...".
    DayFiles& dayFiles() { return dayFiles_; }
    const DateTimeTexts& dateTimeTexts() const { return texts_; }
    // The date and time forms of the reports; the locale's unless set.
    void setDateTimeTexts(const DateTimeTexts& texts) { texts_ = texts; }

  private:
    const Clock& clock_;
    const MinuteStore& today_;
    MainView& view_;
    DateTimeTexts texts_ = localeDateTimeTexts();
    Report report_;
    WebPublisher webPublisher_;
    DayFiles dayFiles_;
};

}  // namespace bremora
