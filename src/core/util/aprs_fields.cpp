#include "core/util/aprs_fields.h"

namespace bremora {
namespace {

// Calls `visit` for each entry of a comma-separated path; a trailing comma or two
// commas in a row give an empty entry, as the frame builder has always counted them.
template <typename Visit>
void forEachViaEntry(std::string_view path, Visit visit) {
    const std::string rest = std::string(path) + ",";
    std::size_t start = 0;
    while (start < rest.size()) {
        const std::size_t comma = rest.find(',', start);
        visit(std::string_view(rest).substr(start, comma - start));
        start = comma + 1;
    }
}

}  // namespace

std::string buildViaList(std::string_view path) {
    std::string list;
    unsigned count = 0;
    forEachViaEntry(path, [&](std::string_view call) {
        list.append(call);
        if (call.size() < kMaxViaCallLength)
            list.append(kMaxViaCallLength - call.size(), '\0');
        ++count;
    });
    return std::string(1, static_cast<char>(count & 0xFF)) + list;
}

bool viaEntriesFit(std::string_view path) {
    bool fit = true;
    forEachViaEntry(path, [&](std::string_view call) {
        if (call.size() > kMaxViaCallLength)
            fit = false;
    });
    return fit;
}

}  // namespace bremora
