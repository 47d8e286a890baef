#include "core/links/agw_receive.h"

#include <gtest/gtest.h>

#include <string>

namespace bremora {
namespace {

using namespace std::string_literals;

TEST(AgwReceive, StatusTextDropsFirstCharacterOfLongerData) {
    struct Case {
        std::string data, shown;
    };
    const Case cases[] = {
        {"", ""},
        {"X", "X"},
        {"AB", "AB"},
        {"ABC", "BC"},
        {"2;Port1 first soundcard mono;\0"s, "2;Port1 first soundcard mono;"s.substr(1)},
        {" 1:Fm N0CALL-1 To APRS <UI pid=F0 Len=4 PF=0 >[07:33:31]\rTest\r\0"s,
         "1:Fm N0CALL-1 To APRS <UI pid=F0 Len=4 PF=0 >[07:33:31]\rTest\r"},
        {"\0\0"s, "\0\0"s.substr(0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(agwStatusText(c.data), c.shown);
}

TEST(AgwReceive, OnlyMonitorFramesWithTextAreDecoded) {
    struct Case {
        char kind;
        std::string data;
        bool decodable;
    };
    const Case cases[] = {
        {'U', " 1:Fm N0CALL To APRS <UI>\rTest\r\0"s, true},
        {'T', " 1:Fm N0CALL To APRS <UI>\rTest\r", true},
        {'U', "    ", false},
        {'U', "", false},
        {'G', "2;Port1 first soundcard mono;", false},
        {'u', " 1:Fm N0CALL To APRS <UI>\rTest\r", false},
        {'I', " 1:Fm N0CALL To APRS <I>\rTest\r", false},
    };
    for (const Case& c : cases) {
        AgwFrameView frame;
        frame.kind = c.kind;
        frame.data = c.data;
        EXPECT_EQ(isDecodableMonitorFrame(frame), c.decodable) << c.kind << c.data;
    }
}

}  // namespace
}  // namespace bremora
