#include "core/links/agw_unproto.h"

#include "core/util/aprs_fields.h"

namespace bremora {

AgwUnproto agwUnproto(std::string_view path) {
    AgwUnproto frame;
    if (path.empty())
        return frame;
    // An over-long digipeater call would spill into the next field of the frame.
    if (!viaEntriesFit(path)) {
        frame.error = "Beacon not sent: UNPROTO entries must be at most 10 characters";
        return frame;
    }
    frame.kind = 'V';
    frame.viaList = buildViaList(path);
    return frame;
}

}  // namespace bremora
