#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "peer/direwolf_peer.h"

namespace bremora::testing {

// The tests of a suite share one direwolf; each test gets a program folder of its own
// name beside the peer's files, with settings that point at the peer's AGW port. The
// engine's address stays the default "127.0.0.1".
class DirewolfSuiteTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        peer = new DirewolfPeer;
        peerStarted = peer->start();
    }
    static void TearDownTestSuite() {
        delete peer;
        peer = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(peerStarted) << "direwolf did not start";
        folder = std::filesystem::path(peer->folder().toStdString()) /
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "bremora.ini", std::ios::binary)
            << "CALLSIGN=G4XBR-5\r\nLATITUDE=5241.00N\r\nLONGITUDE=00230.00W\r\n"
            << "AGW_WINSOCK_PORT=" << peer->agwPort() << "\r\n";
    }

    static inline DirewolfPeer* peer = nullptr;
    static inline bool peerStarted = false;
    std::filesystem::path folder;
};

}  // namespace bremora::testing
