// KISS framing: what comes out of a byte stream cut anywhere, and what goes in.
#include "core/links/kiss_deframer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bremora {
namespace {

// One frame as the deframer reports it, with the data copied into a string the Cut owns. The
// defaulted == lets whole frame lists be compared in one assertion.
struct Cut {
    int port;
    int command;
    std::string data;
    bool oversized = false;
    bool operator==(const Cut&) const = default;
};

// Prints the byte count rather than the bytes, so failures on long or binary frames stay readable.
std::ostream& operator<<(std::ostream& out, const Cut& cut) {
    return out << "{port " << cut.port << ", command " << cut.command << ", " << cut.data.size()
               << " bytes" << (cut.oversized ? ", oversized" : "") << "}";
}

// All reads go to the same deframer in order, so a frame split across reads is reported only once
// its closing FEND arrives.
std::vector<Cut> feedAll(KissDeframer& deframer, const std::vector<std::string>& reads) {
    std::vector<Cut> cuts;
    for (const std::string& read : reads) {
        deframer.feed(read, [&](const KissFrame& frame) {
            cuts.push_back({frame.port, frame.command, std::string(frame.data), frame.oversized});
        });
    }
    return cuts;
}

// reads are the chunks as they arrive. pendingAfter says whether a half-read frame should still be
// held once all reads are fed.
struct StreamCase {
    const char* name;
    std::vector<std::string> reads;
    std::vector<Cut> frames;
    bool pendingAfter = false;
};

// One-byte strings of the framing bytes, so cases can be written by concatenation.
const std::string F(1, kKissFend);
const std::string E(1, kKissFesc);
const std::string TF(1, kKissTfend);
const std::string TE(1, kKissTfesc);

std::vector<StreamCase> streamCases() {
    // Worked noise case: "zz" before the first FEND is cut as a frame. Its first byte, 0x7A, gives
    // port 7 from the high nibble and command 10 from the low nibble, and the data is the
    // remaining "z". Likewise 0x21 gives port 2, command 1.
    return {
        {"OneFrame", {F + '\x00' + "abc" + F}, {{0, 0, "abc"}}},
        {"EscapedFendAndFesc",
         {F + '\x00' + "a" + E + TF + "b" + E + TE + "c" + F},
         {{0, 0, "a" + F + "b" + E + "c"}}},
        {"PortNibbleAndCommand",
         {F + "\x21" + "x" + F + F + "\xF0" + "y" + F},
         {{2, 1, "x"}, {15, 0, "y"}}},
        {"BackToBackFendsAreFillers", {F + F + F + '\x00' + "a" + F + F + F}, {{0, 0, "a"}}},
        {"SplitAcrossReads",
         {F, std::string(1, '\x00'), "ab", E, TF, "c", F},
         {{0, 0, "ab" + F + "c"}}},
        {"TwoFramesInOneRead",
         {F + '\x00' + "a" + F + '\x10' + "b" + F},
         {{0, 0, "a"}, {1, 0, "b"}}},
        {"SharedFendBetweenFrames",
         {F + '\x00' + "a" + F + '\x00' + "b" + F},
         {{0, 0, "a"}, {0, 0, "b"}}},
        {"LineNoiseBeforeTheFirstFend", {"zz" + F + '\x00' + "a" + F}, {{7, 10, "z"}, {0, 0, "a"}}},
        {"UnfinishedFrameWaits", {F + '\x00' + "abc"}, {}, true},
        {"AnEscapeLeftOpenWaits", {F + '\x00' + "a" + E}, {}, true},
        {"FendEndsAnOpenEscape",
         {F + '\x00' + "a" + E + F + '\x00' + TF + F},
         {{0, 0, "a"}, {0, 0, TF}}},
        {"UnknownEscapeKeepsTheByte", {F + '\x00' + E + "q" + F}, {{0, 0, "q"}}},
    };
}

class KissStream : public ::testing::TestWithParam<StreamCase> {};

TEST_P(KissStream, FramesAreCutAtTheirFends) {
    KissDeframer deframer;
    EXPECT_EQ(feedAll(deframer, GetParam().reads), GetParam().frames);
    EXPECT_EQ(deframer.partialFramePending(), GetParam().pendingAfter);
}

INSTANTIATE_TEST_SUITE_P(Streams, KissStream, ::testing::ValuesIn(streamCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// 100 bytes over the limit come back as kMaxFrameBytes-1 data bytes, flagged oversized. The next
// frame is still cut correctly.
TEST(KissDeframer, AFrameLongerThanAnyAx25FrameIsCutShortAndFlagged) {
    KissDeframer deframer;
    const std::string big(KissDeframer::kMaxFrameBytes + 100, 'x');
    const auto cuts = feedAll(deframer, {F + '\x00' + big + F + '\x00' + "ok" + F});
    ASSERT_EQ(cuts.size(), 2u);
    EXPECT_TRUE(cuts[0].oversized);
    EXPECT_EQ(cuts[0].data.size(), KissDeframer::kMaxFrameBytes - 1);
    EXPECT_EQ(cuts[1], (Cut{0, 0, "ok"}));
}

// After reset the bytes are read as a new frame from their first byte, even with no FEND: 'r'
// (0x72) gives port 7, command 2 and the data "est".
TEST(KissDeframer, ResetDropsAHalfFrame) {
    KissDeframer deframer;
    feedAll(deframer, {F + '\x00' + "half"});
    deframer.reset();
    EXPECT_FALSE(deframer.partialFramePending());
    EXPECT_EQ(feedAll(deframer, {"rest" + F + '\x00' + "a" + F}),
              (std::vector<Cut>{{7, 2, "est"}, {0, 0, "a"}}));
}

// Port 3 gives the type byte 0x30. The size is the 256 data bytes, plus 2 because FEND and FESC
// each take two bytes, plus 3 for both FENDs and the type byte.
TEST(KissFraming, WhatGoesOutComesBackWhateverItHolds) {
    std::string every;
    for (int byte = 0; byte < 256; ++byte)
        every.push_back(static_cast<char>(byte));
    std::string out;
    appendKissDataFrame(out, 3, every);
    EXPECT_EQ(out.front(), kKissFend);
    EXPECT_EQ(out.back(), kKissFend);
    EXPECT_EQ(out[1], '\x30');
    // Only the two framing bytes are doubled; no FEND inside.
    EXPECT_EQ(out.size(), 256u + 2 + 3);
    EXPECT_EQ(out.find(kKissFend, 1), out.size() - 1);
    KissDeframer deframer;
    EXPECT_EQ(feedAll(deframer, {out}), (std::vector<Cut>{{3, 0, every}}));
}

// Port 12 with command 0 makes the type byte equal to FEND, so it too must go out as FESC TFEND.
TEST(KissFraming, PortTwelvesTypeByteIsEscaped) {
    std::string out;
    appendKissDataFrame(out, 12, "x");
    EXPECT_EQ(out, F + E + TF + "x" + F);
    KissDeframer deframer;
    EXPECT_EQ(feedAll(deframer, {out}), (std::vector<Cut>{{12, 0, "x"}}));
}

}  // namespace
}  // namespace bremora
