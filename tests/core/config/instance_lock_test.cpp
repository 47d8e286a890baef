// What the lock file of a running program holds, and what a second start says.
#include "core/config/instance_lock.h"

#include <gtest/gtest.h>

namespace bremora {
namespace {

TEST(InstanceLockTest, TheHolderIsWrittenAndReadBack) {
    // The six numbers of since are written back zero-padded, date first and then time, as the
    // expected text shows.
    const InstanceHolder holder{48213, {2026, 12, 13, 7, 4, 9}};
    const std::string text = instanceLockText(holder);
    EXPECT_EQ(text, "pid=48213\nsince=2026-12-13 07:04:09\n");
    const auto read = parseInstanceLock(text);
    // ASSERT ends the test here if nothing was parsed, so read is never dereferenced when empty.
    ASSERT_TRUE(read);
    EXPECT_EQ(read->pid, 48213);
    EXPECT_EQ(read->since, holder.since);
}

struct LockTextCase {
    const char* text;
    // 0 marks a text the parser must reject; the loop maps an empty result to 0 before comparing.
    long pid;  // 0: not read
};

TEST(InstanceLockTest, OnlyAWholeHolderIsRead) {
    // Accepted are CR LF ends, either key order and a last line with no end. Rejected are a
    // missing key, an empty, negative, non-numeric or overflowing pid, and a timestamp with a T
    // separator or a letter in it.
    const LockTextCase cases[] = {
        {"pid=7\r\nsince=2026-01-02 03:04:05\r\n", 7},
        {"since=2026-01-02 03:04:05\npid=12\n", 12},
        {"pid=7\nsince=2026-01-02 03:04:05", 7},
        {"", 0},
        {"pid=7\n", 0},  // a holder caught while writing
        {"since=2026-01-02 03:04:05\n", 0},
        {"pid=\nsince=2026-01-02 03:04:05\n", 0},
        {"pid=-4\nsince=2026-01-02 03:04:05\n", 0},
        {"pid=7x\nsince=2026-01-02 03:04:05\n", 0},
        {"pid=99999999999999999999999\nsince=2026-01-02 03:04:05\n", 0},
        {"pid=7\nsince=2026-01-02T03:04:05\n", 0},
        {"pid=7\nsince=2026-01-0a 03:04:05\n", 0},
        {"\x01\x02garbage\xff", 0},
    };
    for (const LockTextCase& c : cases) {
        const auto holder = parseInstanceLock(c.text);
        EXPECT_EQ(holder ? holder->pid : 0, c.pid) << c.text;
    }
}

TEST(InstanceLockTest, TheRefusalNamesTheFolderTheProcessAndSinceWhen) {
    EXPECT_EQ(instanceRefusedText("/home/g4xyz/.config/bremora",
                                  InstanceHolder{48213, {2026, 12, 13, 7, 4, 9}}),
              "Bremora is already running on the program folder /home/g4xyz/.config/bremora "
              "(process 48213, since 2026-12-13 07:04:09). Two on one folder would send every "
              "beacon twice; stop that one first, or give this one a folder of its own with "
              "BREMORA_HOME.");
    // With no holder known, the text names the folder and says the process is unknown; only that
    // phrase is pinned.
    const std::string unknown = instanceRefusedText("/srv/radio", std::nullopt);
    EXPECT_NE(unknown.find("/srv/radio (a process that has not said who it is)."),
              std::string::npos)
        << unknown;
}

}  // namespace
}  // namespace bremora
