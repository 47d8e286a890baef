#pragma once
// Cuts AGW frames out of the TCP byte stream. The engine may deliver several frames
// in one read and split a frame over several reads, so frames are delimited by the
// data length field of their header, never by the reads. Call next() until it stops
// answering Frame after every append(); the buffer then holds at most one partial
// frame besides the bytes of the last read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/links/agw_frame.h"

namespace bremora {

class AgwStreamReader {
  public:
    enum class Status { Frame, NeedMore, Corrupt };

    // Larger data lengths do not occur on a sound stream; a header claiming one
    // means the stream is out of step.
    static constexpr std::uint32_t kMaxDataLength = 65536;

    void append(std::string_view bytes);
    // The same for bytes that live until next() stops answering Frame: when nothing is
    // waiting, frames are cut straight out of them and only a partial frame left over is
    // copied.
    void appendInPlace(std::string_view bytes);
    // Frame: `frame` holds the next frame. NeedMore: no whole frame is buffered.
    // Corrupt: the stream cannot be cut any more; every later call answers Corrupt
    // and further bytes are discarded until reset().
    Status next(AgwFrameView& frame);
    // The same, the frame copied out of the buffer.
    Status next(AgwFrame& frame);
    void reset();
    // The bytes of a frame not yet complete; empty when none is waiting.
    std::string_view pending() const {
        return inPlace_.empty() ? std::string_view(buffer_).substr(consumed_) : inPlace_;
    }

  private:
    void compact();
    // Copies the appended bytes not yet cut into frames into the buffer.
    void keepInPlaceBytes();

    std::string buffer_;
    std::size_t consumed_ = 0;  // bytes at the front of buffer_ already handed out
    // The appended bytes not yet cut, while frames are read where they were appended;
    // the buffer is empty meanwhile.
    std::string_view inPlace_;
    bool corrupt_ = false;
};

}  // namespace bremora
