/*
 * Every link-up after the first adds one reconnect.
 */
#include "core/status/live_counters.h"

namespace bremora {

void LiveCounters::linkConnected() {
    if (linkEverUp_)
        ++linkReconnects_;
    linkEverUp_ = true;
    linkUp_ = true;
}

}  // namespace bremora
