#pragma once
// The byte forms that the day file and its journal share: little-endian integers, a
// reader that fails for good on the first short read, and the minute record.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/stats/minute_slot.h"

namespace bremora {

void put16(std::string& out, std::uint16_t value);
void put32(std::string& out, std::uint32_t value);
void putText16(std::string& out, std::string_view text);

// Reads bytes front to back; any read past their end leaves it failed for good.
class ByteCursor {
  public:
    explicit ByteCursor(std::string_view bytes) : rest_(bytes) {}

    bool ok() const { return ok_; }
    bool atEnd() const { return ok_ && rest_.empty(); }
    void fail() { ok_ = false; }

    std::uint8_t u8() { return static_cast<std::uint8_t>(take(1)[0]); }
    std::uint16_t u16();
    std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
    std::uint32_t u32();
    // `count` bytes, or nothing and failed when fewer are left.
    std::string_view bytes(std::size_t count);

  private:
    std::string_view take(std::size_t count);

    std::string_view rest_;
    bool ok_ = true;
};

// One stored minute, `minute` of day, without its minute number. A station text equal to
// that of `previous` (the stored minute before it, or null) is written as a reference.
void writeMinuteRecord(std::string& out, const MinuteSlot& slot, const MinuteSlot* previous);
// The minute record of a file of `version` into `slot`, taking referenced texts from
// `previous`; false when the bytes break the layout.
bool readMinuteRecord(ByteCursor& in, std::uint16_t version, MinuteSlot& slot,
                      const MinuteSlot* previous);

}  // namespace bremora
