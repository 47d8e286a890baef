#pragma once
// A stand-in for the bridge beside UI-View32, for the tests: it listens on a free
// loopback port, greets, records every request it gets (decoded from the bytes as
// docs/uiview32-bridge.md lays them out), answers the keep-alive, serves item texts and
// the closing event, and can refuse, fail requests, fall silent, disappear and send
// garbage.
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <cstdint>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "core/links/uiview32_bridge_protocol.h"
#include "support/bridge_frame.h"

namespace bremora::testing {

struct RecordedMember {
    int position = 0;
    char type = 0;  // 'B', 'I', 'F' or 'T'
    std::variant<bool, std::int16_t, float, std::string> value;
};

struct RecordedRequest {
    int connection = 0;  // 1 for the first connection taken up, and so on
    char kind = 0;
    std::string text;                     // LINK: the service; WITHDRAW: the object name
    std::string item;                     // LINK: the item
    int mode = -1;                        // LINK: the mode byte
    bool flag = false;                    // TRANSMIT and WITHDRAW
    std::vector<RecordedMember> members;  // AUTOMATION and TRANSMIT
    bool wellFormed = false;

    std::string memberText(int position) const;
    float memberFloat(int position) const;
};

class StandInBridge : public QObject {
  public:
    StandInBridge();
    ~StandInBridge() override;

    // Listens on `port` of loopback, or on a free one for 0.
    bool listen(std::uint16_t port = 0);
    std::uint16_t port() const { return port_; }
    // A free loopback port on which nobody listens: connections are refused.
    static std::uint16_t refusingPort();

    // What the bridge does with new connections.
    std::string greeting;            // raw bytes sent first; a HELLO of version 2 unless changed
    std::set<char> failingRequests;  // answered with a FAILURE

    // To every open connection.
    void serveItem(const std::string& text);
    void sendClosing();
    void sendRaw(const std::string& bytes);
    // Falls silent without closing, as a bridge on a machine that went away does: it
    // reads on but answers nothing any more.
    void stopAnswering();
    // Drops every connection and stops listening.
    void disappear();

    std::vector<RecordedRequest> requests;
    int connectionsTaken() const { return connectionCount_; }
    int pingsAnswered() const { return pingsAnswered_; }
    int connectionsOpen() const;
    std::vector<RecordedRequest> requestsOfKind(char kind) const;

  private:
    struct Client {
        QTcpSocket* socket = nullptr;
        int number = 0;
        BridgeStreamReader reader;
    };

    void takeConnection();
    void readFrom(Client& client);
    void send(QTcpSocket* socket, char kind, const std::string& body);

    QTcpServer server_;
    std::uint16_t port_ = 0;
    int connectionCount_ = 0;
    int pingsAnswered_ = 0;
    bool silent_ = false;
    std::vector<std::unique_ptr<Client>> clients_;
};

}  // namespace bremora::testing
