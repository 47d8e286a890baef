// How each counted frame is classed: direct, heard through a digipeater, or a repeated
// copy of a frame heard in the last 30 s, whatever its path.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/channel/channel_stations.h"
#include "support/case_names.h"

namespace bremora {
namespace {

// One frame as the test hears it, at a second counted from the case's start; info and destination
// default to one fixed position report and "APRS", so cases that give only source and path send
// the same text.
struct Heard {
    int atSecond;
    std::string source;
    std::string digipeaters;
    std::string info = "!5241.00N/00230.00W-Bremora test";
    std::string destination = "APRS";
};

// The frames in before go into a fresh table first, in order; then the class frameHeard gives
// frame is compared with expected.
struct ClassCase {
    const char* name;
    std::vector<Heard> before;  // heard earlier, in order
    Heard frame;
    AirtimeClass expected;
};

// Worked windows: a direct frame at 0 and a copy at 29 s is Duplicate, at 31 s Digipeated; with
// direct frames at 0 and 20, a copy at 45 s is 45 s after the first but 25 s after the newest, so
// still Duplicate; in CopiesDoNotRenewTheOriginal the copy at 20 s does not restart the count, and
// 31 s after the direct frame the next copy is Digipeated; in "N0DIG-2,WIDE1*,WIDE2-1" the star on
// WIDE1 marks the frame digipeated though N0DIG-2 has none.
const ClassCase kCases[] = {
    {"Direct", {}, {0, "G4ABC-7", "WIDE1-1,WIDE2-2"}, AirtimeClass::Direct},
    {"DirectWithoutPath", {}, {0, "G4ABC-7", ""}, AirtimeClass::Direct},
    {"FirstDigipeatedCopy", {}, {0, "G4ABC-7", "N0DIG-2*,WIDE2-1"}, AirtimeClass::Digipeated},
    {"MarkedOnlyAfterTheLastRepeated",
     {},
     {0, "G4ABC-7", "N0DIG-2,WIDE1*,WIDE2-1"},
     AirtimeClass::Digipeated},
    {"DigipeatedCopyOfADirectFrame",
     {{0, "G4ABC-7", "WIDE1-1,WIDE2-2"}},
     {1, "G4ABC-7", "N0DIG-2*,WIDE2-1"},
     AirtimeClass::Duplicate},
    {"SecondCopyThroughAnotherDigipeater",
     {{0, "G4ABC-7", "N0DIG-2*,WIDE2-1"}},
     {3, "G4ABC-7", "N0DIG-2,N1DIG-3*"},
     AirtimeClass::Duplicate},
    {"DuplicateAfter29Seconds",
     {{0, "G4ABC-7", "WIDE1-1,WIDE2-2"}},
     {29, "G4ABC-7", "N0DIG-2*,WIDE2-1"},
     AirtimeClass::Duplicate},
    {"NewFrameAfter31Seconds",
     {{0, "G4ABC-7", "WIDE1-1,WIDE2-2"}},
     {31, "G4ABC-7", "N0DIG-2*,WIDE2-1"},
     AirtimeClass::Digipeated},
    // Heard direct, a frame is its sender's own transmission, however like the last.
    {"SameBeaconHeardDirectAgain",
     {{0, "G4ABC-7", "WIDE1-1,WIDE2-2"}},
     {20, "G4ABC-7", "WIDE1-1,WIDE2-2"},
     AirtimeClass::Direct},
    {"CopyOfTheNewestDirectBeacon",
     {{0, "G4ABC-7", "WIDE1-1,WIDE2-2"}, {20, "G4ABC-7", "WIDE1-1,WIDE2-2"}},
     {45, "G4ABC-7", "N0DIG-2*,WIDE2-1"},
     AirtimeClass::Duplicate},
    // A copy does not renew the original: 31 s after it, the text is new again.
    {"CopiesDoNotRenewTheOriginal",
     {{0, "G4ABC-7", "WIDE1-1"}, {20, "G4ABC-7", "N0DIG-2*"}},
     {31, "G4ABC-7", "N0DIG-2*"},
     AirtimeClass::Digipeated},
    {"SameTextFromTwoStations",
     {{0, "G4ABC-7", "WIDE1-1,WIDE2-2"}},
     {1, "M0XYZ-9", "WIDE1-1,WIDE2-2"},
     AirtimeClass::Direct},
    {"SameStationOtherDestination",
     {{0, "G4ABC-7", "WIDE1-1"}},
     {1, "G4ABC-7", "WIDE1-1", "!5241.00N/00230.00W-Bremora test", "APZ123"},
     AirtimeClass::Direct},
    {"SameStationOtherText",
     {{0, "G4ABC-7", "WIDE1-1"}},
     {1, "G4ABC-7", "WIDE1-1", "!5241.01N/00230.00W-Bremora test"},
     AirtimeClass::Direct},
};

class FrameClassTable : public ::testing::TestWithParam<ClassCase> {};

// Only source, destination, via list and info are set; every other field of HeardFrame keeps its
// default.
HeardFrame frameOf(const Heard& heard) {
    HeardFrame frame;
    frame.source = heard.source;
    frame.destination = heard.destination;
    frame.digipeaters = heard.digipeaters;
    frame.info = heard.info;
    return frame;
}

// Each case builds its own table, so frames of one case cannot class those of another.
TEST_P(FrameClassTable, ClassesTheFrame) {
    const ClassCase& c = GetParam();
    auto stations = std::make_unique<ChannelStations>();
    // All times are this start plus atSecond, so the 29 s and 31 s cases land just inside and just
    // outside the 30 s window.
    const std::int64_t start = toSeconds({2026, 12, 13, 12, 0, 0});
    for (const Heard& heard : c.before)
        stations->frameHeard(frameOf(heard), 0.5, start + heard.atSecond);
    EXPECT_EQ(stations->frameHeard(frameOf(c.frame), 0.5, start + c.frame.atSecond), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FrameClassTable, ::testing::ValuesIn(kCases), testing::CaseName());

}  // namespace
}  // namespace bremora
