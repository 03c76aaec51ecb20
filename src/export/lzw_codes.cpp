#include "export/lzw_codes.h"

namespace sortsteps {

namespace {

// Codes are at most 12 bits wide; giflib clears the table when its next code would reach the
// largest.
constexpr int kLargestCode = 4095;
constexpr int kWidestCode = 12;

// Packs codes least significant bit first, as GIF stores them.
class BitWriter {
public:
    explicit BitWriter(std::vector<std::uint8_t>& bytes) : bytes_(bytes) { bytes_.clear(); }

    void Put(int code, int width) {
        buffer_ |= static_cast<std::uint64_t>(code) << filled_;
        filled_ += width;
        while (filled_ >= 8) {
            bytes_.push_back(static_cast<std::uint8_t>(buffer_));
            buffer_ >>= 8;
            filled_ -= 8;
        }
    }

    void Flush() {
        if (filled_ > 0) {
            bytes_.push_back(static_cast<std::uint8_t>(buffer_));
        }
        buffer_ = 0;
        filled_ = 0;
    }

private:
    std::vector<std::uint8_t>& bytes_;
    std::uint64_t buffer_ = 0;
    int filled_ = 0;
};

} // namespace

void LzwCodes::Reset() {
    for (const std::uint32_t entry : filled_) {
        next_[entry] = 0;
    }
    filled_.clear();
}

void LzwCodes::Encode(const std::uint8_t* own, const std::uint8_t* unchanged, std::size_t count,
                      std::size_t rowWidth, std::uint8_t transparent, int codeBits, Unchanged how,
                      std::vector<std::uint8_t>& bytes) {
    const int alphabet = 1 << codeBits;
    if (alphabet != alphabet_) {
        alphabet_ = alphabet;
        next_.assign(static_cast<std::size_t>(kLargestCode + 1) * alphabet, 0);
        filled_.clear();
    }
    Reset();
    const bool runs = unchanged != nullptr && how == Unchanged::Runs;
    if (runs) {
        // From the right: whether a pixel's colour runs on, through unchanged pixels of that
        // colour, to a changed pixel in the same row.
        reaches_.assign(count, 0);
        for (std::size_t end = count; end > 0; end -= rowWidth) {
            const std::size_t start = end - rowWidth;
            for (std::size_t i = end - 1; i-- > start;) {
                if (unchanged[i]) {
                    reaches_[i] = !unchanged[i + 1] || (own[i + 1] == own[i] && reaches_[i + 1]);
                }
            }
        }
    }

    BitWriter out(bytes);
    const int clearCode = alphabet;
    const int firstFree = clearCode + 2;
    int nextCode = firstFree;
    int width = codeBits + 1;
    // A code takes the width of its time; the width grows once the next code no longer fits,
    // as giflib's encoder and every decoder do.
    const auto emit = [&](int code) {
        out.Put(code, width);
        if (nextCode >= (1 << width) && code <= kLargestCode && width < kWidestCode) {
            ++width;
        }
    };
    emit(clearCode);
    if (count == 0) {
        emit(clearCode + 1);
        out.Flush();
        return;
    }

    // The stored index of the pixel before, and the colour of the changed pixel that the
    // pixels since it continue in their own colour (-1: none).
    int runColour = -1;
    const auto preferred = [&](std::size_t i) -> std::uint8_t {
        if (unchanged == nullptr || !unchanged[i]) {
            return own[i];
        }
        if (runs && runColour == own[i] && reaches_[i]) {
            return own[i];
        }
        return transparent;
    };
    const auto stored = [&](std::size_t i, std::uint8_t index) {
        if (unchanged == nullptr || !unchanged[i]) {
            runColour = index;
        } else if (index != runColour) {
            runColour = -1;
        }
    };

    std::uint8_t pixel = preferred(0);
    stored(0, pixel);
    int current = pixel;
    std::size_t column = 0;
    for (std::size_t i = 1; i < count; ++i) {
        if (++column == rowWidth) {
            column = 0;
            runColour = -1; // a run does not go on into the next row
        }
        const std::uint8_t first = preferred(i);
        const std::size_t row = static_cast<std::size_t>(current) * alphabet;
        if (const int longer = next_[row + first]; longer != 0) {
            stored(i, first);
            current = longer - 1;
            continue;
        }
        if (runs && unchanged[i]) {
            // The other form of the same pixel may continue the string.
            const std::uint8_t other = first == transparent ? own[i] : transparent;
            if (const int longer = next_[row + other]; longer != 0) {
                stored(i, other);
                current = longer - 1;
                continue;
            }
        }
        // Neither continues: the string so far is written, and a new one starts here.
        emit(current);
        if (nextCode >= kLargestCode) {
            emit(clearCode);
            nextCode = firstFree;
            width = codeBits + 1;
            Reset();
        } else {
            const std::size_t entry = row + first;
            next_[entry] = static_cast<std::uint16_t>(nextCode + 1);
            filled_.push_back(static_cast<std::uint32_t>(entry));
            ++nextCode;
        }
        stored(i, first);
        current = first;
    }
    emit(current);
    emit(clearCode + 1); // the end of the image
    out.Flush();
}

} // namespace sortsteps
