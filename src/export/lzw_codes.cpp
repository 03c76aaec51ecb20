#include "export/lzw_codes.h"
#include <cstdlib>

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

void LzwCodes::MarkRuns(const std::uint8_t* own, const std::uint8_t* unchanged, std::size_t count,
                        std::size_t rowWidth, std::size_t gap) {
    keep_.assign(count, 0);
    for (std::size_t end = count; end >= rowWidth && end > 0; end -= rowWidth) {
        const std::size_t start = end - rowWidth;
        // From the right: whether a pixel's colour runs on, through unchanged pixels of that
        // colour, to a changed pixel.
        for (std::size_t i = end - 1; i-- > start;) {
            if (unchanged[i]) {
                keep_[i] = !unchanged[i + 1] || (own[i + 1] == own[i] && keep_[i + 1]) ? 1 : 0;
            }
        }
        // Short stretches between two changed pixels.
        for (std::size_t i = start; i < end;) {
            if (!unchanged[i]) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < end && unchanged[j]) {
                ++j;
            }
            if (i > start && j < end && j - i <= gap) {
                for (std::size_t t = i; t < j; ++t) {
                    keep_[t] = 2;
                }
            }
            i = j;
        }
    }
}

void LzwCodes::Encode(const std::uint8_t* own, const std::uint8_t* unchanged, std::size_t count,
                      std::size_t rowWidth, std::uint8_t transparent, int codeBits, Rule rule,
                      std::vector<std::uint8_t>& bytes) {
    const int alphabet = 1 << codeBits;
    if (alphabet != alphabet_) {
        alphabet_ = alphabet;
        next_.assign(static_cast<std::size_t>(kLargestCode + 1) * alphabet, 0);
        filled_.clear();
    }
    Reset();
    if (unchanged == nullptr) {
        rule.kind = Rule::Own;
    }
    if (rule.kind == Rule::Runs) {
        MarkRuns(own, unchanged, count, rowWidth, rule.gap);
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

    // The colour of the changed pixel that the pixels since it continue (-1: none).
    int runColour = -1;
    std::size_t column = 0;
    const auto stored = [&](std::size_t i) -> std::uint8_t {
        switch (rule.kind) {
        case Rule::Own:
            return own[i];
        case Rule::None:
            return unchanged[i] ? transparent : own[i];
        case Rule::Runs:
            break;
        }
        if (column == 0) {
            runColour = -1; // a run does not go on into the next row
        }
        if (!unchanged[i]) {
            runColour = own[i];
            return own[i];
        }
        if (keep_[i] == 1 && runColour == own[i]) {
            return own[i];
        }
        if (keep_[i] == 2) {
            runColour = runColour == own[i] ? runColour : -1;
            return own[i];
        }
        runColour = -1;
        return transparent;
    };

    int current = stored(0);
    for (std::size_t i = 1; i < count; ++i) {
        if (++column == rowWidth) {
            column = 0;
        }
        const std::uint8_t pixel = stored(i);
        const std::size_t entry = static_cast<std::size_t>(current) * alphabet + pixel;
        if (const int longer = next_[entry]; longer != 0) {
            current = longer - 1;
            continue;
        }
        // The string so far is written, and a new one starts here.
        emit(current);
        if (nextCode >= kLargestCode) {
            emit(clearCode);
            nextCode = firstFree;
            width = codeBits + 1;
            Reset();
        } else {
            next_[entry] = static_cast<std::uint16_t>(nextCode + 1);
            filled_.push_back(static_cast<std::uint32_t>(entry));
            ++nextCode;
        }
        current = pixel;
    }
    emit(current);
    emit(clearCode + 1); // the end of the image
    out.Flush();
}

} // namespace sortsteps
