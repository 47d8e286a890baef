#include "core/links/uiview32_objects.h"

#include <gtest/gtest.h>

namespace bremora {
namespace {

struct DegreesCase {
    const char* text;
    bool latitude;
    float expected;
};

TEST(ToDecimalDegrees, PositionFormsBecomeDecimalDegrees) {
    const DegreesCase cases[] = {
        {"5241.00N", true, 52.0f + 41.0f / 60.0f},
        {"5241,00N", true, 52.0f + 41.0f / 60.0f},  // decimal comma
        {"5241|00N", true, 52.0f + 41.0f / 60.0f},  // the file's form of "5241,00N"
        {"00230.00W", false, -2.5f},
        {"00230.00E", false, 2.5f},
        {"3330.00S", true, -33.5f},
        {"0000.00N", true, 0.0f},  // the default
        {"00000.00W", false, 0.0f},
        {"5241N", true, 0.0f},  // no ".": the dot form cannot be built
        {"1.5N", true, 0.0f},   // too few digits before the "."
        {"", true, 0.0f},
        {"5241.00", true, -1.0f},  // a dot form without hemisphere cannot be read
        {"AB41.00N", true, -1.0f},
        // Only six characters from the minutes on for a latitude: the letter is cut off.
        {"5241.000N", true, -1.0f},
        {"00230.000W", false, -2.5f},
    };
    for (const DegreesCase& c : cases)
        EXPECT_NEAR(toDecimalDegrees(c.text, c.latitude), c.expected, 1e-5) << c.text;
}

TEST(ObjectRecord, MembersAreSetInTheirOrderWithTheirValues) {
    const auto members = objectRecordMembers("N0CALL-10", "PHG50304/Probe Enabled", 52.5f, -2.5f);
    ASSERT_EQ(members.size(), 9u);
    const std::uint8_t positions[] = {13, 16, 18, 20, 14, 23, 9, 11, 7};
    for (std::size_t i = 0; i < members.size(); ++i)
        EXPECT_EQ(members[i].position, positions[i]) << i;
    EXPECT_EQ(std::get<std::string>(members[0].value), "N0CALL-10");
    EXPECT_EQ(std::get<float>(members[1].value), 52.5f);
    EXPECT_EQ(std::get<float>(members[2].value), -2.5f);
    EXPECT_EQ(std::get<std::string>(members[3].value), "PHG50304/Probe Enabled");
    EXPECT_EQ(std::get<std::string>(members[4].value), "?");
    EXPECT_EQ(std::get<std::string>(members[5].value), "\\");
    EXPECT_EQ(std::get<std::int16_t>(members[6].value), -32768);
    EXPECT_EQ(std::get<std::int16_t>(members[7].value), -32768);
    EXPECT_TRUE(std::get<bool>(members[8].value));

    const auto creation = objectRecordCreationMembers();
    ASSERT_EQ(creation.size(), 1u);
    EXPECT_EQ(creation[0].position, 25);
    EXPECT_TRUE(std::get<bool>(creation[0].value));
}

}  // namespace
}  // namespace bremora
