// Web page templates: whatever the user's file holds, the page is built, every written
// line ends with CR LF, and a template without markers comes through line for line.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/report/web_page.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    bremora::WebPageFigures figures;
    figures.callsign = "N0CALL-10";
    figures.first = 599;
    figures.last = 1439;
    figures.stats = {0, 601, 3000, 602, 123456};
    for (std::size_t h = 0; h < figures.hours.size(); ++h)
        figures.hours[h] = static_cast<std::int16_t>(size > h ? data[h] * 13 - 1 : -1);
    figures.uploadTime = "11/12/2023 10:03:20";
    const std::string page = bremora::buildWebPageText(text, figures);

    // Every line of the page ends with CR LF, and no bare LF is left.
    if (!page.empty() && page.substr(page.size() - 2) != "\r\n")
        std::abort();
    for (std::size_t at = page.find('\n'); at != std::string::npos; at = page.find('\n', at + 1)) {
        if (at == 0 || page[at - 1] != '\r')
            std::abort();
    }
    if (text.find("<!-- BREMORA ") == std::string_view::npos) {
        // Unmarked lines are copied: only the line ends may differ.
        auto withoutLineEnds = [](std::string_view from) {
            std::string kept;
            for (char c : from) {
                if (c != '\r' && c != '\n')
                    kept += c;
            }
            return kept;
        };
        if (withoutLineEnds(text) != withoutLineEnds(page))
            std::abort();
    }
    return 0;
}
