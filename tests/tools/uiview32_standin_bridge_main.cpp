// The stand-in UI-View32 bridge as a program, to run the monitor by hand with COMMS
// "UI-View32" where there is no UI-View32 (not shipped):
//   uiview32_standin_bridge [--port N] [--every MS] PACKETS-FILE
// Listens on loopback port N (default 8032), serves the packets of the file one by one,
// every MS milliseconds (default 1000) and round again, as UI-View32's monitor item
// gives them, and prints every request it gets. Each line of the file is one packet in
// the monitor form "SOURCE>DESTINATION,PATH:information".
#include <QCoreApplication>
#include <QDateTime>
#include <QTimer>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "peer/uiview32_standin_bridge.h"

namespace {

using bremora::testing::RecordedRequest;
using bremora::testing::StandInBridge;

std::string describe(const RecordedRequest& request) {
    std::string line =
        "connection " + std::to_string(request.connection) + ": " + std::string(1, request.kind);
    switch (request.kind) {
        case 'L':
            line += " service=" + request.text + " item=" + request.item +
                    " mode=" + std::to_string(request.mode);
            break;
        case 'W':
            line += " name=" + request.text + " flag=" + (request.flag ? "true" : "false");
            break;
        default:
            break;
    }
    for (const auto& member : request.members) {
        line += " " + std::to_string(member.position) + "=";
        if (const bool* flag = std::get_if<bool>(&member.value)) {
            line += *flag ? "true" : "false";
        } else if (const auto* number = std::get_if<std::int16_t>(&member.value)) {
            line += std::to_string(*number);
        } else if (const float* real = std::get_if<float>(&member.value)) {
            char text[32];
            const auto end = std::to_chars(text, text + sizeof text, *real).ptr;
            line.append(text, end);
        } else {
            line += "\"" + std::get<std::string>(member.value) + "\"";
        }
    }
    if (request.kind == 'O')
        line += request.flag ? " flag=true" : " flag=false";
    if (!request.wellFormed)
        line += " (NOT WELL FORMED)";
    return line;
}

// "SRC>DEST,PATH:info" as UI-View32's monitor item shows it, heard now on port 1.
std::string monitorItem(const std::string& packet) {
    const auto colon = packet.find(':');
    const std::string header = packet.substr(0, colon);
    const std::string info = colon == std::string::npos ? "" : packet.substr(colon + 1);
    const std::string time = QTime::currentTime().toString("HH:mm:ss").toStdString();
    return time + " " + header + " Port=1\r\n" + info + "\r\n";
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::uint16_t port = 8032;
    int everyMs = 1000;
    std::string file;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--port" && i + 1 < argc) {
            port = static_cast<std::uint16_t>(std::stoi(argv[++i]));
        } else if (argument == "--every" && i + 1 < argc) {
            everyMs = std::stoi(argv[++i]);
        } else {
            file = argument;
        }
    }
    std::vector<std::string> packets;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            packets.push_back(line);
    }
    if (packets.empty()) {
        std::fprintf(stderr, "usage: %s [--port N] [--every MS] PACKETS-FILE\n", argv[0]);
        return 2;
    }

    StandInBridge bridge;
    if (!bridge.listen(port)) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%u\n", port);
        return 1;
    }
    std::printf("listening on 127.0.0.1:%u\n", bridge.port());
    std::fflush(stdout);

    std::size_t next = 0;
    std::size_t printed = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        while (printed < bridge.requests.size())
            std::printf("%s\n", describe(bridge.requests[printed++]).c_str());
        std::fflush(stdout);
        bridge.serveItem(monitorItem(packets[next]));
        next = (next + 1) % packets.size();
    });
    timer.start(everyMs);
    return QCoreApplication::exec();
}
