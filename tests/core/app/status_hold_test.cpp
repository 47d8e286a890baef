/*
 * Checks that StatusHold, read through a fake clock, says it is holding for kLastingStatusSeconds
 * after the latest hold() call and stops once the clock passes that span or is set back before it.
 */
#include "core/app/status_hold.h"

#include <gtest/gtest.h>

#include "core/app/main_view.h"
#include "support/fake_clock.h"

namespace bremora {
namespace {

TEST(StatusHold, AFailureStaysTenSecondsFromItsLastShowing) {
    testing::FakeClock clock{{2026, 12, 13, 12, 0, 0}};
    StatusHold hold(clock);
    EXPECT_FALSE(hold.holding());
    hold.hold();
    clock.advance(kLastingStatusSeconds - 1);
    EXPECT_TRUE(hold.holding());
    // A second failure starts the wait again.
    hold.hold();
    clock.advance(kLastingStatusSeconds - 1);
    EXPECT_TRUE(hold.holding());
    // This second makes kLastingStatusSeconds since the second hold, so the hold ends.
    clock.advance(1);
    EXPECT_FALSE(hold.holding());
}

TEST(StatusHold, AClockSetBackEndsTheWait) {
    testing::FakeClock clock{{2026, 12, 13, 12, 0, 0}};
    StatusHold hold(clock);
    hold.hold();
    clock.set({2026, 12, 13, 11, 0, 0});
    EXPECT_FALSE(hold.holding());
}

}  // namespace
}  // namespace bremora
