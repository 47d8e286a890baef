// The byte stream of a KISS link, delivered in arbitrary pieces: however it is cut, the
// deframer yields the same frames as from one whole read, none larger than its limit,
// and framing what it yields gives back frames that cut the same.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/links/kiss_deframer.h"
#include "cut_stream.h"

namespace {

using bremora::KissDeframer;
using bremora::KissFrame;

struct Cut {
    int port;
    int command;
    std::string data;
    bool oversized;
    bool operator==(const Cut&) const = default;
};

void collect(KissDeframer& deframer, const std::string& bytes, std::vector<Cut>& cuts) {
    deframer.feed(bytes, [&](const KissFrame& frame) {
        if (frame.data.size() >= KissDeframer::kMaxFrameBytes)
            std::abort();
        cuts.push_back({frame.port, frame.command, std::string(frame.data), frame.oversized});
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider provider(data, size);
    const CutStream cut(provider);

    std::vector<Cut> whole;
    KissDeframer wholeDeframer;
    collect(wholeDeframer, cut.stream, whole);

    std::vector<Cut> pieces;
    KissDeframer pieceDeframer;
    cut.forEachPiece([&](const std::string& piece) { collect(pieceDeframer, piece, pieces); });
    if (whole != pieces ||
        wholeDeframer.partialFramePending() != pieceDeframer.partialFramePending())
        std::abort();

    // Data frames framed again come back as they were.
    std::string framed;
    std::vector<Cut> dataFrames;
    for (const Cut& c : whole) {
        if (c.command == 0 && !c.oversized && !c.data.empty()) {
            bremora::appendKissDataFrame(framed, static_cast<unsigned>(c.port), c.data);
            dataFrames.push_back(c);
        }
    }
    std::vector<Cut> again;
    KissDeframer againDeframer;
    collect(againDeframer, framed, again);
    if (again != dataFrames)
        std::abort();
    return 0;
}
