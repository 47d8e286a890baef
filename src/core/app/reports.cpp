/*
 * Ties the report parts to one clock, store and view: the web publisher's status goes up as a
 * lasting text, the day files' as an ordinary one.
 */
#include "core/app/reports.h"

namespace bremora {

// texts_ and report_ are declared before webPublisher_ and dayFiles_, so they already exist when
// they are lent to them here.
Reports::Reports(const std::filesystem::path& programFolder, const Clock& clock,
                 const Settings& settings, const MinuteStore& today, StationDayKeeper& stationDays,
                 const ChannelStations& channelStations, MainView& view,
                 WebPublisher::UploadDone uploadDone)
    : clock_(clock),
      today_(today),
      view_(view),
      webPublisher_(
          programFolder, settings, clock, texts_, today,
          [this](const std::string& text) { view_.setLastingStatus(text); }, std::move(uploadDone)),
      dayFiles_(programFolder, clock, settings, texts_, today, report_, stationDays,
                [this](const std::string& text) { view_.setStatus(text); }) {
    webPublisher_.setChannelStations(&channelStations);
}

void Reports::generateReportClick() {
    report_.buildReport(today_, clock_.now(), texts_.forWindows());
    view_.showReport(report_.lines());
}

}  // namespace bremora
