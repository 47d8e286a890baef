/*
 * Runs parseBridgeAddress over texts that are each either read as a host and port or refused.
 * Accepted texts lose their outer blanks and IPv6 brackets, and short IPv4 forms are widened. A
 * missing, zero, over-range or non-digit port is refused, and so is an unbracketed IPv6 host or a
 * blank in the host.
 */
#include "core/util/bridge_address.h"

#include <gtest/gtest.h>

namespace bremora {
namespace {

struct AddressCase {
    const char* text;
    const char* host;  // nullptr: refused
    std::uint16_t port;
};

TEST(BridgeAddress, HostAndPortOrNothing) {
    const AddressCase cases[] = {
        {"127.0.0.1:8032", "127.0.0.1", 8032},
        {" 127.0.01:8032 ", "127.0.0.1", 8032},  // the classic a.b.c form, blanks around
        {"winebox.local:9000", "winebox.local", 9000},
        {"[::1]:8032", "::1", 8032},
        {"127.0.0.1", nullptr, 0},
        {"127.0.0.1:", nullptr, 0},
        {":8032", nullptr, 0},
        {"127.0.0.1:0", nullptr, 0},
        {"127.0.0.1:65536", nullptr, 0},
        {"127.0.0.1:80x", nullptr, 0},
        {"::1:8032", nullptr, 0},
        {"[::1]8032", nullptr, 0},
        {"[::1:8032", nullptr, 0},
        {"bad host:8032", nullptr, 0},
        {"", nullptr, 0},
    };
    for (const AddressCase& c : cases) {
        const auto address = parseBridgeAddress(c.text);
        if (c.host == nullptr) {
            EXPECT_FALSE(address) << c.text;
            continue;
        }
        // This is an ASSERT, so the test stops here if the text is refused, before the lines below
        // read through an empty result.
        ASSERT_TRUE(address) << c.text;
        EXPECT_EQ(address->host, c.host) << c.text;
        EXPECT_EQ(address->port, c.port) << c.text;
    }
}

}  // namespace
}  // namespace bremora
