#pragma once
// Advice on a station's beaconing, shown beside it; nothing is sent on the air. Every
// rule and its threshold stand in one table.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace bremora {

// What the rules look at.
struct StationHabits {
    std::string_view path;         // the via entries it asks for
    double medianIntervalSeconds;  // between its own frames; below 0 when unknown
    bool positionKnown;            // it sent a position
    bool moved;                    // its position text changed during the day
};

struct AdviceRule {
    std::string_view name;
    int threshold;
    // Whether the rule applies to `habits`.
    bool (*applies)(const StationHabits& habits, int threshold);
    // The short reason shown.
    std::string (*reason)(const StationHabits& habits, int threshold);
};

// Paths asking for more than 3 hops; a station that has not moved beaconing more often
// than every 60 s; the obsolete RELAY, WIDE and TRACE aliases.
std::span<const AdviceRule> adviceRules();

// The reasons of every rule that applies, in table order, joined by "; "; "" when none.
std::string pathAdvice(const StationHabits& habits);

}  // namespace bremora
