// The byte stream from the packet engine, delivered in arbitrary pieces: however it
// is cut, the reader must yield the same frames as from one whole read, and never
// hold a frame larger than the limit.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/links/agw_stream_reader.h"
#include "cut_stream.h"

namespace {

using bremora::AgwFrame;
using bremora::AgwStreamReader;

struct Outcome {
    std::vector<AgwFrame> frames;
    bool corrupt = false;
};

void drain(AgwStreamReader& reader, Outcome& outcome) {
    AgwFrame frame;
    for (;;) {
        const AgwStreamReader::Status status = reader.next(frame);
        if (status == AgwStreamReader::Status::Frame) {
            if (frame.data.size() > AgwStreamReader::kMaxDataLength)
                std::abort();
            outcome.frames.push_back(frame);
        } else {
            if (status == AgwStreamReader::Status::Corrupt)
                outcome.corrupt = true;
            return;
        }
    }
}

bool sameFrames(const std::vector<AgwFrame>& a, const std::vector<AgwFrame>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].port != b[i].port || a[i].kind != b[i].kind || a[i].callFrom != b[i].callFrom ||
            a[i].callTo != b[i].callTo || a[i].data != b[i].data) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider provider(data, size);
    const CutStream cut(provider);
    const std::string& stream = cut.stream;

    Outcome whole;
    AgwStreamReader wholeReader;
    wholeReader.append(stream);
    drain(wholeReader, whole);

    Outcome pieces;
    AgwStreamReader pieceReader;
    cut.forEachPiece([&](const std::string& piece) {
        pieceReader.append(piece);
        drain(pieceReader, pieces);
    });

    // Read where they lie, each piece gone once drained: what is left over must be kept.
    Outcome inPlace;
    AgwStreamReader inPlaceReader;
    cut.forEachPiece([&](const std::string& piece) {
        std::string read = piece;
        inPlaceReader.appendInPlace(read);
        drain(inPlaceReader, inPlace);
        read.assign(read.size(), '\xEE');
    });

    if (whole.corrupt != pieces.corrupt || !sameFrames(whole.frames, pieces.frames))
        std::abort();
    if (whole.corrupt != inPlace.corrupt || !sameFrames(whole.frames, inPlace.frames))
        std::abort();
    return 0;
}
