#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sortsteps {

// The LZW codes of one GIF image, for giflib to write as they are (EGifPutCode): the same
// compression as giflib's own encoder (greedy longest match, a clear code first and whenever
// the table is full), with one freedom giflib's lacks. In a frame after the first, a pixel that
// did not change shows the same whether it is stored as the transparent index or as its own
// colour's, and the coder picks for each such pixel whichever suits the compression.
class LzwCodes {
public:
    // How the pixels that did not change are stored.
    enum class Unchanged {
        // All transparent: one long string for every stretch of them.
        Transparent,
        // In their own colour where they continue the colour of a changed pixel before them up
        // to a changed pixel after them in the row (a bar's inside between its changed edges,
        // the background between two moved lines), and wherever their own colour continues
        // the string being matched; transparent elsewhere.
        Runs,
    };

    // Codes for count pixels, row by row rowWidth wide: own is each pixel's colour index,
    // unchanged (or nullptr for none) 1 where the pixel did not change. Every index and the
    // transparent one lie below 2^codeBits (2 to 8). Replaces bytes with the packed codes.
    void Encode(const std::uint8_t* own, const std::uint8_t* unchanged, std::size_t count,
                std::size_t rowWidth, std::uint8_t transparent, int codeBits, Unchanged how,
                std::vector<std::uint8_t>& bytes);

private:
    void Reset();

    int alphabet_ = 0;
    std::vector<std::uint16_t> next_;   // code * alphabet + index -> the longer code + 1; 0: none
    std::vector<std::uint32_t> filled_; // the entries of next_ set since the last reset
    std::vector<std::uint8_t> reaches_; // for Runs: the pixel's colour runs on to a changed pixel
};

} // namespace sortsteps
