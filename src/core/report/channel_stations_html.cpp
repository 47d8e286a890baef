/*
 * Builds the HTML fragment of channel load: a paragraph with the day's airtime split, then a table
 * with a header row from Station to Advice and at most kWebTopStations station rows taken from
 * StationRows. Lines are joined with CR LF.
 */
#include "core/report/channel_stations_html.h"

#include <memory>

#include "core/channel/airtime_split_bar.h"
#include "core/channel/station_rows.h"
#include "core/util/html_text.h"

namespace bremora {

std::string channelStationsHtml(const ChannelStations& stations) {
    auto rows = std::make_unique<StationRows>();
    rows->refresh(stations);  // busiest first
    std::string html = "<p class=\"split\">" + htmlText(airtimeSplitText(rows->dayAirtime())) +
                       "</p>\r\n<table class=\"stations\">\r\n<tr><td>Station</td>"
                       "<td>Airtime s</td><td>Share %</td><td>Frames</td><td>Duplicates</td>"
                       "<td>Advice</td></tr>";
    // Fewer stations than kWebTopStations simply give fewer rows, and no stations gives only the
    // header row.
    for (std::size_t r = 0; r < rows->size() && r < kWebTopStations; ++r) {
        html += "\r\n<tr>";
        for (const StationColumn column :
             {StationColumn::Station, StationColumn::AirtimeSeconds, StationColumn::SharePercent,
              StationColumn::Frames, StationColumn::Duplicates, StationColumn::Advice}) {
            // Every cell passes through htmlText, as the split paragraph does; this column list
            // must match the order of the header row.
            html += "<td>" + htmlText(rows->cellText(r, column)) + "</td>";
        }
        html += "</tr>";
    }
    return html + "\r\n</table>";
}

}  // namespace bremora
