// A frame kept for the status line writes, when asked, the very text the line showed when
// the text was written at once for every frame: the engine's monitor text from its second
// character up to the first NUL.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/decode/ax25_frame.h"
#include "core/decode/ax25_monitor_text.h"
#include "core/links/agw_receive.h"
#include "core/links/frame_status_text.h"
#include "support/ax25_bytes.h"

namespace bremora {
namespace {

using testing::ax25UiBytes;

struct Case {
    std::string frame;
    unsigned port;
};

std::string writtenAtOnce(const Case& c, const DateTime& heard) {
    Ax25Frame decoded;
    EXPECT_EQ(decodeAx25Frame(c.frame, decoded), Ax25Error::None);
    std::string monitor;
    ax25MonitorText(decoded, c.port, heard, monitor);
    return std::string(agwStatusText(monitor));
}

TEST(FrameStatusText, WritesTheTextTheLineShowedForEveryFrame) {
    const std::vector<Case> cases = {
        {ax25UiBytes({"G4XYZ", 9}, {}, "!5241.00N/00230.00W-Home"), 0},
        {ax25UiBytes({"N0PRB", 4}, {{"DIGI1", 0, true}, {"WIDE2", 1, false}},
                     "=5241.00N/00230.00W#PHG50304/Probe Enabled"),
         1},
        {ax25UiBytes({"M0ABC", 0}, {{"WIDE1", 0, true}, {"WIDE2", 2, false}},
                     "}G4ABC>APRS,TCPIP,G4XYZ*:>text\rsecond line\r"),
         9},
        // A NUL in the information field ends the text the line shows.
        {ax25UiBytes({"G4ABC", 15}, {}, std::string("before\0after", 12)), 15},
        {ax25UiBytes({"G4ABC", 1}, {}, ""), 0},
    };
    const DateTime heard{2026, 12, 13, 9, 5, 7};
    FrameStatusText kept;
    std::string text = "left from before";
    for (const Case& c : cases) {
        // The sender's bytes go on to the next frame: the kept copy is the frame's own.
        std::string bytes = c.frame;
        kept.keep(bytes, c.port, heard);
        bytes.assign(bytes.size(), 'x');
        kept.write(text);
        EXPECT_EQ(text, writtenAtOnce(c, heard)) << c.port;
    }
}

}  // namespace
}  // namespace bremora
