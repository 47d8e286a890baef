// The byte stream from the UI-View32 bridge, delivered in arbitrary pieces: however it
// is cut, the reader must yield the same messages as from one whole read, and the link
// fed with the same pieces must hand the decoder only texts with CR LF line ends.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/links/uiview32_bridge_link.h"
#include "core/links/uiview32_bridge_protocol.h"
#include "cut_stream.h"

namespace {

using bremora::BridgeMessage;
using bremora::BridgeStreamReader;

// What one reader yielded: its messages in order, and whether it ever reported Corrupt; the whole
// read and the cut read must agree on both.
struct Outcome {
    std::vector<BridgeMessage> messages;
    bool corrupt = false;
};

// Pulls messages until next() returns anything but Message. Corrupt is or-ed in and never cleared,
// so a corruption met while draining one piece still counts after later drains end on another
// status. Each message must stay below kBridgeMaxMessageLength, and the event read from it may not
// carry more text than the body held.
void drain(BridgeStreamReader& reader, Outcome& outcome) {
    BridgeMessage message;
    for (;;) {
        const auto status = reader.next(message);
        if (status != BridgeStreamReader::Status::Message) {
            outcome.corrupt = outcome.corrupt || status == BridgeStreamReader::Status::Corrupt;
            return;
        }
        if (message.body.size() >= bremora::kBridgeMaxMessageLength)
            std::abort();
        const bremora::BridgeEvent event = bremora::readBridgeEvent(message);
        if (event.text.size() > message.body.size())
            std::abort();
        outcome.messages.push_back(message);
    }
}

// Reports connected until close() clears `open`; connectTo and send do nothing, so the link runs
// with no socket.
class OpenTransport : public bremora::UiView32BridgeTransport {
  public:
    void close() override { open = false; }
    void connectTo(const std::string&, std::uint16_t) override {}
    bool isConnected() const override { return open; }
    void send(const std::string&) override {}
    bool open = true;
};

class CheckingEvents : public bremora::UiView32BridgeEvents {
  public:
    // Every CR must be followed by LF and every LF preceded by CR: "a\r\nb" passes, while "a\nb"
    // or a final "\r" aborts.
    void uiView32TextChanged(const std::string& text) override {
        for (std::size_t i = 0; i < text.size(); ++i) {
            const bool crWithoutLf =
                text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n');
            const bool lfWithoutCr = text[i] == '\n' && (i == 0 || text[i - 1] != '\r');
            if (crWithoutLf || lfWithoutCr)
                std::abort();
        }
    }
    void uiView32IsClosing() override {}
    void showMessageBox(const std::string&) override {}
    void setStatus(const std::string&) override {}
};

// Two messages count as equal on kind and body alone.
bool sameMessages(const std::vector<BridgeMessage>& a, const std::vector<BridgeMessage>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].kind != b[i].kind || a[i].body != b[i].body)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider provider(data, size);
    const CutStream cut(provider);
    const std::string& stream = cut.stream;

    Outcome whole;
    BridgeStreamReader wholeReader;
    wholeReader.append(stream);
    drain(wholeReader, whole);

    bremora::Settings settings;
    OpenTransport transport;
    CheckingEvents events;
    // The getter hands out the local `settings` by reference, which lives as long as the link in
    // this function.
    bremora::UiView32BridgeLink link(
        transport, events, [&settings]() -> const bremora::Settings& { return settings; });
    // The link is started and told it is connected before any data arrives, so every piece reaches
    // a started, connected link.
    link.startUIView32Link();
    link.startUIView32ActiveX();
    link.transportConnected();

    Outcome pieces;
    BridgeStreamReader pieceReader;
    // Each piece goes to the piece reader, drained at once so that a message cut across pieces
    // waits in the reader, and to the link, whose events check the line ends.
    cut.forEachPiece([&](const std::string& piece) {
        pieceReader.append(piece);
        drain(pieceReader, pieces);
        link.transportDataArrived(piece);
    });
    // After the stream, an object send and a transport error run the link's remaining paths; only
    // a crash would show here.
    link.sendUIViewObject("BREMORA", "0 In 10 Minutes");
    link.transportError();

    if (whole.corrupt != pieces.corrupt || !sameMessages(whole.messages, pieces.messages))
        std::abort();
    return 0;
}
