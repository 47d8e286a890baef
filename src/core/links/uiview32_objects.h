#pragma once
// The APRS objects Bremora places through UI-View32's automation server: the own
// position in decimal degrees and the members of the object record, by their
// positions in the record interface's function table.
#include <string>
#include <string_view>
#include <vector>

#include "core/links/uiview32_bridge_protocol.h"

namespace bremora {

// Decimal degrees of a settings latitude or longitude in position form (5241.00N,
// 00230.00W): cut into the dot form (52.41.00N, 002.30.00W) and converted, west and
// south negative. A decimal comma, or the "|" that stands for it in the settings file,
// counts as the point. 0 when the dot form cannot be built (no "." far enough in), -1
// when the dot form cannot be read.
float toDecimalDegrees(std::string_view positionText, bool latitude);

// Set once on a new object record.
std::vector<RecordMember> objectRecordCreationMembers();

// The members set before each transmit, in the order they are set: name, latitude,
// longitude, comment, symbol code "?", symbol table "\", the two numeric members
// (-32768) and the boolean member (true).
std::vector<RecordMember> objectRecordMembers(const std::string& objectName,
                                              const std::string& comment, float latitude,
                                              float longitude);

}  // namespace bremora
