// A raw UI frame read straight into the frame every later step reads: the same frame, and
// the same fields handed on, as the engine's monitor text of it gives.
#include "core/decode/raw_heard_frame.h"

#include <gtest/gtest.h>

#include <string>

#include "core/decode/agw_decoder.h"
#include "core/decode/ax25_monitor_text.h"
#include "support/ax25_bytes.h"

namespace bremora {
namespace {

using testing::Ax25TestAddress;
using testing::ax25UiBytes;

constexpr DateTime kHeard{2026, 12, 14, 7, 3, 9};

struct RawCase {
    std::string name;
    std::vector<Ax25TestAddress> via;
    std::string info;
    unsigned port;
    std::string sender;  // as handed on
    std::string text;
    bool internet;
};

class RawHeardFrameTest : public ::testing::TestWithParam<RawCase> {};

TEST_P(RawHeardFrameTest, ReadsAsItsMonitorTextReads) {
    const RawCase& c = GetParam();
    const std::string bytes = ax25UiBytes({"G4ABC", 7}, c.via, c.info);
    Ax25Frame frame;
    ASSERT_EQ(decodeAx25Frame(bytes, frame), Ax25Error::None);
    RawHeardFrame reader;
    HeardFrame raw;
    ASSERT_TRUE(reader.read(frame, c.port, raw));
    EXPECT_EQ(raw.sender, c.sender);
    EXPECT_EQ(raw.text, c.text);
    EXPECT_EQ(throughInternet(raw), c.internet);
    EXPECT_EQ(raw.port, c.port);

    std::string monitorText;
    ax25MonitorText(raw, kHeard, monitorText);
    HeardFrame text;
    ASSERT_TRUE(decodeRXAGW(monitorText, text)) << monitorText;
    EXPECT_EQ(raw.source, text.source);
    EXPECT_EQ(raw.destination, text.destination);
    EXPECT_EQ(raw.digipeaters, text.digipeaters);
    EXPECT_EQ(raw.info, text.info);
    EXPECT_EQ(raw.infoLength, text.infoLength);
    EXPECT_EQ(raw.sender, text.sender);
    EXPECT_EQ(raw.text, text.text);
    EXPECT_EQ(raw.path, text.path);
    EXPECT_EQ(throughInternet(raw), throughInternet(text));
    std::string header;
    ax25MonitorHeader(raw, kHeard, header);
    EXPECT_EQ(header, text.header);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, RawHeardFrameTest,
    ::testing::Values(
        RawCase{"Direct", {}, ">Hi", 0, "G4ABC-7 ", ">Hi", false},
        RawCase{"Repeated",
                {{"MB7UK", 0, true}, {"WIDE2", 1}},
                "!5241.00N/00230.00W#PHG50304/Probe",
                2,
                "G4ABC-7 ",
                "!5241.00N/00230.00W#PHG50304/Probe",
                false},
        RawCase{"ThirdParty",
                {{"WIDE2", 1}},
                "}N0CALL-9>APRS,TCPIP,N0IGT-10*:!5241.00N/00230.00W-x\rmore",
                9,
                "N0CALL-9",
                "!5241.00N/00230.00W-x",
                true},
        RawCase{
            "ThirdPartyOnALaterLine", {}, "first:line\r}M0ABC>APRS:>x", 19, "M0ABC", "line", false},
        RawCase{"InternetGateInThePath", {{"TCPIP", 0, true}}, ">Hi", 1, "G4ABC-7 ", ">Hi", true},
        RawCase{"FieldCutAtNul", {}, std::string(">a\0b", 4), 0, "G4ABC-7 ", ">a", false}),
    [](const auto& info) { return info.param.name; });

// A third-party field whose enclosed header has no ">": nothing to hand on, as for the
// engine's text of it.
TEST(RawHeardFrame, ThirdPartyWithoutItsSenderIsNotHandedOn) {
    const std::string bytes = ax25UiBytes({"G4ABC", 7}, {}, "}N0CALL-9 no header");
    Ax25Frame frame;
    ASSERT_EQ(decodeAx25Frame(bytes, frame), Ax25Error::None);
    RawHeardFrame reader;
    HeardFrame raw;
    EXPECT_FALSE(reader.read(frame, 0, raw));
    std::string monitorText;
    ax25MonitorText(raw, kHeard, monitorText);
    HeardFrame text;
    EXPECT_FALSE(decodeRXAGW(monitorText, text));
}

// On port 1 the engine's text is cut to "m G4ABC-7 ...", and the text decoder would take
// the first "Fm " of the field for the sender; the raw frame's sender is its source.
TEST(RawHeardFrame, SenderIsTheSourceWhateverTheFieldSays) {
    const std::string bytes = ax25UiBytes({"G4ABC", 7}, {}, ">Fm M0XYZ here");
    Ax25Frame frame;
    ASSERT_EQ(decodeAx25Frame(bytes, frame), Ax25Error::None);
    RawHeardFrame reader;
    HeardFrame raw;
    ASSERT_TRUE(reader.read(frame, 0, raw));
    EXPECT_EQ(raw.sender, "G4ABC-7 ");
}

}  // namespace
}  // namespace bremora
