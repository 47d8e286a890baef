/*
 * Keeps the unescaping state of a KISS stream between reads. feed hands plain runs to addRun and
 * single bytes to addByte, which both stop frame_ at kMaxFrameBytes. On each FEND, feed reads the
 * frame through currentFrame before clearFrame empties it. appendKissDataFrame escapes and wraps a
 * frame for sending.
 */
#include "core/links/kiss_deframer.h"

namespace bremora {

void KissDeframer::addRun(std::string_view run) {
    // frame_ never grows past kMaxFrameBytes, so `room` cannot wrap; a run longer than the room is
    // cut there and the frame marked oversized.
    const std::size_t room = kMaxFrameBytes - frame_.size();
    if (run.size() > room) {
        oversized_ = true;
        run = run.substr(0, room);
    }
    frame_.append(run);
}

void KissDeframer::addByte(char byte) {
    // The byte after FESC is translated, then stored as a plain byte would be, subject to the same
    // size cap.
    if (escaped_) {
        escaped_ = false;
        // Anything else after FESC is a sender's error; the byte is kept as it came.
        if (byte == kKissTfend)
            byte = kKissFend;
        else if (byte == kKissTfesc)
            byte = kKissFesc;
    } else if (byte == kKissFesc) {
        escaped_ = true;
        return;
    }
    if (frame_.size() >= kMaxFrameBytes) {
        oversized_ = true;
        return;
    }
    frame_.push_back(byte);
}

KissFrame KissDeframer::currentFrame() const {
    KissFrame frame;
    frame.oversized = oversized_;
    if (!frame_.empty()) {
        // A type byte of 0x10 gives port 1, command 0; `data` is the rest of frame_, a view that
        // changes with the next byte fed.
        const auto type = static_cast<unsigned char>(frame_[0]);
        frame.port = static_cast<std::uint8_t>(type >> 4);
        frame.command = static_cast<std::uint8_t>(type & 0x0F);
        frame.data = std::string_view(frame_).substr(1);
    }
    return frame;
}

void KissDeframer::clearFrame() {
    frame_.clear();
    escaped_ = false;
    oversized_ = false;
}

void KissDeframer::reset() {
    clearFrame();
}

void appendKissDataFrame(std::string& out, unsigned port, std::string_view frame) {
    // FEND and FESC inside the frame become two-byte escapes, so the receiving deframer cannot
    // take them for a frame boundary.
    const auto escaped = [&out](char byte) {
        if (byte == kKissFend) {
            out.push_back(kKissFesc);
            out.push_back(kKissTfend);
        } else if (byte == kKissFesc) {
            out.push_back(kKissFesc);
            out.push_back(kKissTfesc);
        } else {
            out.push_back(byte);
        }
    };
    out.push_back(kKissFend);
    // Port 12's type byte is a FEND itself.
    escaped(static_cast<char>((port & 0x0F) << 4));
    for (const char byte : frame)
        escaped(byte);
    out.push_back(kKissFend);
}

}  // namespace bremora
