#pragma once
// A raw UI frame written as the packet engine's monitor text, for the people who read it
// (the status line, Debug); made only when it is shown:
//   " 1:Fm N0PRB-4 To APRS Via DIGI1*,DIGI2* <UI pid=F0 Len=44 PF=0 >[12:34:56]" CR
//   information field CR
// Every digipeater whose H bit is set is marked "*"; the port is the engine's port
// index plus one, as engines number their ports for people.
#include <string>

#include "core/decode/ax25_frame.h"
#include "core/decode/heard_frame.h"
#include "core/util/date_time.h"

namespace bremora {

// Replaces `text`, reusing its room: no allocation once it has held a text as long.
void ax25MonitorText(const HeardFrame& frame, const DateTime& heard, std::string& text);
// The same for a UI frame as decoded from its bytes, heard on port `portIndex`.
void ax25MonitorText(const Ax25Frame& frame, unsigned portIndex, const DateTime& heard,
                     std::string& text);

// Its header line as a "U" frame's text is cut for Debug: the port number dropped (a
// leading 0 or 1, then two more characters), so port 1 leaves "m N0PRB-4 To ...".
void ax25MonitorHeader(const HeardFrame& frame, const DateTime& heard, std::string& text);

}  // namespace bremora
