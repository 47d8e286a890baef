#pragma once
// A byte stream cut into pieces as the fuzzer chooses, for the targets that check that a
// reader yields from the pieces what it yields from one whole read.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

struct CutStream {
    // Up to 64 piece sizes of up to 300 bytes, then the stream: the rest of the input.
    explicit CutStream(FuzzedDataProvider& provider) {
        const std::size_t cuts = provider.ConsumeIntegralInRange<std::size_t>(0, 64);
        for (std::size_t i = 0; i < cuts; ++i)
            pieceSizes.push_back(provider.ConsumeIntegralInRange<std::size_t>(0, 300));
        stream = provider.ConsumeRemainingBytesAsString();
    }

    // Hands `feed` each piece in order, the last one being what the sizes left over.
    template <class Feed>
    void forEachPiece(Feed feed) const {
        std::size_t offset = 0;
        for (std::size_t pieceSize : pieceSizes) {
            const std::string piece = stream.substr(std::min(offset, stream.size()), pieceSize);
            offset += piece.size();
            feed(piece);
        }
        feed(stream.substr(std::min(offset, stream.size())));
    }

    std::vector<std::size_t> pieceSizes;
    std::string stream;
};
