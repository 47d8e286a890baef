#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace bremora::testing {

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// A fresh folder under the temporary folder for the running test. Its name carries the
// process, the suite and the test, so that runs of the tests at the same time never
// share one.
inline std::filesystem::path freshTestFolder() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "bremora-" + std::string(test->test_suite_name()) + "-" +
                       std::to_string(::getpid()) + "-" + test->name();
    for (char& c : name) {
        if (c == '/')
            c = '_';
    }
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// A test with a program folder of its own, removed at the end. No Wine prefix: the
// add-on registration has nowhere to go.
class ProgramFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = freshTestFolder();
        setenv("WINEPREFIX", (folder / "no-wine").c_str(), 1);
    }
    void TearDown() override {
        unsetenv("WINEPREFIX");
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
};

}  // namespace bremora::testing
