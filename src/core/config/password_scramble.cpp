/*
 * Scrambles the FTP password for the settings file. Each printable character is rotated within the
 * 95 printable codes by the offset of its position, taken from the table in turn. The characters
 * the file reader treats specially are then written as "~" and a digit. decrypt undoes the escape
 * first and rotates back, so fillScrambleTable must run before either is used.
 */
#include "core/config/password_scramble.h"

namespace bremora {

namespace {

constexpr int kFirstPrintable = 32;
constexpr int kPrintableCount = 95;  // 32..126

// The escape character and, in order, the characters it stands for with "~0", "~1" ...
// These are the characters that the settings file gives a meaning of its own.
constexpr char kEscape = '~';
constexpr std::string_view kEscaped = "~,=\r\n";

bool isPrintable(unsigned char c) {
    return c >= kFirstPrintable && c < kFirstPrintable + kPrintableCount;
}

char turn(char c, int by) {
    const auto code = static_cast<unsigned char>(c);
    if (!isPrintable(code))
        return c;
    // C++ keeps the sign of a negative remainder, so the place is brought back into 0..94. With a
    // by of -3, a space (place 0) gives -3, then 92, which is "|".
    int place = (code - kFirstPrintable + by) % kPrintableCount;
    if (place < 0)
        place += kPrintableCount;
    return static_cast<char>(kFirstPrintable + place);
}

}  // namespace

void PasswordScramble::fillScrambleTable() {
    offsets_ = {7, 3, 11, 5, 2, 13, 9, 4, 6, 12, 8};
}

std::string PasswordScramble::encrypt(std::string_view clear) const {
    std::string out;
    out.reserve(clear.size() * 2);
    std::size_t k = 0;
    for (const char c : clear) {
        const char turned = turn(c, -offsets_[k]);
        k = (k + 1) % offsets_.size();
        const auto escaped = kEscaped.find(turned);
        if (escaped == std::string_view::npos) {
            out.push_back(turned);
        } else {
            out.push_back(kEscape);
            out.push_back(static_cast<char>('0' + escaped));
        }
    }
    return out;
}

std::string PasswordScramble::decrypt(std::string_view stored) const {
    std::string out;
    out.reserve(stored.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < stored.size(); ++i) {
        char c = stored[i];
        if (c == kEscape && i + 1 < stored.size()) {
            const char digit = stored[i + 1];
            // Only "~0" to "~4" are escapes; a "~" followed by anything else, or standing at the
            // end, is rotated as an ordinary character. An escape pair uses up one offset
            // position, just as the single character it stood for did in encrypt.
            if (digit >= '0' && digit < static_cast<char>('0' + kEscaped.size())) {
                c = kEscaped[static_cast<std::size_t>(digit - '0')];
                ++i;
            }
        }
        out.push_back(turn(c, offsets_[k]));
        k = (k + 1) % offsets_.size();
    }
    return out;
}

}  // namespace bremora
