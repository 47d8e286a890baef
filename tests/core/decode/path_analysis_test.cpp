// The hop count of real paths, as each kind of engine shows them: raw frames with their
// H bits, monitor texts that mark every repeated entry, and monitor texts that mark only
// the last one. All three must agree.
#include "core/decode/path_analysis.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/decode/agw_decoder.h"
#include "core/decode/ax25_frame.h"
#include "core/decode/ax25_monitor_text.h"
#include "support/ax25_bytes.h"
#include "support/case_names.h"

namespace bremora {
namespace {

using testing::Ax25TestAddress;

const std::string kProbe = "=5241.00N/00230.00W#PHG50304/Probe Enabled";

struct RealPath {
    std::string name;
    std::vector<Ax25TestAddress> via;  // hBit: the entry has repeated the frame
    std::int16_t hops;
    std::string info = kProbe;
};

std::string entryText(const Ax25TestAddress& entry) {
    return entry.ssid == 0 ? entry.call : entry.call + "-" + std::to_string(entry.ssid);
}

// The path with "*" on every repeated entry, or only on the last of them.
std::string markedPath(const std::vector<Ax25TestAddress>& via, bool lastOnly) {
    std::size_t lastRepeated = via.size();
    for (std::size_t i = 0; i < via.size(); ++i) {
        if (via[i].hBit)
            lastRepeated = i;
    }
    std::string path;
    for (std::size_t i = 0; i < via.size(); ++i) {
        if (i > 0)
            path += ',';
        path += entryText(via[i]);
        if (via[i].hBit && (!lastOnly || i == lastRepeated))
            path += '*';
    }
    return path;
}

class HopCount : public ::testing::TestWithParam<RealPath> {};

TEST_P(HopCount, RawHBitsAndMarkedTextsGiveTheSameCount) {
    const RealPath& c = GetParam();
    EXPECT_EQ(countHops(markedPath(c.via, false)), c.hops) << markedPath(c.via, false);
    EXPECT_EQ(countHops(markedPath(c.via, true)), c.hops) << markedPath(c.via, true);

    // The raw frame takes the road of an engine's monitor text.
    const std::string bytes = testing::ax25UiBytes({"G4ABC", 7}, c.via, c.info);
    Ax25Frame frame;
    ASSERT_EQ(decodeAx25Frame(bytes, frame), Ax25Error::None);
    std::string text;
    ax25MonitorText(frame, 0, {2026, 12, 13, 12, 0, 0}, text);
    const auto packet = decodeRXAGW(text);
    ASSERT_TRUE(packet.has_value()) << text;
    EXPECT_EQ(countHops(packet->path), c.hops) << text;
    EXPECT_EQ(anyRepeated(packet->path), c.hops > 0) << text;
}

// How today's digipeaters leave the paths: a tracing digipeater puts its callsign in with
// the H bit and decrements the WIDEn-N after it, which shows as WIDEn once used up; a
// fill-in takes WIDE1-1 by its callsign alone. Old digipeaters that do not trace set the
// H bit of the alias only when its hops are used up, or of an alias they merely answer.
INSTANTIATE_TEST_SUITE_P(
    PathAnalysis, HopCount,
    ::testing::Values(
        RealPath{"HeardDirect", {}, 0}, RealPath{"Unrepeated", {{"WIDE1", 1}, {"WIDE2", 1}}, 0},
        RealPath{"FillIn", {{"MB7UK", 0, true}, {"WIDE2", 1}}, 1},
        RealPath{"FillInThenWide", {{"MB7UK", 0, true}, {"MB7UD", 0, true}, {"WIDE2", 0, true}}, 2},
        RealPath{"Wide22TracedOneHop", {{"MB7UA", 0, true}, {"WIDE2", 1}}, 1},
        RealPath{
            "Wide22TracedTwoHops", {{"MB7UA", 0, true}, {"MB7UB", 0, true}, {"WIDE2", 0, true}}, 2},
        RealPath{"Wide11Wide22TwoHops", {{"MB7UK", 0, true}, {"MB7UA", 0, true}, {"WIDE2", 1}}, 2},
        RealPath{"Wide11Wide22ThreeHops",
                 {{"MB7UK", 0, true}, {"MB7UA", 0, true}, {"MB7UB", 0, true}, {"WIDE2", 0, true}},
                 3},
        RealPath{"Wide22UntracedTwoHops", {{"WIDE2", 0, true}}, 2},
        // The one reading the frame leaves open: no H bit, so heard direct.
        RealPath{"Wide22UntracedOneHop", {{"WIDE2", 1}}, 0},
        RealPath{"UntracedFillIn", {{"WIDE1", 1, true}, {"WIDE2", 1}}, 1},
        RealPath{
            "UntracedFillInThenTraced", {{"WIDE1", 0, true}, {"MB7UA", 0, true}, {"WIDE2", 1}}, 2},
        RealPath{"RelayWide", {{"RELAY", 0, true}, {"WIDE", 0, true}}, 2},
        RealPath{"RelayOnly", {{"RELAY", 0, true}, {"WIDE", 0}}, 1},
        RealPath{"Trace33TwoHops", {{"MB7UA", 0, true}, {"MB7UB", 0, true}, {"TRACE3", 1}}, 2},
        RealPath{"Trace33UsedUp",
                 {{"MB7UA", 0, true}, {"MB7UB", 0, true}, {"MB7UC", 0, true}, {"TRACE3", 0, true}},
                 3},
        RealPath{"CallsignsOnly", {{"DIGI1", 0, true}, {"DIGI2", 0, true}}, 2},
        RealPath{"CallsignsFirstOnly", {{"DIGI1", 0, true}, {"DIGI2", 0}}, 1},
        RealPath{"CallsignThenWide", {{"DIGI1", 0, true}, {"WIDE2", 2}}, 1},
        // Only the outer path counts, not the one of the enclosed packet.
        RealPath{"ThirdParty",
                 {{"MB7UK", 0, true}, {"WIDE2", 1}},
                 1,
                 "}N0CALL-9>APRS,TCPIP,N0IGT-10*:" + kProbe},
        RealPath{"EightDigipeaters",
                 {{"MB7UA", 0, true},
                  {"MB7UB", 0, true},
                  {"MB7UC", 0, true},
                  {"MB7UD", 0, true},
                  {"MB7UE", 0, true},
                  {"MB7UF", 0, true},
                  {"MB7UG", 0, true},
                  {"MB7UH", 0, true}},
                 8},
        RealPath{"EightEntriesWideLeft",
                 {{"MB7UA", 0, true},
                  {"MB7UB", 0, true},
                  {"MB7UC", 0, true},
                  {"MB7UD", 0, true},
                  {"MB7UE", 0, true},
                  {"MB7UF", 0, true},
                  {"MB7UG", 0, true},
                  {"WIDE7", 0, true}},
                 7}),
    testing::CaseName());

struct TextCase {
    std::string path;
    std::int16_t hops;
};

class HopCountText : public ::testing::TestWithParam<TextCase> {};

TEST_P(HopCountText, CountsWhatTheMarksProve) {
    EXPECT_EQ(countHops(GetParam().path), GetParam().hops) << GetParam().path;
}

INSTANTIATE_TEST_SUITE_P(
    PathAnalysis, HopCountText,
    ::testing::Values(
        TextCase{"D1*,WIDE2-1", 1}, TextCase{"D1,D2*,WIDE2*", 2}, TextCase{"D1,D2,D3*,WIDE2*", 3},
        TextCase{"DIGI1*,DIGI2*", 2}, TextCase{"WIDE1-1,WIDE2-1", 0}, TextCase{"RELAY*,WIDE*", 2},
        // An engine's mark on the decremented alias adds nothing to the callsign.
        TextCase{"N0DIG-2*,WIDE2-1*", 1}, TextCase{"N0DIG-2*,WIDE2-1", 1}, TextCase{"WIDE3-1", 0},
        TextCase{"WIDE2*", 2}, TextCase{"WIDE7-7", 0}, TextCase{"WIDE3-1*", 2},
        TextCase{"TRACE7-7*", 1}, TextCase{"TRACE7*", 7}, TextCase{"RELAY*,TRACE7*", 8},
        TextCase{"WIDE2", 0}, TextCase{"", 0}, TextCase{"N0DIG-2,WIDE1,N1DIG-3,WIDE2*", 2},
        TextCase{"N0DIG-2*,WIDE1*,WIDE2-2", 1}, TextCase{"N0DIG-2,WIDE1,N1DIG-3*,WIDE2-1", 2},
        TextCase{"WIDE2-1*", 1}, TextCase{"WIDE2-10*", 1}, TextCase{"WIDE12-3*", 1},
        TextCase{",,*,", 0}, TextCase{"**", 0}));

TEST(PathAnalysis, CountHopsSaturatesOnAbsurdPaths) {
    std::string path;
    for (int i = 0; i < 40000; ++i)
        path += "A*,";
    EXPECT_EQ(countHops(path), 32767);
}

}  // namespace
}  // namespace bremora
