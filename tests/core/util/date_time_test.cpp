#include "core/util/date_time.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace bremora {
namespace {

struct SecondsCase {
    DateTime when;
    std::int64_t seconds;
};

// Dates taken in turn, each straight after another (the day before, a month, a leap day,
// a year away), give their own seconds every time, and read back as the same date-time.
TEST(ToSeconds, EachDateGivesItsOwnSecondsWhateverCameBefore) {
    const SecondsCase cases[] = {
        {{1970, 1, 1, 0, 0, 0}, 0},
        {{2026, 12, 13, 12, 0, 20}, 1797163220},
        {{2026, 12, 12, 12, 0, 20}, 1797076820},
        {{2026, 12, 13, 23, 59, 59}, 1797206399},
        {{2026, 11, 13, 12, 0, 20}, 1794571220},
        {{2024, 2, 29, 6, 15, 0}, 1709187300},
        {{2025, 2, 28, 6, 15, 0}, 1740723300},
        {{2026, 12, 13, 0, 0, 0}, 1797120000},
    };
    for (int pass = 0; pass < 2; ++pass) {
        for (const SecondsCase& c : cases) {
            EXPECT_EQ(toSeconds(c.when), c.seconds)
                << c.when.year << "-" << c.when.month << "-" << c.when.day;
            EXPECT_EQ(fromSeconds(c.seconds), c.when);
        }
    }
}

}  // namespace
}  // namespace bremora
