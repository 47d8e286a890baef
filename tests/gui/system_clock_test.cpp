/*
 * Checks that SystemClock's local time follows the TZ zone in force when the clock is made, and
 * that it matches Qt's local time. ZoneFixture saves TZ in SetUp and restores or removes it in
 * TearDown. It calls tzset after each change so the C library rereads the zone.
 */
#include "gui/program/system_clock.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace bremora::gui {
namespace {

// Seconds from UTC to the clock's local time, to the nearest minute (the two
// readings may fall in different seconds).
std::int64_t localOffset(const SystemClock& clock) {
    // Local minus UTC gives the offset. At +05:30 the difference is 19800 s, or 19799 if a second
    // ticked between the two calls, which rounds to 330 minutes, that is 19800.
    const std::int64_t difference = toSeconds(clock.now()) - toSeconds(clock.nowUtc());
    return std::lround(static_cast<double>(difference) / 60) * 60;
}

class ZoneFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const char* zone = std::getenv("TZ"))
            savedZone = zone;
    }
    void TearDown() override {
        if (savedZone) {
            setenv("TZ", savedZone->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    void useZone(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }

    std::optional<std::string> savedZone;
};

TEST_F(ZoneFixture, FollowsTheZoneInForceWhenFirstRead) {
    struct Case {
        const char* zone;
        std::int64_t offset;
    };
    // POSIX TZ strings count hours west of UTC. So -5:30 is five and a half hours east, +19800 s,
    // and 3 is three hours west, -10800 s.
    for (const Case& c : {Case{"UTC0", 0}, Case{"<+0530>-5:30", 19800}, Case{"<-03>3", -10800}}) {
        useZone(c.zone);
        const SystemClock clock;
        EXPECT_EQ(localOffset(clock), c.offset) << c.zone;
    }
}

TEST_F(ZoneFixture, AgreesWithTheToolkitsLocalTime) {
    useZone("<+0530>-5:30");
    const SystemClock clock;
    const QDateTime qt = QDateTime::currentDateTime();
    const DateTime ours = clock.now();
    const DateTime theirs{qt.date().year(), qt.date().month(),  qt.date().day(),
                          qt.time().hour(), qt.time().minute(), qt.time().second()};
    // One second of slack for two readings that fall either side of a tick.
    EXPECT_LE(std::abs(toSeconds(ours) - toSeconds(theirs)), 1);
}

}  // namespace
}  // namespace bremora::gui
