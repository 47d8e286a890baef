#pragma once
// The scramble that keeps the FTP password from being readable at a glance in
// "bremora.ini". It is obfuscation, not encryption.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace bremora {

class PasswordScramble {
  public:
    // Fills the 11 offsets; until then every offset is 0.
    void fillScrambleTable();

    // Printable characters (32..126) turn within the printable ring by minus the offset
    // of their position (the 11 offsets repeat); other characters are kept but still use
    // up a position. The result is escaped so that it never holds a comma, an "=" or a
    // line break: the file's reader would otherwise cut it or see a key inside it.
    std::string encrypt(std::string_view clear) const;
    // The inverse of encrypt. Text that is not a valid escape is taken as it stands.
    std::string decrypt(std::string_view stored) const;

  private:
    std::array<std::int16_t, 11> offsets_{};
};

}  // namespace bremora
