#pragma once
// The messages between Bremora and the UI-View32 bridge, a small program beside
// UI-View32 that serves its DDE monitor item and automation objects over TCP. Every
// message is length-framed, so item texts travel as they are, any byte included:
//   4 bytes  length N of what follows (1 to kBridgeMaxMessageLength), big-endian
//   1 byte   kind
//   N-1      body
// docs/uiview32-bridge.md describes every kind and body.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace bremora {

inline constexpr std::size_t kBridgeLengthSize = 4;
inline constexpr std::uint32_t kBridgeMaxMessageLength = 65536;

// Kinds. HELLO travels both ways; the others in one direction only.
namespace bridge_kind {
inline constexpr char kHello = 'H';
inline constexpr char kLink = 'L';        // Bremora: set up the hot link to the item
inline constexpr char kAutomation = 'A';  // Bremora: create the automation objects
inline constexpr char kTransmit = 'O';    // Bremora: transmit an object
inline constexpr char kWithdraw = 'W';    // Bremora: withdraw an object by name
inline constexpr char kItem = 'T';        // bridge: a new text of the item
inline constexpr char kClosing = 'C';     // bridge: UI-View32 is closing
inline constexpr char kFailure = 'F';     // bridge: a request of Bremora failed
// From version 2: the keep-alive.
inline constexpr char kPing = 'P';  // Bremora: a sign of life, to be answered
inline constexpr char kEcho = 'E';  // bridge: the answer to a PING
}  // namespace bridge_kind

// The body of both HELLOs: the protocol's name, then a version byte. The bridge greets
// first with the highest version it speaks; Bremora answers with the version both then
// use, the lower of the bridge's and its own. A new version only adds kinds, and a kind
// is sent only where the version in use has it, so older peers keep working.
inline constexpr std::string_view kBridgeHelloName{"UIV32BRIDGE"};
inline constexpr std::uint8_t kBridgeVersion = 2;
inline constexpr std::uint8_t kBridgeKeepAliveVersion = 2;

struct BridgeMessage {
    char kind = 0;
    std::string body;
};

// Cuts messages out of the TCP byte stream, whatever the reads deliver.
class BridgeStreamReader {
  public:
    enum class Status { Message, NeedMore, Corrupt };

    void append(std::string_view bytes);
    // Message: `message` holds the next one. NeedMore: no whole message is buffered.
    // Corrupt: a length of 0 or beyond the limit; the stream cannot be followed any
    // more, every later call answers Corrupt and further bytes are dropped until reset().
    Status next(BridgeMessage& message);
    void reset();

  private:
    std::string buffer_;
    std::size_t consumed_ = 0;
    bool corrupt_ = false;
};

// One member of UI-View32's object record, by its position in the record interface's
// function table and its value: a boolean, a 16-bit integer, a 32-bit float or a text.
using RecordValue = std::variant<bool, std::int16_t, float, std::string>;
struct RecordMember {
    std::uint8_t position = 0;
    RecordValue value;
};

// The messages Bremora sends, framed. An empty result means the message does not fit
// the format (a text over 65535 bytes, a body over the length limit); nothing is sent.
std::string bridgeHello(std::uint8_t version);
std::string bridgePing();
std::string bridgeLinkRequest(std::string_view service, std::string_view item);
std::string bridgeAutomationRequest(const std::vector<RecordMember>& creationMembers);
std::string bridgeTransmitRequest(const std::vector<RecordMember>& members, bool flag);
std::string bridgeWithdrawRequest(std::string_view objectName, bool flag);

// A message from the bridge as Bremora understands it.
struct BridgeEvent {
    enum class Type { Hello, Item, Closing, Failure, Echo, NotProtocol };
    Type type = Type::NotProtocol;
    std::uint8_t version = 0;  // Hello: the highest version the bridge speaks
    std::string_view text;     // Item: the item's text; Failure: the bridge's reason
    char failedRequest = 0;    // Failure: the kind of the request that failed
};

// Views into `message`, valid while it lives. A HELLO of another protocol or of version 0,
// a CLOSING with a body, a FAILURE naming no request of Bremora and every unknown
// kind are NotProtocol.
BridgeEvent readBridgeEvent(const BridgeMessage& message);

}  // namespace bremora
