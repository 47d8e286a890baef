#pragma once
// The live web page: a template whose marker lines are replaced by the day's figures,
// with an hour-by-hour bar table.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/channel/channel_stations.h"
#include "core/report/busy_figures.h"
#include "core/report/date_time_texts.h"
#include "core/report/minute_figures.h"
#include "core/stats/minute_slot.h"
#include "core/util/date_time.h"

namespace bremora {

inline constexpr const char* kWebTemplateFile = "bremoralive.template";
inline constexpr const char* kWebBuiltFile = "bremoralive.tmp";
inline constexpr const char* kWebPageFile = "bremoralive.htm";
inline constexpr const char* kWebPageError = "Error creating web page";

// Packets per hour of the day, -1 for an hour without a stored minute.
using HourTotals = std::array<std::int16_t, 24>;

// nullopt when an hour's total is beyond the 16-bit range.
std::optional<HourTotals> hourTotals(const MinuteStore& store);

// The bar table's header row.
std::string hourTableHeader();
// One bar table row, "" for an hour without a stored minute.
std::string hourRow(int hour, const HourTotals& totals);

// Everything the markers are replaced with.
struct WebPageFigures {
    std::string callsign;
    std::int16_t first = 0;
    std::int16_t last = 0;
    MinuteStats stats;
    HourTotals hours{};
    std::string uploadTime;  // short date, blank, long time
    BusyFigures busy;
    // Who loads the channel, as HTML; "" when the page is built without the stations.
    std::string channelStations;
};

// nullopt when a figure is out of range.
// `stations`, where given, fill the channel stations' marker.
std::optional<WebPageFigures> webPageFigures(const MinuteStore& store, std::string callsign,
                                             const DateTime& builtAt, const DateTimeTexts& texts,
                                             const ChannelStations* stations = nullptr);

// The page from the template's bytes: a line holding a marker is replaced whole by the
// replacement of the first marker in table order; others are copied. Lines end at CR LF,
// LF or CR in the template and with CR LF in the page. Every text put in (the callsign,
// the time, the figures) is escaped for HTML; only the bar table is markup.
std::string buildWebPageText(std::string_view templateText, const WebPageFigures& figures);

// Reads the template from `folder`, writes the page into "bremoralive.tmp" there and,
// once it is complete, renames it over "bremoralive.htm". "" on success, else
// kWebPageError; on any failure "bremoralive.htm" is the earlier page, untouched.
std::string buildWebPage(const std::filesystem::path& folder, const MinuteStore& store,
                         const std::string& callsign, const DateTime& builtAt,
                         const DateTimeTexts& texts, const ChannelStations* stations = nullptr);

}  // namespace bremora
