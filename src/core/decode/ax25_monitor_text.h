#pragma once
// A heard UI frame written as the packet engine's monitor text, the form that
// decodeRXAGW reads, so that a raw frame takes the same road as a "U" frame:
//   " 1:Fm N0PRB-4 To APRS Via DIGI1*,DIGI2* <UI pid=F0 Len=44 PF=0 >[12:34:56]" CR
//   information field CR
// Every digipeater whose H bit is set is marked "*"; the port is the engine's port
// index plus one, as engines number their ports for people.
#include <string>

#include "core/decode/ax25_frame.h"
#include "core/util/date_time.h"

namespace bremora {

// Replaces `text`, reusing its room: no allocation once it has held a text as long.
void ax25MonitorText(const Ax25Frame& frame, unsigned portIndex, const DateTime& heard,
                     std::string& text);

}  // namespace bremora
