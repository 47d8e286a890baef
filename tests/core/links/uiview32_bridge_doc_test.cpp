// The examples of docs/uiview32-bridge.md, which bridge writers follow byte for byte,
// played through the link: the bridge's bytes in, Bremora's bytes out.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/links/uiview32_bridge_link.h"
#include "support/recording_connection.h"

namespace bremora {
namespace {

// The markdown is read at run time, so the test fails as soon as the document and the link
// disagree.
const std::filesystem::path kDocument =
    std::filesystem::path(BREMORA_TEST_DATA) / ".." / ".." / "docs" / "uiview32-bridge.md";

// One fenced block: direction is its first line holding " -> ", and bytes is everything the lines
// after it decode to.
struct ExampleBlock {
    std::string direction;  // "bridge -> Bremora" or "Bremora -> bridge"
    std::string bytes;
};

// The bytes of one example line: hexadecimal pairs and "quoted" texts, up to the first
// two blanks in a row, which start the remark.
std::string lineBytes(const std::string& line) {
    // Worked line: `48 "UI" 01  greeting` gives 0x48, 'U', 'I', 0x01, and stops at the two blanks.
    // An unclosed quote or a character that is neither hex nor a quote ends the line's bytes
    // there.
    std::string bytes;
    std::size_t at = line.find_first_not_of(' ');
    while (at != std::string::npos && at < line.size()) {
        if (line[at] == '"') {
            const std::size_t close = line.find('"', at + 1);
            if (close == std::string::npos)
                break;
            bytes += line.substr(at + 1, close - at - 1);
            at = close + 1;
        } else if (at + 1 < line.size() && std::isxdigit(static_cast<unsigned char>(line[at])) &&
                   std::isxdigit(static_cast<unsigned char>(line[at + 1]))) {
            bytes += static_cast<char>(std::stoi(line.substr(at, 2), nullptr, 16));
            at += 2;
        } else {
            break;
        }
        // Two blanks start the remark; a single blank only separates two items.
        if (at < line.size() && line.compare(at, 2, "  ") == 0)
            break;
        if (at < line.size() && line[at] == ' ')
            ++at;
    }
    return bytes;
}

// Every fenced block that starts with a direction line, in the order of the document.
std::vector<ExampleBlock> exampleBlocks() {
    // Each ``` flips inBlock, and each opening fence starts an empty block. If the file is
    // missing, no blocks are found and the size assertion below fails.
    std::ifstream in(kDocument);
    std::vector<ExampleBlock> blocks;
    std::string line;
    bool inBlock = false;
    while (std::getline(in, line)) {
        if (line.starts_with("```")) {
            inBlock = !inBlock;
            if (inBlock)
                blocks.push_back({});
            continue;
        }
        if (!inBlock)
            continue;
        ExampleBlock& block = blocks.back();
        // Only a first line with no bytes before it can be the direction; any later line is parsed
        // as bytes.
        if (block.direction.empty() && block.bytes.empty() &&
            line.find(" -> ") != std::string::npos)
            block.direction = line;
        else
            block.bytes += lineBytes(line);
    }
    // Code blocks without a direction line are not examples and are dropped.
    std::erase_if(blocks, [](const ExampleBlock& b) { return b.direction.empty(); });
    return blocks;
}

class RecordingEvents : public UiView32BridgeEvents {
  public:
    void uiView32TextChanged(const std::string& text) override { texts.push_back(text); }
    void uiView32IsClosing() override {}
    void showMessageBox(const std::string& text) override { messageBoxes.push_back(text); }
    void setStatus(const std::string& text) override { statuses.push_back(text); }

    std::vector<std::string> texts;
    std::vector<std::string> messageBoxes;
    std::vector<std::string> statuses;
};

// The document shows one stream, so the link's separate sends are compared as one string, whatever
// way the link splits them.
std::string joined(const std::vector<std::string>& parts) {
    std::string all;
    for (const std::string& part : parts)
        all += part;
    return all;
}

TEST(BridgeDocument, TheExamplesAreWhatBremoraSendsAndUnderstands) {
    const std::vector<ExampleBlock> blocks = exampleBlocks();
    // The document must hold exactly seven examples, alternating sides and starting with the
    // bridge.
    const std::vector<std::string> directions = {
        "bridge -> Bremora", "Bremora -> bridge", "bridge -> Bremora", "Bremora -> bridge",
        "bridge -> Bremora", "Bremora -> bridge", "bridge -> Bremora"};
    ASSERT_EQ(blocks.size(), directions.size()) << kDocument;
    for (std::size_t i = 0; i < blocks.size(); ++i)
        EXPECT_EQ(blocks[i].direction, directions[i]) << i;

    // This position is what the object in the fourth example carries.
    Settings settings;
    settings.LATITUDE = "5241.00N";
    settings.LONGITUDE = "00230.00W";
    testing::RecordingConnection<UiView32BridgeTransport> transport;
    RecordingEvents events;
    // Settings are read through a callback, so the link always sees the current values.
    UiView32BridgeLink link{transport, events, [&]() -> const Settings& { return settings; }};
    link.startUIView32Link();
    link.startUIView32ActiveX();
    transport.connected = true;
    link.transportConnected();

    // The greetings and the requests of the start.
    link.transportDataArrived(blocks[0].bytes);
    // The first example is the bridge's greeting; the second must be exactly the link's answer to
    // it.
    EXPECT_EQ(joined(transport.sent), blocks[1].bytes);
    transport.sent.clear();

    // The heard packet reaches the decoder as it is.
    link.transportDataArrived(blocks[2].bytes);
    EXPECT_EQ(events.texts,
              std::vector<std::string>{"12:34:56 N0CALL-1>APRS,N0DIG-2*,WIDE2-1 Port=1\r\n"
                                       "!5241.00N/00230.00W-Test station\r\n"});

    link.sendUIViewObject("BREMORA", "0 In 10 Minutes");
    EXPECT_EQ(joined(transport.sent), blocks[3].bytes);
    transport.sent.clear();

    // A failure reported by the bridge in the fifth example must surface as the setup message box.
    link.transportDataArrived(blocks[4].bytes);
    EXPECT_EQ(events.messageBoxes,
              std::vector<std::string>{"Problem communicating with UI-View32, check set-up"});

    // kPingSeconds ticks bring exactly the sixth example's ping. The seventh is the bridge's
    // reply, which leaves the link up with no status line.
    for (int second = 0; second < UiView32BridgeLink::kPingSeconds; ++second)
        link.secondTick();
    EXPECT_EQ(joined(transport.sent), blocks[5].bytes);
    link.transportDataArrived(blocks[6].bytes);
    EXPECT_TRUE(events.statuses.empty());
    EXPECT_TRUE(transport.connected);
}

}  // namespace
}  // namespace bremora
