#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sortsteps {

// The LZW codes of one GIF image, for giflib to write as they are (EGifPutCode): the same
// compression as giflib's own encoder (greedy longest match, a clear code first and whenever
// the table is full), with one freedom giflib's lacks. In a frame after the first, a pixel that
// did not change shows the same whether it is stored as the transparent index or as its own
// colour's, and the coder stores each such pixel one way or the other by a rule; the caller
// tries several rules and keeps the shortest codes.
class LzwCodes {
public:
    // Which unchanged pixels keep their own colour; all others are transparent.
    struct Rule {
        // None: transparency stands for every unchanged stretch as one long string.
        // Own: no transparency; the frame's own picture repeats its patterns (text, mostly).
        // Runs: where they continue the colour of the changed pixel before them up to a
        // changed pixel after them in the row (a bar's inside between its changed edges, the
        // background between two moved lines), and in every stretch of at most gap unchanged
        // pixels between two changed ones (the inside of a line of text that changed).
        enum Kind { None, Own, Runs };
        Kind kind = None;
        std::size_t gap = 0;
    };

    // Codes for count pixels, row by row rowWidth wide: own is each pixel's colour index,
    // unchanged (or nullptr for none) 1 where the pixel did not change. Every index and the
    // transparent one lie below 2^codeBits (2 to 8). Replaces bytes with the packed codes.
    void Encode(const std::uint8_t* own, const std::uint8_t* unchanged, std::size_t count,
                std::size_t rowWidth, std::uint8_t transparent, int codeBits, Rule rule,
                std::vector<std::uint8_t>& bytes);

private:
    void Reset();
    // For Runs: which unchanged pixels keep their own colour, row by row.
    void MarkRuns(const std::uint8_t* own, const std::uint8_t* unchanged, std::size_t count,
                  std::size_t rowWidth, std::size_t gap);

    int alphabet_ = 0;
    std::vector<std::uint16_t> next_;   // code * alphabet + index -> the longer code + 1; 0: none
    std::vector<std::uint32_t> filled_; // the entries of next_ set since the last reset
    std::vector<std::uint8_t> keep_;    // for Runs: 1 where the colour continues a changed
                                        // pixel's to another, 2 in a short gap
};

} // namespace sortsteps
