/*
 * Frames the messages Bremora sends to the UI-View32 bridge, and cuts and reads the ones it
 * receives. Outgoing messages are built by BodyWriter, which appends bytes, big-endian integers,
 * length-prefixed texts and record members to a body, then puts the four-byte length and the kind
 * in front; any part that does not fit makes the result empty. Incoming bytes go into
 * BridgeStreamReader through append, next cuts one whole message at a time, and readBridgeEvent
 * turns a message into an event whose text views the message body.
 */
#include "core/links/uiview32_bridge_protocol.h"

#include <bit>
#include <limits>

namespace bremora {

namespace {

// A text's length travels in two bytes, so 65535 is the longest text that can be written.
constexpr std::size_t kMaxTextLength = std::numeric_limits<std::uint16_t>::max();

// The caller must hand at least four bytes; next checks this before calling. Bytes 00 00 01 02
// give 258.
std::uint32_t readBigEndian32(std::string_view bytes) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
}

// Builds a body; any part that does not fit spoils the whole message.
class BodyWriter {
  public:
    void byte(std::uint8_t value) { body_.push_back(static_cast<char>(value)); }
    // Writes the low `bytes` bytes of the value, most significant first: 0x1234 with 2 gives 0x12,
    // then 0x34.
    void bigEndian(std::uint32_t value, int bytes) {
        for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
            byte(static_cast<std::uint8_t>(value >> shift));
    }
    // A text that is too long writes nothing, not even its length, and only marks the writer, so
    // frame later returns an empty string.
    void text(std::string_view value) {
        if (value.size() > kMaxTextLength) {
            fits_ = false;
            return;
        }
        bigEndian(static_cast<std::uint32_t>(value.size()), 2);
        body_.append(value);
    }
    void member(const RecordMember& member) {
        byte(member.position);
        if (const bool* flag = std::get_if<bool>(&member.value)) {
            byte('B');
            byte(*flag ? 1 : 0);
        } else if (const std::int16_t* number = std::get_if<std::int16_t>(&member.value)) {
            byte('I');
            // The unsigned cast keeps the two's-complement bits, so -32768 goes out as 80 00.
            bigEndian(static_cast<std::uint16_t>(*number), 2);
        } else if (const float* real = std::get_if<float>(&member.value)) {
            byte('F');
            bigEndian(std::bit_cast<std::uint32_t>(*real), 4);
        } else {
            byte('T');
            text(std::get<std::string>(member.value));
        }
    }
    void members(const std::vector<RecordMember>& list) {
        // The count of members travels in one byte.
        if (list.size() > 255) {
            fits_ = false;
            return;
        }
        byte(static_cast<std::uint8_t>(list.size()));
        for (const RecordMember& each : list)
            member(each);
    }

    // The length counts the kind byte as well as the body, so an empty body such as the PING's
    // gives 00 00 00 01 'P'.
    std::string frame(char kind) const {
        const std::size_t length = body_.size() + 1;
        if (!fits_ || length > kBridgeMaxMessageLength)
            return {};
        std::string bytes;
        bytes.reserve(kBridgeLengthSize + length);
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<char>(length >> shift & 0xFF));
        bytes.push_back(kind);
        bytes.append(body_);
        return bytes;
    }

  private:
    std::string body_;
    bool fits_ = true;
};

// These are the only kinds a FAILURE may name, the requests Bremora sends.
bool isRequestKind(char kind) {
    using namespace bridge_kind;
    return kind == kLink || kind == kAutomation || kind == kTransmit || kind == kWithdraw;
}

}  // namespace

// Once the stream is corrupt, new bytes are dropped until reset().
void BridgeStreamReader::append(std::string_view bytes) {
    if (corrupt_)
        return;
    // Drop what was handed out once it is at least half the buffer: linear in a burst.
    if (consumed_ > 0 && consumed_ >= buffer_.size() / 2) {
        buffer_.erase(0, consumed_);
        consumed_ = 0;
    }
    buffer_.append(bytes);
}

BridgeStreamReader::Status BridgeStreamReader::next(BridgeMessage& message) {
    if (corrupt_)
        return Status::Corrupt;
    const std::string_view pending = std::string_view(buffer_).substr(consumed_);
    if (pending.size() < kBridgeLengthSize)
        return Status::NeedMore;
    // A length of 0 would leave no room for the kind byte.
    const std::uint32_t length = readBigEndian32(pending);
    if (length == 0 || length > kBridgeMaxMessageLength) {
        corrupt_ = true;
        // The buffer's memory is released as well, since nothing more will be read from it.
        buffer_.clear();
        buffer_.shrink_to_fit();
        consumed_ = 0;
        return Status::Corrupt;
    }
    // A partly received message stays buffered and is cut out by a later call.
    if (pending.size() - kBridgeLengthSize < length)
        return Status::NeedMore;
    message.kind = pending[kBridgeLengthSize];
    // The body is what follows the kind byte: length - 1 bytes.
    message.body.assign(pending.substr(kBridgeLengthSize + 1, length - 1));
    // Bytes handed out are only skipped here; append erases them later.
    consumed_ += kBridgeLengthSize + length;
    return Status::Message;
}

void BridgeStreamReader::reset() {
    buffer_.clear();
    consumed_ = 0;
    corrupt_ = false;
}

std::string bridgeHello(std::uint8_t version) {
    BodyWriter writer;
    // Only the name's characters are written, with no terminator, and the version byte follows.
    for (char c : kBridgeHelloName)
        writer.byte(static_cast<std::uint8_t>(c));
    writer.byte(version);
    return writer.frame(bridge_kind::kHello);
}

std::string bridgePing() {
    return BodyWriter().frame(bridge_kind::kPing);
}

std::string bridgeLinkRequest(std::string_view service, std::string_view item) {
    BodyWriter writer;
    writer.text(service);
    writer.text(item);
    writer.byte(1);  // automatic: every change of the item is delivered
    return writer.frame(bridge_kind::kLink);
}

std::string bridgeAutomationRequest(const std::vector<RecordMember>& creationMembers) {
    BodyWriter writer;
    writer.members(creationMembers);
    return writer.frame(bridge_kind::kAutomation);
}

std::string bridgeTransmitRequest(const std::vector<RecordMember>& members, bool flag) {
    BodyWriter writer;
    writer.members(members);
    writer.byte(flag ? 1 : 0);
    return writer.frame(bridge_kind::kTransmit);
}

std::string bridgeWithdrawRequest(std::string_view objectName, bool flag) {
    BodyWriter writer;
    writer.text(objectName);
    writer.byte(flag ? 1 : 0);
    return writer.frame(bridge_kind::kWithdraw);
}

BridgeEvent readBridgeEvent(const BridgeMessage& message) {
    using namespace bridge_kind;
    const std::string_view body = message.body;
    BridgeEvent event;
    switch (message.kind) {
        case kHello:
            // A HELLO must be exactly the name plus one byte, and the version byte must not be 0.
            if (body.size() == kBridgeHelloName.size() + 1 && body.starts_with(kBridgeHelloName) &&
                body.back() != 0) {
                event.type = BridgeEvent::Type::Hello;
                event.version = static_cast<std::uint8_t>(body.back());
            }
            break;
        // The body is not checked.
        case kEcho:
            // Its body is the PING's, returned unchanged.
            event.type = BridgeEvent::Type::Echo;
            break;
        case kItem:
            event.type = BridgeEvent::Type::Item;
            // The text views message.body, so it is valid only while that message lives and until
            // it is refilled.
            event.text = body;
            break;
        case kClosing:
            if (body.empty())
                event.type = BridgeEvent::Type::Closing;
            break;
        case kFailure:
            // The first byte names the failed request, and the rest is the bridge's reason, which
            // may be empty.
            if (!body.empty() && isRequestKind(body.front())) {
                event.type = BridgeEvent::Type::Failure;
                event.failedRequest = body.front();
                event.text = body.substr(1);
            }
            break;
        // Any unknown kind keeps the default NotProtocol type.
        default:
            break;
    }
    return event;
}

}  // namespace bremora
