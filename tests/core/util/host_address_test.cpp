#include "core/util/host_address.h"

#include <gtest/gtest.h>

namespace bremora {
namespace {

TEST(HostAddress, ClassicShortFormsBecomeDottedQuads) {
    const struct {
        const char* host;
        const char* address;
    } cases[] = {
        {"127.0.01", "127.0.0.1"},    // the default: a.b.c, the last part fills two bytes
        {"127.1", "127.0.0.1"},       // a.b
        {"2130706433", "127.0.0.1"},  // a alone
        {"0x7f.0.0.1", "127.0.0.1"},  // hexadecimal part
        {"010.0.0.1", "8.0.0.1"},     // a leading 0 is octal
        {"192.168.0.10", "192.168.0.10"}, {"localhost", "localhost"},  // host names pass unchanged
        {"256.0.0.1", "256.0.0.1"},  // no address: left for the resolver to refuse
        {"127.0.0.1.5", "127.0.0.1.5"},   {"08.0.0.1", "08.0.0.1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(normaliseHostAddress(c.host), c.address) << c.host;
}

TEST(HostAddress, PortsAreDecimalFrom1To65535) {
    EXPECT_EQ(parseTcpPort("8000"), 8000u);
    EXPECT_EQ(parseTcpPort(" 65535 "), 65535u);
    for (const char* bad : {"", "0", "65536", "eight", "80 00", "-1", "123456"}) {
        EXPECT_FALSE(parseTcpPort(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace bremora
