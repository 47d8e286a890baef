#include "core/util/callsign_index.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace bremora {
namespace {

// A table of 12 places indexed in 32 slots: callsigns come and go in every order, so
// that runs of taken slots wrap round the end and freed slots sit inside runs.
TEST(CallsignIndexTest, FindsEveryCallsignAsAMapWouldThroughAddsAndRemovals) {
    constexpr std::size_t kPlaces = 12;
    const std::vector<std::string> calls{"G4ABC",   "G4ABC-7", "M0XYZ",  "2E0KLM",  "EI2GHJ",
                                         "G7DEF-9", "F4AAA",   "DL1BBB", "ON4CCC",  "PA3DDD",
                                         "G0EEE-1", "MM0FFF",  "GW4GGG", "G8HHH-15"};
    struct Step {
        bool add;
        std::size_t call;
    };
    // Adds every callsign that fits, then removes and adds again in a scrambled order.
    std::vector<Step> script;
    for (std::size_t i = 0; i < kPlaces; ++i)
        script.push_back({true, i});
    for (std::size_t round = 0; round < 40; ++round) {
        const std::size_t gone = (round * 7 + 3) % calls.size();
        const std::size_t back = (round * 5 + 1) % calls.size();
        script.push_back({false, gone});
        script.push_back({true, back});
    }

    CallsignIndex<16> index;
    std::vector<std::string> table(kPlaces);
    std::map<std::string, std::int16_t> expected;
    const auto callsignOf = [&table](std::int16_t place) -> std::string_view {
        return table[static_cast<std::size_t>(place)];
    };
    for (const Step& step : script) {
        const std::string& call = calls[step.call];
        if (step.add && !expected.contains(call) && expected.size() < kPlaces) {
            std::int16_t place = 0;
            while (!table[static_cast<std::size_t>(place)].empty())
                ++place;
            table[static_cast<std::size_t>(place)] = call;
            index.insert(call, place, callsignOf);
            expected[call] = place;
        } else if (!step.add && expected.contains(call)) {
            index.erase(call, callsignOf);
            table[static_cast<std::size_t>(expected[call])].clear();
            expected.erase(call);
        }
        for (const std::string& any : calls) {
            const auto found = expected.find(any);
            EXPECT_EQ(index.find(any, callsignOf),
                      found == expected.end() ? CallsignIndex<16>::kNone : found->second)
                << any;
        }
    }
}

}  // namespace
}  // namespace bremora
