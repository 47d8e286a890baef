#pragma once
// One running program per program folder: two on one folder would send every beacon
// twice and write the same day file, journal and history. The running one holds a lock
// on "bremora.lock" in the folder and writes into it who it is; a second start reads
// that back to say who holds the folder. The lock itself is the system's (the GUI side
// takes it), so a program that is killed leaves it free for the next.
#include <optional>
#include <string>
#include <string_view>

#include "core/util/date_time.h"

namespace bremora {

inline constexpr const char* kInstanceLockFile = "bremora.lock";

// Who holds the folder: its process id and when it started, local time.
struct InstanceHolder {
    long pid = 0;
    DateTime since;
};

// "pid=12345\nsince=2026-12-13 12:00:05\n"
std::string instanceLockText(const InstanceHolder& holder);

// The holder written by instanceLockText; nullopt for anything else (a file being
// written, or not ours).
std::optional<InstanceHolder> parseInstanceLock(std::string_view text);

// What a second start says before it ends: the folder, the holder's process id and
// since when, and what to do about it.
std::string instanceRefusedText(std::string_view folder,
                                const std::optional<InstanceHolder>& holder);

}  // namespace bremora
