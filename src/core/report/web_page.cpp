/*
 * Builds the live web page from a template. webPageFigures gathers every value from the minute
 * store once, and buildWebPageText copies the template line by line, swapping each line that holds
 * a marker for its replacement. Each marker maps through kWebMarkers to a small function of
 * WebPageFigures. Text replacements are HTML-escaped; only the hour table and the station markup
 * go in as they are. buildWebPage ties these steps to the files, writing beside the page and
 * renaming over it.
 */
#include "core/report/web_page.h"

#include <algorithm>
#include <limits>

#include "core/report/channel_stations_html.h"
#include "core/util/file_access.h"
#include "core/util/html_text.h"

namespace bremora {

namespace {

constexpr std::string_view kRowStart = "<tr align=\"center\">";
// One bar cell stands for 120 packets in an hour, with at most 20 cells, so the scale ends at
// 2400.
constexpr int kPacketsPerCell = 120;
constexpr int kCells = 20;

std::string timeFromAndTo(const WebPageFigures& f) {
    return "[ " + minuteToText(f.first) + " to " + minuteToText(f.last) + " ]";
}
std::string callsign(const WebPageFigures& f) {
    return f.callsign;
}
std::string minimum(const WebPageFigures& f) {
    return "[ " + decimal(f.stats.minimum) + " at " + minuteToText(f.stats.minimumMinute) + " ]";
}
std::string maximum(const WebPageFigures& f) {
    return "[ " + decimal(f.stats.maximum) + " at " + minuteToText(f.stats.maximumMinute) + " ]";
}
std::string total(const WebPageFigures& f) {
    return "Total " + decimal(f.stats.total) + " packets in " +
           minuteToText(static_cast<std::int16_t>(f.last - f.first)) + " hours";
}
std::string uploadTime(const WebPageFigures& f) {
    return f.uploadTime;
}
std::string busyPercent(const WebPageFigures& f) {
    return busyFiguresText(f.busy);
}
// Markup whose texts from the air are escaped as it is built.
std::string channelStations(const WebPageFigures& f) {
    return f.channelStations;
}
std::string hourTable(const WebPageFigures& f) {
    std::string table = hourTableHeader();
    for (int hour = 0; hour < 24; ++hour) {
        // Hours without a stored minute get no row. Each row is preceded by CR LF, so the header
        // comes first and no line end closes the table.
        if (f.hours[static_cast<std::size_t>(hour)] < 0)
            continue;
        table += "\r\n";
        table += hourRow(hour, f.hours);
    }
    return table;
}

struct WebMarker {
    std::string_view marker;
    std::string (*replacement)(const WebPageFigures&);
    // The page's own markup; every other replacement is text, written escaped.
    bool markup = false;
};

// Tested in this order; the first marker found on a line decides its replacement. A new
// marker takes a field of WebPageFigures, a function and a row here.
constexpr WebMarker kWebMarkers[] = {
    {"<!-- BREMORA TIME FROM AND TO -->", timeFromAndTo},
    {"<!-- BREMORA STATION CALLSIGN -->", callsign},
    {"<!-- BREMORA MIN PACKETS HERE -->", minimum},
    {"<!-- BREMORA MAX PACKETS HERE -->", maximum},
    {"<!-- BREMORA TOTAL PACKETS HERE -->", total},
    {"<!-- BREMORA PLACE UPLOAD TIME HERE -->", uploadTime},
    {"<!-- BREMORA PLACE 24 HOUR GRAPH HERE -->", hourTable, true},
    {"<!-- BREMORA BUSY PERCENT -->", busyPercent},
    {kChannelStationsMarker, channelStations, true},
};

const WebMarker* markerOf(std::string_view line) {
    for (const WebMarker& marker : kWebMarkers) {
        if (line.find(marker.marker) != std::string_view::npos)
            return &marker;
    }
    return nullptr;
}

}  // namespace

std::optional<HourTotals> hourTotals(const MinuteStore& store) {
    std::array<std::int32_t, 24> sums;
    sums.fill(-1);
    // Minutes at or past 1440 are left out of the hours even if the store holds more slots.
    for (std::size_t m = 0; m < 1440 && m < store.size(); ++m) {
        if (!store[m].filled)
            continue;
        std::int32_t& sum = sums[m / 60];
        // The -1 turns into 0 at an hour's first filled minute, so an hour stays -1 only when none
        // of its minutes is filled: minutes of 10 and 5 give 15.
        sum = std::max(sum, 0) + store[m].packets;
    }
    HourTotals totals;
    for (std::size_t h = 0; h < 24; ++h) {
        // Sums are kept in 32 bits and checked here: an hour of 40000 packets yields nullopt, and
        // with it no figures and no page, instead of a wrapped number.
        if (sums[h] > std::numeric_limits<std::int16_t>::max())
            return std::nullopt;
        totals[h] = static_cast<std::int16_t>(sums[h]);
    }
    return totals;
}

std::string hourTableHeader() {
    std::string row(kRowStart);
    row += "<td>Time</td><td>Total</td>";
    for (int v = kPacketsPerCell; v <= kPacketsPerCell * kCells; v += kPacketsPerCell)
        row += "<td>" + decimal(v) + (v < 1000 ? "&nbsp;&nbsp;</td>" : "</td>");
    row += "</tr>";
    return row;
}

std::string hourRow(int hour, const HourTotals& totals) {
    if (hour < 0 || hour >= 24)
        return {};
    const std::int16_t total = totals[static_cast<std::size_t>(hour)];
    if (total < 0)
        return {};
    // The colour comes from the hour's total and the cell count from its whole 120s, capped at 20:
    // 900 is yellow with 7 cells, and 3000 is red with 20.
    const char* colour = total < 780 ? "green" : total < 1560 ? "yellow" : "red";
    const int cells = std::min<int>(total, kPacketsPerCell * kCells) / kPacketsPerCell;
    std::string row(kRowStart);
    row += "<td>";
    appendMinuteToText(row, static_cast<std::int16_t>(hour * 60));  // hh:00
    row += "</td><td>";
    appendDecimal(row, total);
    row += "</td>";
    for (int i = 0; i < cells; ++i) {
        row += "<td bgcolor=\"";
        row += colour;
        row += "\">&nbsp;</td>";
    }
    row += "</tr>";
    return row;
}

std::optional<WebPageFigures> webPageFigures(const MinuteStore& store, std::string callsign,
                                             const DateTime& builtAt, const DateTimeTexts& texts,
                                             const ChannelStations* stations) {
    const std::optional<HourTotals> hours = hourTotals(store);
    if (!hours)
        return std::nullopt;
    WebPageFigures figures;
    figures.callsign = std::move(callsign);
    figures.first = firstFilledMinute(store);
    figures.last = lastFilledMinute(store);
    figures.stats = minuteStats(store);
    figures.hours = *hours;
    figures.busy = busyFigures(store);
    // Without stations the field stays "", so its marker line becomes an empty line.
    if (stations != nullptr)
        figures.channelStations = channelStationsHtml(*stations);
    figures.uploadTime = texts.shortDate(builtAt) + " " + texts.longTime(builtAt);
    return figures;
}

std::string buildWebPageText(std::string_view templateText, const WebPageFigures& figures) {
    std::string page;
    // Room for the template plus 8192 bytes of replacements before the string has to grow.
    page.reserve(templateText.size() + 8192);
    std::size_t at = 0;
    while (at < templateText.size()) {
        // npos becomes the size, so a last line without a line end is still taken.
        const std::size_t end =
            std::min(templateText.find_first_of("\r\n", at), templateText.size());
        const std::string_view line = templateText.substr(at, end - at);
        at = end;
        // CR, LF and CR LF each end one line, while LF CR ends two.
        if (at < templateText.size() && templateText[at] == '\r')
            ++at;
        if (at < templateText.size() && templateText[at] == '\n')
            ++at;
        // The whole line is replaced, so any text around the marker on that line is dropped.
        if (const WebMarker* marker = markerOf(line)) {
            const std::string replacement = marker->replacement(figures);
            if (marker->markup)
                page += replacement;
            else
                page += htmlText(replacement);
        } else {
            page += line;
        }
        // Every line, the last included, ends with CR LF in the page, even when the template's
        // last line had no line end.
        page += "\r\n";
    }
    return page;
}

std::string buildWebPage(const std::filesystem::path& folder, const MinuteStore& store,
                         const std::string& callsign, const DateTime& builtAt,
                         const DateTimeTexts& texts, const ChannelStations* stations) {
    const std::optional<WebPageFigures> figures =
        webPageFigures(store, callsign, builtAt, texts, stations);
    if (!figures)
        return kWebPageError;
    std::string templateText;
    // A non-empty result from readFileBytes is taken as a failure.
    if (!readFileBytes(folder / kWebTemplateFile, templateText).empty())
        return kWebPageError;
    // Built whole beside the page and renamed over it: a full disk or a crash half-way
    // leaves the earlier page, never a cut one. The page is rebuilt within 15 minutes, so
    // it is not flushed to disk; the rename alone keeps it whole for every reader.
    constexpr unsigned kAnyoneMayRead = 0666;  // less the umask, as before
    const std::string failure =
        replaceFilePrivately(folder / kWebPageFile, folder / kWebBuiltFile,
                             buildWebPageText(templateText, *figures), false, kAnyoneMayRead);
    // Any failure text from the replace is reduced to the one kWebPageError.
    return failure.empty() ? "" : kWebPageError;
}

}  // namespace bremora
