/*
 * Tests the status page's request handling. answerFor maps a method and path to a status code, a
 * resource and a body flag, and appendAnswerHead writes the response head. RequestHeadGuard is fed
 * a connection's bytes through take, one read at a time. It caps the size of each request head,
 * refuses Upgrade headers, and reports the refusal code. parseStatusListen reads the listen
 * setting, and statusListenFailedText words a failure to serve. A guard keeps its state between
 * take calls, so each test builds a new one.
 */
#include "core/status/status_requests.h"

#include <gtest/gtest.h>

#include <string>

namespace bremora {
namespace {

// One row of the answerFor table: the request as sent, then the status, resource and body flag
// expected back.
struct RequestCase {
    const char* method;
    const char* path;
    int status;
    StatusResource resource;
    bool withBody;
};

TEST(StatusRequestsTest, OnlyGetAndHeadOfTheThreeResourcesAreServed) {
    using R = StatusResource;
    // Only the exact paths "/", "/index.html", "/metrics" and "/status.json" are served. A
    // trailing slash, a plain or percent-encoded "..", and an empty path all give 404. Methods
    // match case-sensitively, so "get" gets 405. HEAD alone clears withBody; refusals keep it set.
    const RequestCase cases[] = {
        {"GET", "/", 200, R::Page, true},
        {"GET", "/index.html", 200, R::Page, true},
        {"GET", "/metrics", 200, R::Metrics, true},
        {"HEAD", "/metrics", 200, R::Metrics, false},
        {"GET", "/status.json", 200, R::Json, true},
        {"POST", "/metrics", 405, R::None, true},
        {"PUT", "/", 405, R::None, true},
        {"DELETE", "/status.json", 405, R::None, true},
        {"OTHER", "/", 405, R::None, true},
        {"GET", "/../bremora.ini", 404, R::None, true},
        {"GET", "/bremora.ini", 404, R::None, true},
        {"GET", "/%2e%2e/bremora.ini", 404, R::None, true},
        {"GET", "/metrics/", 404, R::None, true},
        {"GET", "", 404, R::None, true},
        {"get", "/", 405, R::None, true},
    };
    for (const RequestCase& c : cases) {
        const StatusAnswer answer = answerFor(c.method, c.path);
        // The method and path are streamed so a failure names its row.
        EXPECT_EQ(answer.status, c.status) << c.method << ' ' << c.path;
        EXPECT_EQ(answer.resource, c.resource) << c.method << ' ' << c.path;
        EXPECT_EQ(answer.withBody, c.withBody) << c.method << ' ' << c.path;
    }
}

TEST(StatusRequestsTest, TheAnswerHeadGivesLengthMethodsAndNoCaching) {
    std::string head;
    // The first call, a 405 with the flag set, must carry Allow and keep-alive. The second, a 200
    // with the flag clear, must carry no Allow and Connection: close.
    appendAnswerHead(head, 405, "text/plain; charset=utf-8", 19, true);
    // rfind from position 0 can only match at the start, so this checks the status line is first.
    EXPECT_EQ(head.rfind("HTTP/1.1 405 Method Not Allowed\r\n", 0), 0u) << head;
    // Each header is sought with the CRLF before it, so it must begin a line rather than match
    // inside another header.
    for (const char* line : {"\r\nContent-Length: 19\r\n", "\r\nAllow: GET, HEAD\r\n",
                             "\r\nCache-Control: no-store\r\n", "\r\nConnection: keep-alive\r\n"}) {
        EXPECT_NE(head.find(line), std::string::npos) << line;
    }
    // The head must end with the blank line.
    EXPECT_EQ(head.substr(head.size() - 4), "\r\n\r\n");

    head.clear();
    appendAnswerHead(head, 200, "application/json", 0, false);
    EXPECT_EQ(head.find("Allow:"), std::string::npos);
    EXPECT_NE(head.find("\r\nConnection: close\r\n"), std::string::npos);
}

TEST(StatusRequestsTest, TheHeadGuardRefusesAHeadBeyondItsLimit) {
    RequestHeadGuard guard;
    const std::string line = "X-Filler: " + std::string(1000, 'a') + "\r\n";
    std::string head = "GET / HTTP/1.1\r\n";
    // Fills with 1012-byte lines while one more fits, then pads with 'b' to exactly the limit. No
    // blank line is sent, so the head stays open throughout.
    while (head.size() + line.size() <= kMaxRequestHeadBytes)
        head += line;
    // Exactly up to the limit is taken, byte by byte as a slow client sends it.
    head.resize(kMaxRequestHeadBytes, 'b');
    for (const char c : head)
        ASSERT_TRUE(guard.take(std::string_view(&c, 1)));
    // One byte past the limit is refused.
    EXPECT_FALSE(guard.take("c"));
    // Once refused, the connection stays refused.
    EXPECT_FALSE(guard.take("\r\n\r\n"));

    RequestHeadGuard megabyte;
    // A single 1 MiB read is refused at once, with status 431.
    EXPECT_FALSE(megabyte.take("GET / HTTP/1.1\r\nX-Big: " + std::string(1 << 20, 'x')));
    EXPECT_EQ(megabyte.refusalStatus(), 431);
}

// Each blank line resets the count, so fifty 6 KB heads on one connection are each measured alone.
TEST(StatusRequestsTest, EveryRequestOfAKeptConnectionHasALimitOfItsOwn) {
    RequestHeadGuard guard;
    const std::string request = "GET /metrics HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
                                std::string("X-Pad: ") + std::string(6000, 'p') + "\r\n\r\n";
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(guard.take(request)) << i;
    // Bare line feeds end a head as well; the blank line may come split over two reads.
    const std::string bare = "GET / HTTP/1.0\nX-Pad: " + std::string(7000, 'q') + "\n";
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(guard.take(bare)) << i;
        ASSERT_TRUE(guard.take("\n")) << i;
    }
}

TEST(StatusRequestsTest, ARequestIsOpenFromItsFirstByteToItsBlankLine) {
    RequestHeadGuard guard;
    EXPECT_FALSE(guard.requestOpen());
    const std::string request = "GET /metrics HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    for (int round = 0; round < 2; ++round) {
        // Feeds every byte but the last; the request must stay open after each one.
        for (std::size_t i = 0; i + 1 < request.size(); ++i) {
            ASSERT_TRUE(guard.take(request.substr(i, 1)));
            EXPECT_TRUE(guard.requestOpen()) << i;
        }
        ASSERT_TRUE(guard.take(request.substr(request.size() - 1)));
        EXPECT_FALSE(guard.requestOpen());
    }
    // Two whole requests in one read, and the first byte of a third.
    ASSERT_TRUE(guard.take(request + request));
    EXPECT_FALSE(guard.requestOpen());
    ASSERT_TRUE(guard.take("G"));
    EXPECT_TRUE(guard.requestOpen());
}

TEST(StatusRequestsTest, AnUpgradeHeaderIsRefusedWhereverItStands) {
    for (const std::string request :
         {"GET / HTTP/1.1\r\nHost: a\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n\r\n",
          "GET / HTTP/1.1\nUPGRADE:h2c\n\n",
          "GET /metrics HTTP/1.1\r\n\r\nGET / HTTP/1.1\r\nupgrade: x\r\n"}) {
        RequestHeadGuard guard;
        bool taken = true;
        // Split at every byte, as a slow client may send it.
        for (const char c : request)
            taken = guard.take(std::string_view(&c, 1)) && taken;
        EXPECT_FALSE(taken) << request;
        // Each request case here ends with refusal code 400.
        EXPECT_EQ(guard.refusalStatus(), 400) << request;
    }
    // The word elsewhere in a line is no upgrade.
    RequestHeadGuard guard;
    // Only a header named Upgrade at the start of a line counts, in any case. The word in the
    // path, in a value, or inside the name Upgrades passes.
    EXPECT_TRUE(guard.take("GET /upgrade: HTTP/1.1\r\nX-Note: upgrade: no\r\nUpgrades: 1\r\n\r\n"));
}

// One row of the listen table: the setting's text, then the fields expected from parsing it.
struct ListenCase {
    const char* text;
    bool on;
    const char* host;
    int port;
    bool error;
};

TEST(StatusRequestsTest, StatusListenIsOffWhenBlankAndHostPortOtherwise) {
    // Surrounding spaces are trimmed, and brackets around an IPv6 host are dropped. Blank text
    // turns the page off without error, while a missing, zero or out-of-range port is an error.
    const ListenCase cases[] = {
        {"127.0.0.1:8073", true, "127.0.0.1", 8073, false},
        {" 0.0.0.0:9100 ", true, "0.0.0.0", 9100, false},
        {"[::1]:8073", true, "::1", 8073, false},
        {"localhost:8073", true, "localhost", 8073, false},
        {"", false, "", 0, false},
        {"   ", false, "", 0, false},
        {"8073", false, "", 0, true},
        {"127.0.0.1:0", false, "", 0, true},
        {"127.0.0.1:70000", false, "", 0, true},
    };
    for (const ListenCase& c : cases) {
        const StatusListen listen = parseStatusListen(c.text);
        EXPECT_EQ(listen.on, c.on) << c.text;
        EXPECT_EQ(listen.host, c.host) << c.text;
        EXPECT_EQ(listen.port, c.port) << c.text;
        EXPECT_EQ(!listen.error.empty(), c.error) << c.text;
    }
    EXPECT_EQ(statusListenFailedText(parseStatusListen("127.0.0.1:8073"), "is in use"),
              "Status page not served: 127.0.0.1:8073 is in use");
    // The failure text puts the brackets back around an IPv6 host.
    EXPECT_EQ(statusListenFailedText(parseStatusListen("[::1]:8073"), "is in use"),
              "Status page not served: [::1]:8073 is in use");
    // The socket layer's own sentence stays a sentence.
    EXPECT_EQ(statusListenFailedText(parseStatusListen("127.0.0.1:8073"),
                                     "The bound address is already in use"),
              "Status page not served: 127.0.0.1:8073. The bound address is already in use");
    // A parse error replaces the address and reason altogether.
    EXPECT_EQ(statusListenFailedText(parseStatusListen("8073"), ""),
              "Status page not served: STATUS_LISTEN= must be host:port, like 127.0.0.1:8073");
}

}  // namespace
}  // namespace bremora
