#pragma once
// Cuts KISS frames out of the byte stream of a TNC or an engine's KISS port. A frame
// lies between two FEND bytes; FESC TFEND and FESC TFESC stand for FEND and FESC inside
// it. Reads may split a frame anywhere or hold several; bytes before the first FEND of a
// line that starts mid-frame make a frame of their own, which the reader of the frames
// refuses. The frame's room is kept, so cutting allocates nothing after the first frames.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace bremora {

inline constexpr char kKissFend = '\xC0';
inline constexpr char kKissFesc = '\xDB';
inline constexpr char kKissTfend = '\xDC';
inline constexpr char kKissTfesc = '\xDD';

struct KissFrame {
    std::uint8_t port = 0;     // the high nibble of the type byte
    std::uint8_t command = 0;  // the low nibble: 0 for a data frame
    std::string_view data;     // unescaped; valid while onFrame runs
    // More bytes than kMaxFrameBytes: `data` holds the first of them only.
    bool oversized = false;
};

class KissDeframer {
  public:
    // Beyond any AX.25 frame a TNC passes on; the rest of a longer one is dropped.
    static constexpr std::size_t kMaxFrameBytes = 4096;

    // Calls `onFrame(const KissFrame&)` for each frame completed by `bytes`, in order.
    // Empty frames (FEND FEND, the usual filler) are skipped.
    template <typename OnFrame>
    void feed(std::string_view bytes, OnFrame&& onFrame) {
        while (!bytes.empty()) {
            if (!escaped_) {
                // Plain bytes up to the next FEND or FESC are taken in one run.
                std::size_t special = 0;
                while (special < bytes.size() && bytes[special] != kKissFend &&
                       bytes[special] != kKissFesc)
                    ++special;
                addRun(bytes.substr(0, special));
                if (special == bytes.size())
                    return;
                bytes.remove_prefix(special);
            }
            const char byte = bytes.front();
            bytes.remove_prefix(1);
            if (byte != kKissFend) {
                addByte(byte);
                continue;
            }
            if (!frame_.empty() || oversized_)
                onFrame(currentFrame());
            clearFrame();
        }
    }

    // Whether a frame has begun and not ended.
    bool partialFramePending() const { return !frame_.empty() || escaped_ || oversized_; }
    void reset();

  private:
    void addRun(std::string_view run);
    void addByte(char byte);
    KissFrame currentFrame() const;
    void clearFrame();

    std::string frame_;
    bool escaped_ = false;
    bool oversized_ = false;
};

// Appends one KISS data frame for `port` (0-15) holding `frame`, escaped, between FENDs.
void appendKissDataFrame(std::string& out, unsigned port, std::string_view frame);

}  // namespace bremora
