/*
 * These tests cover the password scrambling for the settings file. The table is filled before each
 * test. The encrypted form must stay printable and free of the file's separators, and decrypting
 * it must restore any byte string.
 */
#include "core/config/password_scramble.h"

#include <gtest/gtest.h>

#include <set>

namespace bremora {
namespace {

// These are the 95 characters from space to tilde, in code order.
std::string allPrintable() {
    std::string text;
    for (char c = 32; c < 127; ++c)
        text.push_back(c);
    return text;
}

class PasswordScrambleTest : public ::testing::Test {
  protected:
    PasswordScrambleTest() { scramble.fillScrambleTable(); }
    PasswordScramble scramble;
};

TEST_F(PasswordScrambleTest, StoredFormHidesTheClearText) {
    EXPECT_NE(scramble.encrypt("password"), "password");
    EXPECT_EQ(scramble.encrypt(""), "");
}

TEST_F(PasswordScrambleTest, ElevenOffsetsRepeatSoTwelfthCharacterUsesTheFirst) {
    const std::string stored = scramble.encrypt("MMMMMMMMMMMM");
    // With twelve equal letters, the first eleven stored characters all differ and the twelfth
    // repeats the first, so the offsets cycle every eleven characters.
    ASSERT_EQ(stored.size(), 12u);  // no escapes for this letter
    EXPECT_EQ(stored[0], stored[11]);
    EXPECT_EQ(std::set<char>(stored.begin(), stored.begin() + 11).size(), 11u);
}

TEST_F(PasswordScrambleTest, StoredFormHoldsNothingTheSettingsFileWouldCutOrMatch) {
    // Every printable character in every one of the 11 positions.
    for (std::size_t shift = 0; shift < 11; ++shift) {
        // Prefixing 0 to 10 letters shifts where each printable character lands, so over the loop
        // every character meets each of the 11 offsets.
        const std::string stored = scramble.encrypt(std::string(shift, 'a') + allPrintable());
        for (const char c : stored) {
            EXPECT_TRUE(c >= 32 && c <= 126) << static_cast<int>(c);
            EXPECT_NE(c, ',');
            EXPECT_NE(c, '=');
        }
    }
}

TEST_F(PasswordScrambleTest, EveryByteStringComesBack) {
    std::string everyByte;
    for (int c = 0; c < 256; ++c)
        everyByte.push_back(static_cast<char>(c));
    const std::string cases[] = {
        "",   "a",           "~", "~0",      "~~~~",         ",,,",
        "==", "line\r\nend", "|", everyByte, allPrintable(), std::string(1000, '~')};
    for (const std::string& clear : cases) {
        const std::string stored = scramble.encrypt(clear);
        // Besides coming back intact, the stored form holds no comma, equals sign, CR or LF for
        // any of the 256 byte values.
        EXPECT_EQ(stored.find_first_of(",=\r\n"), std::string::npos);
        EXPECT_EQ(scramble.decrypt(stored), clear);
    }
}

TEST_F(PasswordScrambleTest, MalformedStoredTextIsTakenAsItStands) {
    // A lone or unknown escape is an ordinary character; nothing is dropped.
    for (const char* stored : {"~", "abc~", "~9x", "~~"}) {
        EXPECT_EQ(scramble.decrypt(stored).size(), std::string(stored).size()) << stored;
    }
}

}  // namespace
}  // namespace bremora
