#include "core/links/agw_raw_pairing.h"

namespace bremora {

bool AgwRawPairing::isTextOfRawFrame(char kind) {
    if (kind == 'K') {
        rawFrameBefore_ = true;
        return false;
    }
    if (kind != 'U' && kind != 'I' && kind != 'S')
        return false;
    const bool twin = rawFrameBefore_;
    rawFrameBefore_ = false;
    return twin;
}

}  // namespace bremora
