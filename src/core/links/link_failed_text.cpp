/*
 * Builds a failed link's status text from the link's name, adding the reason and the retry delay
 * only where they are given.
 */
#include "core/links/link_failed_text.h"

namespace bremora {

std::string linkFailedText(std::string_view link, std::string_view reason, int retrySeconds) {
    std::string status = "Connection error ";
    status += link;
    if (!reason.empty()) {
        status += ": ";
        status += reason;
    }
    if (retrySeconds > 0)
        status += ", retrying in " + std::to_string(retrySeconds) + " s";
    return status;
}

}  // namespace bremora
