/*
 * Tests how one heard packet is handed on to its targets: the raw debug line, the probe list, the
 * load-object list and the packet count. RecordingTargets writes each call as one line, so the
 * order and the arguments are checked together in a single list. Packets come from hand-built
 * monitor texts, from AGW engine texts through decodeRXAGW and the port filter, and from a
 * UI-View32 DDE text. Targets that throw must not stop the targets after them.
 */
#include "core/road/packet_hand_on.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/decode/agw_decoder.h"
#include "core/decode/packet_airtime.h"
#include "core/decode/uidde_decoder.h"

namespace bremora {
namespace {

using ::testing::ElementsAre;
using namespace std::string_literals;

// Records every call as one line, so order and arguments are checked together.
class RecordingTargets : public PacketTargets {
  public:
    void loadObjectHeard(std::string_view callsign, std::string_view info) override {
        calls.push_back("load [" + std::string(callsign) + "] [" + std::string(info) + "]");
        // The call is recorded before the throw, so a test can see the call was made and that
        // later targets still ran.
        if (throwInLoadObject)
            throw std::runtime_error("load object list full");
    }
    bool debugChecked() const override { return debug; }
    void showDebugRawPacket(const std::string& text) override {
        calls.push_back("raw [" + text + "]");
        if (throwInRaw)
            throw std::runtime_error("debug window gone");
    }
    void probeReceived(const std::string& callsign, std::int16_t hops,
                       const PhgValues& values) override {
        calls.push_back("probe [" + callsign + "] " + std::to_string(hops) + " " +
                        std::to_string(values.power) + "W rate " + std::to_string(values.rate));
        if (throwInProbe)
            throw 42;  // not even a std::exception
    }
    void countPacket(std::string_view callsign, double airtimeSeconds) override {
        calls.push_back("count [" + std::string(callsign) + "]");
        // Holds the airtime of the last counted packet. It stays -1 until a count comes.
        airtime = airtimeSeconds;
    }

    bool debug = false;
    bool throwInLoadObject = false;
    bool throwInRaw = false;
    bool throwInProbe = false;
    std::vector<std::string> calls;
    double airtime = -1.0;
};

// A monitor text's packet goes on as the frame read from it.
void handOnPacket(const MonitoredPacket& packet, bool onMonitoredPort, PacketTargets& targets,
                  double airtimeSeconds) {
    // Lets the tests pass a MonitoredPacket. It hands on the frame that agwFrameText reads from
    // the packet's monitor text.
    bremora::handOnPacket(agwFrameText(packet), onMonitoredPort, targets, airtimeSeconds);
}

MonitoredPacket probePacket() {
    MonitoredPacket packet;
    packet.header = "m N0CALL-1 To APRS Via N0DIG-2*,WIDE2-1* <UI>\r";
    packet.source = "N0CALL-1 ";
    packet.path = "N0DIG-2*,WIDE2-1*";
    // The expected probe call reads PHG50304 as 25 W with rate 4.
    packet.info = "!5241.00N/00230.00W#PHG50304/Probe Enabled";
    packet.monitorText = packet.header + packet.info + "\r";
    return packet;
}

MonitoredPacket loadObjectPacket() {
    MonitoredPacket packet;
    packet.header = "Fm N1MON To APRS <UI>\r";
    packet.source = "N1MON ";
    // An object named BREMORA with "37 In 10 Minutes" in its text is what reaches loadObjectHeard.
    packet.info = ";BREMORA  *111654z5241.00N\\00230.00W? 37 In 10 Minutes";
    packet.monitorText = packet.header + packet.info + "\r";
    return packet;
}

TEST(PacketHandOn, ProbeGoesToEveryTargetInOrder) {
    RecordingTargets targets;
    targets.debug = true;
    handOnPacket(probePacket(), true, targets, 0.0);
    // The order is raw line, probe, then count. The probe keeps the source's trailing space, while
    // the count has the bare callsign.
    EXPECT_THAT(targets.calls, ElementsAre("raw [m N0CALL-1 To APRS Via N0DIG-2*,WIDE2-1* <UI>\r"
                                           "!5241.00N/00230.00W#PHG50304/Probe Enabled]",
                                           "probe [N0CALL-1 ] 1 25W rate 4", "count [N0CALL-1]"));
}

TEST(PacketHandOn, DebugOffShowsNoRawPacket) {
    RecordingTargets targets;
    handOnPacket(probePacket(), true, targets, 0.0);
    EXPECT_THAT(targets.calls, ElementsAre("probe [N0CALL-1 ] 1 25W rate 4", "count [N0CALL-1]"));
}

TEST(PacketHandOn, InternetPacketIsCountedButNoProbe) {
    MonitoredPacket packet = probePacket();
    // "TCPIP" in the monitor text stops both the raw line and the probe, even with debug on. The
    // packet is still counted.
    packet.monitorText += "TCPIP";
    RecordingTargets targets;
    targets.debug = true;
    handOnPacket(packet, true, targets, 0.0);
    EXPECT_THAT(targets.calls, ElementsAre("count [N0CALL-1]"));
}

TEST(PacketHandOn, LoadObjectIsTakenFromEveryPort) {
    RecordingTargets onPort;
    handOnPacket(loadObjectPacket(), true, onPort, 0.0);
    EXPECT_THAT(
        onPort.calls,
        ElementsAre("load [N1MON] [;BREMORA  *111654z5241.00N\\00230.00W? 37 In 10 Minutes]",
                    "count [N1MON]"));

    RecordingTargets otherPort;
    // From a port that is not monitored, the load object is still listed but the packet is not
    // counted.
    handOnPacket(loadObjectPacket(), false, otherPort, 0.0);
    EXPECT_THAT(
        otherPort.calls,
        ElementsAre("load [N1MON] [;BREMORA  *111654z5241.00N\\00230.00W? 37 In 10 Minutes]"));
}

TEST(PacketHandOn, FailingTargetDoesNotStopThePacket) {
    MonitoredPacket packet = probePacket();
    // The added " 5 In 10 Minutes" makes the probe a load object as well. The load call comes
    // first, before the raw line.
    packet.info += " 5 In 10 Minutes";
    RecordingTargets targets;
    targets.debug = true;
    targets.throwInLoadObject = true;
    targets.throwInRaw = true;
    targets.throwInProbe = true;
    handOnPacket(packet, true, targets, 0.0);
    // All four targets are called even though three of them throw.
    ASSERT_EQ(targets.calls.size(), 4u);
    EXPECT_EQ(targets.calls[0].substr(0, 13), "load [N0CALL-");
    EXPECT_EQ(targets.calls[1].substr(0, 5), "raw [");
    EXPECT_EQ(targets.calls[2], "probe [N0CALL-1 ] 1 25W rate 4");
    EXPECT_EQ(targets.calls[3], "count [N0CALL-1]");
}

// From the engine's monitor text through the port filter to the targets.
std::vector<std::string> handOnAgw(const std::string& dataIn, std::int16_t monOnPort,
                                   bool debug = false) {
    RecordingTargets targets;
    targets.debug = debug;
    // A text that decodeRXAGW cannot read gives no calls at all. The monitored-port flag is worked
    // out from the whole engine text.
    if (const auto packet = decodeRXAGW(dataIn)) {
        handOnPacket(*packet, agwOnMonitoredPort(dataIn, monOnPort), targets, 0.0);
    }
    return targets.calls;
}

TEST(PacketHandOn, AirtimeGoesWithTheCount) {
    RecordingTargets targets;
    handOnPacket(probePacket(), true, targets, 0.25);
    // The airtime given to the hand-on reaches countPacket unchanged.
    EXPECT_EQ(targets.airtime, 0.25);
}

TEST(PacketHandOn, AgwWorkedExampleByMonitoredPort) {
    const std::string dataIn =
        " 1:Fm N0CALL-1 To APRS Via N0DIG-2*,WIDE2-1 <UI pid=F0 Len=32 >[12:34:56]\r"
        "!5241.00N/00230.00W-Test station\r";
    // Port -1 takes every port, and port 1 matches the " 1:" at the start of the text. Port 2 does
    // not match, so nothing is counted.
    EXPECT_THAT(handOnAgw(dataIn, -1), ElementsAre("count [N0CALL-1]"));
    EXPECT_THAT(handOnAgw(dataIn, 1), ElementsAre("count [N0CALL-1]"));
    EXPECT_TRUE(handOnAgw(dataIn, 2).empty());
}

TEST(PacketHandOn, AgwEnclosedPacketCountedForEnclosedSourceNeverProbe) {
    const std::string dataIn =
        " 1:Fm N0IGT-10 To APRS Via WIDE2-1 <UI pid=F0 Len=58 >[12:34:56]\r"
        "}N0CALL-9>APRS,TCPIP,N0IGT-10*:!5241.00N/00230.00W#PHG50304/Probe Enabled\r";
    // The packet in braces is counted under the enclosed N0CALL-9, not the N0IGT-10 that sent it.
    // With TCPIP in the enclosed path there is no raw line and no probe, even with debug on.
    EXPECT_THAT(handOnAgw(dataIn, -1, true), ElementsAre("count [N0CALL-9]"));
}

// Nothing in the path is marked: the probe was heard direct, 0 hops.
TEST(PacketHandOn, AgwProbeShowsHeaderAndInfoJoined) {
    // The text ends in a NUL as well as CR. The raw line starts at "m", and the path with no "*"
    // gives 0 hops.
    const std::string dataIn =
        " 1:Fm N0CALL-1 To APRS Via N0DIG-2,WIDE2-1 <UI pid=F0 Len=42 PF=0 >[07:33:31]\r"
        "!5241.00N/00230.00W#PHG50304/Probe Enabled\r\0"s;
    EXPECT_THAT(handOnAgw(dataIn, 1, true),
                ElementsAre("raw [m N0CALL-1 To APRS Via N0DIG-2,WIDE2-1 <UI pid=F0 Len=42 PF=0 >"
                            "[07:33:31]\r!5241.00N/00230.00W#PHG50304/Probe Enabled]",
                            "probe [N0CALL-1 ] 0 25W rate 4", "count [N0CALL-1]"));
}

TEST(PacketHandOn, AgwLoadObjectOnOtherPortIsListedNotCounted) {
    const std::string dataIn =
        " 2:Fm N1MON To APRS <UI pid=F0 Len=55 PF=0 >[07:33:31]\r"
        ";BREMORA  *111654z5241.00N\\00230.00W? 37 In 10 Minutes\r\0"s;
    // Port 2 against monitored port 1: the load object is listed, but the packet is not counted.
    EXPECT_THAT(
        handOnAgw(dataIn, 1),
        ElementsAre("load [N1MON] [;BREMORA  *111654z5241.00N\\00230.00W? 37 In 10 Minutes]"));
}

TEST(PacketHandOn, UiView32ProbeCountsHopsOfThePathAsWritten) {
    UiDdeDecoder decoder;
    const std::string text =
        "12:34:56 N0CALL-1>APRS,N0DIG-2*,WIDE2-1 Port=1\r\n"
        "!5241.00N/00230.00W#PHG50304/Probe Enabled\r\n";
    const UiDdeDecoder::Result result = decoder.decodeRXUIDDE(text);
    ASSERT_TRUE(result.packet.has_value());
    RecordingTargets targets;
    targets.debug = true;
    // The DDE header is checked against port 1 by uiddeOnMonitoredPort.
    handOnPacket(*result.packet, uiddeOnMonitoredPort(result.packet->header, 1), targets, 0.0);
    // The raw line starts one character into the DDE text, at "2:34:56". The source has no
    // trailing space. The one marked digipeater, N0DIG-2*, gives 1 hop.
    EXPECT_THAT(targets.calls, ElementsAre("raw [2:34:56 N0CALL-1>APRS,N0DIG-2*,WIDE2-1 Port=1\r\n"
                                           "!5241.00N/00230.00W#PHG50304/Probe Enabled]",
                                           "probe [N0CALL-1] 1 25W rate 4", "count [N0CALL-1]"));
}

}  // namespace
}  // namespace bremora
