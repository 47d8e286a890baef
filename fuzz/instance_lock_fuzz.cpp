// The lock file of a program folder, whatever it holds: read without harm, and a holder
// read from it is written back to the same holder.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/config/instance_lock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto holder = bremora::parseInstanceLock(text);
    const std::string refusal = bremora::instanceRefusedText(text, holder);
    if (refusal.empty())
        std::abort();
    if (!holder)
        return 0;
    const auto again = bremora::parseInstanceLock(bremora::instanceLockText(*holder));
    if (!again || again->pid != holder->pid || !(again->since == holder->since))
        std::abort();
    return 0;
}
