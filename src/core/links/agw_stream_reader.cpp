/*
 * Buffers the engine's TCP bytes and cuts whole AGW frames out of them, using the little-endian
 * data length at header offset 28. Bytes are either copied into buffer_, or, through appendInPlace
 * while nothing is pending, read straight from the caller's memory via inPlace_. Once a NeedMore
 * is answered, what is left of inPlace_ is copied into the buffer. Frames already handed out are
 * only counted in consumed_ and are dropped later by compact. An implausible length latches
 * corrupt_ until reset.
 */
#include "core/links/agw_stream_reader.h"

namespace bremora {

namespace {

std::uint32_t readLittleEndian32(std::string_view bytes) {
    std::uint32_t value = 0;
    // Byte 3 is shifted in first so that byte 0 ends up lowest: bytes 10 00 00 00 give 16.
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
    }
    return value;
}

// Up to the first NUL, by a plain walk: the field is ten bytes, most often empty.
std::string_view callsignField(std::string_view field) {
    std::size_t end = 0;
    while (end < field.size() && field[end] != '\0')
        ++end;
    return field.substr(0, end);
}

}  // namespace

void AgwStreamReader::append(std::string_view bytes) {
    if (corrupt_)
        return;
    // Leftover in-place bytes are copied first, so the new bytes follow them in stream order.
    keepInPlaceBytes();
    compact();
    buffer_.append(bytes);
}

void AgwStreamReader::appendInPlace(std::string_view bytes) {
    if (corrupt_)
        return;
    keepInPlaceBytes();
    compact();
    // Frames can be cut straight from the new bytes only when nothing is buffered; otherwise the
    // new bytes must follow the buffered partial frame.
    if (buffer_.empty()) {
        inPlace_ = bytes;
        return;
    }
    buffer_.append(bytes);
}

void AgwStreamReader::keepInPlaceBytes() {
    buffer_.append(inPlace_);
    inPlace_ = {};
}

AgwStreamReader::Status AgwStreamReader::next(AgwFrameView& frame) {
    if (corrupt_)
        return Status::Corrupt;
    const std::string_view pending = this->pending();
    if (pending.size() < kAgwHeaderSize) {
        keepInPlaceBytes();
        return Status::NeedMore;
    }

    const std::uint32_t dataLength = readLittleEndian32(pending.substr(28, 4));
    // No later frame boundary can be found, so the whole buffer is freed rather than kept.
    if (dataLength > kMaxDataLength) {
        corrupt_ = true;
        buffer_.clear();
        buffer_.shrink_to_fit();
        consumed_ = 0;
        inPlace_ = {};
        return Status::Corrupt;
    }
    // The subtraction cannot wrap, since pending holds at least a header here.
    if (pending.size() - kAgwHeaderSize < dataLength) {
        keepInPlaceBytes();
        return Status::NeedMore;
    }

    frame.port = static_cast<std::uint8_t>(pending[0]);
    frame.kind = pending[4];
    // The two callsign fields are 10 bytes each, at offsets 8 and 18. Like data, they are views
    // into the pending bytes, not copies.
    frame.callFrom = callsignField(pending.substr(8, kAgwCallsignSize));
    frame.callTo = callsignField(pending.substr(18, kAgwCallsignSize));
    frame.data = pending.substr(kAgwHeaderSize, dataLength);
    // The cut moves on where the frame came from: the in-place view shrinks, while the buffer only
    // counts the bytes.
    if (!inPlace_.empty())
        inPlace_.remove_prefix(kAgwHeaderSize + dataLength);
    else
        consumed_ += kAgwHeaderSize + dataLength;
    return Status::Frame;
}

AgwStreamReader::Status AgwStreamReader::next(AgwFrame& frame) {
    AgwFrameView view;
    const Status status = next(view);
    if (status == Status::Frame) {
        frame.port = view.port;
        frame.kind = view.kind;
        frame.callFrom.assign(view.callFrom);
        frame.callTo.assign(view.callTo);
        frame.data.assign(view.data);
    }
    return status;
}

void AgwStreamReader::reset() {
    buffer_.clear();
    consumed_ = 0;
    inPlace_ = {};
    corrupt_ = false;
}

// Drops the frames already handed out. Done before appending, and only once they
// make up at least half the buffer, so a burst of many frames costs linear time.
void AgwStreamReader::compact() {
    if (consumed_ == 0)
        return;
    if (consumed_ == buffer_.size()) {
        buffer_.clear();
    } else if (consumed_ >= buffer_.size() / 2) {
        buffer_.erase(0, consumed_);
    } else {
        return;
    }
    consumed_ = 0;
}

}  // namespace bremora
