// What a status client sends, cut into reads as the fuzzer chooses: the head guard
// decides the same whatever the cuts, and texts escaped for JSON and Prometheus labels
// keep no character that could end or break out of their quotes, labels in UTF-8.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/status/status_requests.h"
#include "core/status/status_text.h"
#include "cut_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider provider(data, size);
    const CutStream input(provider);

    bremora::RequestHeadGuard whole;
    const bool wholeTaken = whole.take(input.stream);
    bremora::RequestHeadGuard cut;
    bool cutTaken = true;
    input.forEachPiece([&](const std::string& piece) { cutTaken = cut.take(piece) && cutTaken; });
    if (wholeTaken != cutTaken || (wholeTaken && whole.requestOpen() != cut.requestOpen()))
        std::abort();

    const std::size_t space = input.stream.find(' ');
    const std::string method = input.stream.substr(0, space);
    const std::string path = space == std::string::npos ? "" : input.stream.substr(space + 1);
    const bremora::StatusAnswer answer = bremora::answerFor(method, path);
    if (answer.status == 200 && path.find("..") != std::string::npos)
        std::abort();

    std::string json;
    bremora::appendJsonString(json, input.stream);
    for (std::size_t i = 1; i + 1 < json.size(); ++i) {
        const auto byte = static_cast<unsigned char>(json[i]);
        if (byte < 0x20 || byte >= 0x7f || json[i] == '<' || json[i] == '>' || json[i] == '&')
            std::abort();
        if (json[i] == '"')
            std::abort();
        if (json[i] == '\\')
            ++i;  // the escaped character
    }
    std::string label;
    bremora::appendLabelValue(label, input.stream);
    for (std::size_t i = 0; i < label.size(); ++i) {
        if (label[i] == '\n' || label[i] == '"')
            std::abort();
        if (label[i] == '\\')
            ++i;
        // UTF-8, as Prometheus reads it: a Latin-1 byte above 127 is a lead byte C2 or C3
        // and one continuation byte.
        const auto byte = static_cast<unsigned char>(label[i]);
        if (byte >= 0x80) {
            if ((byte != 0xc2 && byte != 0xc3) || i + 1 >= label.size() ||
                (static_cast<unsigned char>(label[i + 1]) & 0xc0) != 0x80)
                std::abort();
            ++i;
        }
    }
    return 0;
}
