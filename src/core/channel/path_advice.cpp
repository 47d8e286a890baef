/*
 * Holds the advice rules as one constant table of name, threshold, test and reason. A station's
 * advice runs every test in table order and joins the reasons of those that apply.
 */
#include "core/channel/path_advice.h"

#include <array>
#include <cmath>

#include "core/channel/via_path.h"

namespace bremora {

namespace {

bool tooManyHops(const StationHabits& h, int threshold) {
    return requestedHops(h.path) > threshold;
}
std::string tooManyHopsReason(const StationHabits& h, int threshold) {
    return "path asks for " + std::to_string(requestedHops(h.path)) + " hops, " +
           std::to_string(threshold) + " at most advised";
}

bool tooOftenStanding(const StationHabits& h, int threshold) {
    // Only a station that sent a position, never moved and has a known median qualifies; e.g. a
    // median of 45 s against 60 applies and reads "beacons every 45 s without moving, 60 s or more
    // advised".
    return h.positionKnown && !h.moved && h.medianIntervalSeconds >= 0.0 &&
           h.medianIntervalSeconds < threshold;
}
std::string tooOftenStandingReason(const StationHabits& h, int threshold) {
    return "beacons every " + std::to_string(std::lround(h.medianIntervalSeconds)) +
           " s without moving, " + std::to_string(threshold) + " s or more advised";
}

// The threshold is not looked at: any alias obsoleteAlias returns makes the rule apply.
bool obsolete(const StationHabits& h, int) {
    return !obsoleteAlias(h.path).empty();
}
std::string obsoleteReason(const StationHabits& h, int) {
    return "obsolete alias " + std::string(obsoleteAlias(h.path)) + ", use WIDEn-N";
}

constexpr std::array<AdviceRule, 3> kRules = {{
    {"hops", 3, tooManyHops, tooManyHopsReason},
    {"interval", 60, tooOftenStanding, tooOftenStandingReason},
    {"alias", 0, obsolete, obsoleteReason},
}};

}  // namespace

std::span<const AdviceRule> adviceRules() {
    return kRules;
}

std::string pathAdvice(const StationHabits& habits) {
    std::string advice;
    for (const AdviceRule& rule : kRules) {
        if (!rule.applies(habits, rule.threshold))
            continue;
        // The separator goes only between reasons.
        if (!advice.empty())
            advice += "; ";
        advice += rule.reason(habits, rule.threshold);
    }
    return advice;
}

}  // namespace bremora
