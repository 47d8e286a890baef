/*
 * The two classes tie a change to an object's lifetime: constructing one makes a uniquely named
 * scratch folder or changes one environment variable, and destroying it undoes that. Members and
 * locals are therefore undone in reverse order of declaration. Neither class can be copied,
 * because two copies would undo the same change twice. The free functions read and write whole
 * files in binary mode.
 */
#pragma once
// Helpers for the settings tests: a private scratch folder, scoped environment variables,
// whole-file access and a field-by-field comparison of Settings.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>

#include "core/config/settings.h"

namespace bremora::config_testing {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
  public:
    TempFolder() {
        std::random_device random;
        // Two draws from std::random_device make the name unlikely to clash between test runs;
        // create_directories throws if the folder cannot be made.
        path_ = fs::temp_directory_path() /
                ("bremora-config-test-" + std::to_string(random()) + std::to_string(random()));
        fs::create_directories(path_);
    }
    ~TempFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor;
        // whatever cannot be removed stays behind.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// Sets or unsets one environment variable and puts the old state back afterwards.
class ScopedEnvironment {
  public:
    ScopedEnvironment(const char* name, const std::optional<std::string>& value) : name_(name) {
        // The old value is captured before any change so that the destructor can restore it. An
        // unset variable leaves old_ empty, and the destructor then unsets the variable rather
        // than setting it to an empty string.
        if (const char* old = getenv(name))
            old_ = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    // This points at the caller's text, not a copy, so that text must stay alive until the
    // destructor runs; the string literals used by the tests do.
    const char* name_;
    std::optional<std::string> old_;
};

// "" for anything that is not a readable file.
inline std::string readBytes(const fs::path& file) {
    // A missing path and a folder both give the same empty result as an empty file; a symbolic
    // link to a regular file is read through.
    if (!fs::is_regular_file(file))
        return {};
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

inline fs::perms permissionsOf(const fs::path& file) {
    // perms::mask keeps only the permission, set-id and sticky bits, so the result compares
    // directly with constants such as owner read plus write.
    return fs::status(file).permissions() & fs::perms::mask;
}

inline void expectSameSettings(const Settings& actual, const Settings& expected) {
    EXPECT_EQ(actual.CALLSIGN, expected.CALLSIGN);
    EXPECT_EQ(actual.TX_ON_PORT, expected.TX_ON_PORT);
    EXPECT_EQ(actual.TX_BEACON, expected.TX_BEACON);
    EXPECT_EQ(actual.LATITUDE, expected.LATITUDE);
    EXPECT_EQ(actual.LONGITUDE, expected.LONGITUDE);
    EXPECT_EQ(actual.COMMS, expected.COMMS);
    EXPECT_EQ(actual.DIVIDE_BY_FACTOR, expected.DIVIDE_BY_FACTOR);
    EXPECT_EQ(actual.MON_ON_PORT, expected.MON_ON_PORT);
    EXPECT_EQ(actual.AGW_WINSOCK_IP, expected.AGW_WINSOCK_IP);
    EXPECT_EQ(actual.AGW_WINSOCK_PORT, expected.AGW_WINSOCK_PORT);
    EXPECT_EQ(actual.UNPROTO, expected.UNPROTO);
    EXPECT_EQ(actual.PROBE_INTERVAL, expected.PROBE_INTERVAL);
    EXPECT_EQ(actual.PROBE_ENABLED, expected.PROBE_ENABLED);
    EXPECT_EQ(actual.PROBE_PHGR, expected.PROBE_PHGR);
    EXPECT_EQ(actual.LAST_ROUTE_MAP, expected.LAST_ROUTE_MAP);
    EXPECT_EQ(actual.MAPS_DIR, expected.MAPS_DIR);
    EXPECT_EQ(actual.BREM_CALL, expected.BREM_CALL);
    EXPECT_EQ(actual.FTP_HOST, expected.FTP_HOST);
    EXPECT_EQ(actual.FTP_USERNAME, expected.FTP_USERNAME);
    EXPECT_EQ(actual.FTP_PASSWORD, expected.FTP_PASSWORD);
    EXPECT_EQ(actual.FTP_ENABLED, expected.FTP_ENABLED);
    EXPECT_EQ(actual.FTP_DIRECTORY, expected.FTP_DIRECTORY);
    EXPECT_EQ(actual.DAILY_REPORT, expected.DAILY_REPORT);
    EXPECT_EQ(actual.AUTO_SYSTRAY, expected.AUTO_SYSTRAY);
    EXPECT_EQ(actual.CHANNEL_BAUD, expected.CHANNEL_BAUD);
    EXPECT_EQ(actual.UIVIEW32_BRIDGE, expected.UIVIEW32_BRIDGE);
    EXPECT_EQ(actual.AGW_RECONNECT_SECONDS, expected.AGW_RECONNECT_SECONDS);
    EXPECT_EQ(actual.KISS_ADDRESS, expected.KISS_ADDRESS);
    EXPECT_EQ(actual.KISS_SERIAL_DEVICE, expected.KISS_SERIAL_DEVICE);
    EXPECT_EQ(actual.KISS_SERIAL_BAUD, expected.KISS_SERIAL_BAUD);
    EXPECT_EQ(actual.mapDir, expected.mapDir);
    EXPECT_EQ(actual.mapsDirChosen, expected.mapsDirChosen);
}

}  // namespace bremora::config_testing
