/*
 * Plays the UI-View32 side of the bridge on loopback so tests can record what Bremora sends and
 * script the replies. Each accepted socket becomes a numbered Client with its own stream reader,
 * and the greeting is written to it at once. Bytes arriving on a socket are buffered until whole
 * messages can be taken out. A keep-alive 'P' is echoed back as 'E', while every other message is
 * decoded into a RecordedRequest and appended to `requests`, with a FAILURE reply for kinds listed
 * in `failingRequests`. The broadcast methods, stopAnswering and disappear change how the open
 * connections behave from then on.
 */
#include "peer/uiview32_standin_bridge.h"

#include <QHostAddress>
#include <bit>
#include <memory>

namespace bremora::testing {

namespace {

// Reads the body fields as docs/uiview32-bridge.md gives them; any overrun spoils it.
class BodyReader {
  public:
    explicit BodyReader(std::string_view body) : body_(body) {}
    // Reads `bytes` bytes as one big-endian number: bytes 0x01 0x02 with number(2) give 0x0102 =
    // 258. On an overrun the missing bytes count as 0 and ok_ is cleared.
    std::uint32_t number(int bytes) {
        std::uint32_t value = 0;
        for (int i = 0; i < bytes; ++i)
            value = (value << 8) | byte();
        return value;
    }
    std::uint8_t byte() {
        if (at_ >= body_.size()) {
            ok_ = false;
            return 0;
        }
        return static_cast<std::uint8_t>(body_[at_++]);
    }
    std::string text() {
        const std::size_t length = number(2);
        // No underflow: at_ only grows through byte(), which stops at the end, and through this
        // checked jump, so it never passes size().
        if (body_.size() - at_ < length) {
            ok_ = false;
            return {};
        }
        std::string value(body_.substr(at_, length));
        at_ += length;
        return value;
    }
    std::vector<RecordedMember> members() {
        std::vector<RecordedMember> list;
        // The count is a single byte, so at most 255 members, and the loop stops after the first
        // member that spoils the reading.
        const int count = byte();
        for (int i = 0; i < count && ok_; ++i) {
            RecordedMember member;
            member.position = byte();
            member.type = static_cast<char>(byte());
            switch (member.type) {
                case 'B':
                    member.value = byte() != 0;
                    break;
                case 'I':
                    // The two bytes are read as a signed 16-bit value: 0xFFFE gives -2.
                    member.value = static_cast<std::int16_t>(number(2));
                    break;
                case 'F':
                    // The four big-endian bytes are the float's bit pattern: 0x3F800000 gives
                    // 1.0f.
                    member.value = std::bit_cast<float>(number(4));
                    break;
                case 'T':
                    member.value = text();
                    break;
                // An unknown type byte spoils the whole body; the member keeps its default value,
                // a false bool.
                default:
                    ok_ = false;
            }
            list.push_back(member);
        }
        return list;
    }
    // A body is well-formed only if nothing overran and every byte was used; trailing bytes also
    // make it ill-formed.
    bool finished() const { return ok_ && at_ == body_.size(); }

  private:
    std::string_view body_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

RecordedRequest decodeRequest(const BridgeMessage& message, int connection) {
    RecordedRequest request;
    request.connection = connection;
    request.kind = message.kind;
    BodyReader reader(message.body);
    switch (message.kind) {
        case 'H':
            // The HELLO body is compared whole, the name followed by the version byte, without the
            // field reader.
            request.text = message.body;
            // The version both use: the stand-in speaks version 2, as Bremora does.
            request.wellFormed = message.body == std::string(kBridgeHelloName) + '\x02';
            return request;
        case 'L':
            request.text = reader.text();
            request.item = reader.text();
            request.mode = reader.byte();
            break;
        case 'A':
            request.members = reader.members();
            break;
        case 'O':
            request.members = reader.members();
            request.flag = reader.byte() != 0;
            break;
        case 'W':
            request.text = reader.text();
            request.flag = reader.byte() != 0;
            break;
        default:
            // Unknown kinds are recorded with empty fields and wellFormed left false.
            return request;
    }
    request.wellFormed = reader.finished();
    return request;
}

}  // namespace

std::string RecordedRequest::memberText(int position) const {
    for (const auto& member : members) {
        if (member.position == position && member.type == 'T')
            return std::get<std::string>(member.value);
    }
    return "<none>";
}

// Returns the first 'F' member at `position`, or -999.0f when there is none.
float RecordedRequest::memberFloat(int position) const {
    for (const auto& member : members) {
        if (member.position == position && member.type == 'F')
            return std::get<float>(member.value);
    }
    return -999.0f;
}

StandInBridge::StandInBridge()
    : greeting(bridgeFrameBytes('H', std::string(kBridgeHelloName) + '\x02')) {
    connect(&server_, &QTcpServer::newConnection, this, [this] { takeConnection(); });
}

StandInBridge::~StandInBridge() {
    disappear();
}

bool StandInBridge::listen(std::uint16_t port) {
    if (!server_.listen(QHostAddress::LocalHost, port))
        return false;
    // Read back from the server, so listen(0) reports the port that the system chose.
    port_ = server_.serverPort();
    return true;
}

// The port was free when the probe closed, but nothing keeps another process from taking it later.
std::uint16_t StandInBridge::refusingPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const std::uint16_t port = probe.serverPort();
    probe.close();
    return port;
}

void StandInBridge::takeConnection() {
    // Drains every pending connection, since one newConnection signal can stand for several.
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        auto client = std::make_unique<Client>();
        client->socket = socket;
        // Numbered from 1 in the order of acceptance; this is the number stored in
        // RecordedRequest::connection.
        client->number = ++connectionCount_;
        // The Client lives on the heap behind a unique_ptr, so `raw` stays valid while clients_
        // grows, and clients_ is never shrunk.
        Client* raw = client.get();
        connect(socket, &QTcpSocket::readyRead, this, [this, raw] { readFrom(*raw); });
        clients_.push_back(std::move(client));
        socket->write(greeting.data(), static_cast<qint64>(greeting.size()));
    }
}

void StandInBridge::readFrom(Client& client) {
    // One read may hold part of a frame or several frames; the reader keeps leftovers across calls
    // and the loop takes out every complete message.
    const QByteArray bytes = client.socket->readAll();
    client.reader.append(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    BridgeMessage message;
    while (client.reader.next(message) == BridgeStreamReader::Status::Message) {
        // The keep-alive is answered, not recorded among the requests.
        if (message.kind == 'P') {
            // While silent, pings are neither answered nor counted.
            if (!silent_) {
                send(client.socket, 'E', message.body);
                ++pingsAnswered_;
            }
            continue;
        }
        // Requests are recorded even while silent, so tests can still see what reached a bridge
        // that no longer answers.
        requests.push_back(decodeRequest(message, client.number));
        if (silent_)
            continue;
        if (failingRequests.count(message.kind) != 0)
            send(client.socket, 'F', std::string(1, message.kind) + "UI-View32 is not running");
    }
}

void StandInBridge::send(QTcpSocket* socket, char kind, const std::string& body) {
    const std::string bytes = bridgeFrameBytes(kind, body);
    socket->write(bytes.data(), static_cast<qint64>(bytes.size()));
}

void StandInBridge::serveItem(const std::string& text) {
    for (auto& client : clients_) {
        if (client->socket->state() == QAbstractSocket::ConnectedState)
            send(client->socket, 'T', text);
    }
}

void StandInBridge::sendClosing() {
    for (auto& client : clients_) {
        if (client->socket->state() == QAbstractSocket::ConnectedState)
            send(client->socket, 'C', "");
    }
}

void StandInBridge::sendRaw(const std::string& bytes) {
    for (auto& client : clients_) {
        if (client->socket->state() == QAbstractSocket::ConnectedState)
            client->socket->write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
}

void StandInBridge::stopAnswering() {
    silent_ = true;
}

// The readyRead connections are cut before aborting, so readFrom is no longer called. The Clients
// stay in clients_, which lets connectionsOpen report 0 afterwards.
void StandInBridge::disappear() {
    server_.close();
    for (auto& client : clients_) {
        client->socket->disconnect(this);
        client->socket->abort();
    }
}

int StandInBridge::connectionsOpen() const {
    int open = 0;
    for (const auto& client : clients_) {
        if (client->socket->state() == QAbstractSocket::ConnectedState)
            ++open;
    }
    return open;
}

// Copies the matching requests in the order in which they were recorded.
std::vector<RecordedRequest> StandInBridge::requestsOfKind(char kind) const {
    std::vector<RecordedRequest> found;
    for (const auto& request : requests) {
        if (request.kind == kind)
            found.push_back(request);
    }
    return found;
}

}  // namespace bremora::testing
