#include "export/gif_animation.h"

#include "export/lzw_codes.h"
#include "sorting/rounding.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <tuple>

namespace sortsteps {

namespace {

constexpr int kPaletteSize = 256;

int WriteToFile(GifFileType* gif, const GifByteType* data, int length) {
    auto* file = static_cast<QSaveFile*>(gif->UserData);
    return static_cast<int>(file->write(reinterpret_cast<const char*>(data), length));
}

int Distance(QRgb a, QRgb b) {
    const int r = qRed(a) - qRed(b);
    const int g = qGreen(a) - qGreen(b);
    const int bl = qBlue(a) - qBlue(b);
    return r * r + g * g + bl * bl;
}

} // namespace

QString FileError(const QFileDevice& file) {
    const int systemError = errno;
    if (file.error() != QFileDevice::NoError &&
        file.errorString() != QStringLiteral("Unknown error")) {
        return file.errorString();
    }
    return QString::fromLocal8Bit(std::strerror(systemError));
}

GifAnimation::GifAnimation(std::vector<QRgb> exactColours, int delayMs, int lastDelayMs)
    : delayMs_(delayMs), lastDelayMs_(lastDelayMs) {
    for (QRgb colour : exactColours) {
        colour |= 0xff000000u;
        if (std::find(exact_.begin(), exact_.end(), colour) == exact_.end() &&
            exact_.size() < kPaletteSize - 1) {
            exact_.push_back(colour);
        }
    }
}

GifAnimation::~GifAnimation() {
    encoding_.clear(); // waits for the frames being encoded
    if (gif_) {
        int error = 0;
        EGifCloseFile(gif_, &error);
    }
    // A file that was not finished is discarded with its temporary copy.
}

bool GifAnimation::Fail(const QString& what) {
    if (error_.isEmpty()) {
        error_ = QStringLiteral("cannot write %1: %2").arg(path_, what);
    }
    if (file_) {
        file_->cancelWriting();
    }
    return false;
}

bool GifAnimation::Open(const QString& path) {
    path_ = path;
    file_ = std::make_unique<QSaveFile>(path);
    if (!file_->open(QIODevice::WriteOnly)) {
        return Fail(FileError(*file_));
    }
    return true;
}

void GifAnimation::BuildPalette(const QImage& first) {
    palette_ = exact_;
    transparent_ = static_cast<std::uint8_t>(palette_.size());
    palette_.push_back(qRgb(0, 0, 0)); // never drawn: it marks pixels that did not change

    // The commonest other colours of the first frame fill the rest of the table.
    std::unordered_map<QRgb, int> counts;
    for (int y = 0; y < first.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(first.constScanLine(y));
        QRgb last = 0;
        int* count = nullptr;
        for (int x = 0; x < first.width(); ++x) {
            if (!count || row[x] != last) {
                last = row[x];
                count = &counts[last];
            }
            ++*count;
        }
    }
    for (QRgb colour : exact_) {
        counts.erase(colour);
    }
    // The rest of the table goes to the shades of anti-aliased text, which are too many for it:
    // each pick is the colour whose pixels the table so far shows worst (its pixel count times
    // its distance to the nearest entry), so that rare and near colours share entries.
    struct Candidate {
        QRgb colour;
        long long pixels;
        long long nearest; // squared distance to the nearest entry so far
    };
    std::vector<Candidate> others;
    others.reserve(counts.size());
    for (const auto& [colour, count] : counts) {
        long long nearest = std::numeric_limits<long long>::max();
        for (std::size_t i = 0; i < palette_.size(); ++i) {
            if (i != transparent_) {
                nearest = std::min<long long>(nearest, Distance(colour, palette_[i]));
            }
        }
        others.push_back({colour, count, nearest});
    }
    // A fixed order, so that the table does not depend on hashing.
    std::sort(others.begin(), others.end(),
              [](const Candidate& a, const Candidate& b) { return a.colour < b.colour; });
    while (palette_.size() < kPaletteSize && !others.empty()) {
        const auto best = std::max_element(others.begin(), others.end(),
                                           [](const Candidate& a, const Candidate& b) {
                                               return a.pixels * a.nearest < b.pixels * b.nearest;
                                           });
        if (best->nearest == 0) {
            break;
        }
        const QRgb picked = best->colour;
        palette_.push_back(picked);
        for (Candidate& c : others) {
            c.nearest = std::min<long long>(c.nearest, Distance(c.colour, picked));
        }
    }
}

namespace {

// The nearest entry of palette to colour (never the transparent one); of equally near ones,
// the one picked first, so that the order the table is written in changes no pixel.
std::uint8_t Nearest(QRgb colour, const std::vector<QRgb>& palette, const std::vector<int>& picks,
                     std::uint8_t transparent) {
    std::uint8_t best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    int bestPick = kPaletteSize;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const int d = Distance(colour, palette[i]);
        if (i != transparent && (d < bestDistance || (d == bestDistance && picks[i] < bestPick))) {
            bestDistance = d;
            bestPick = picks[i];
            best = static_cast<std::uint8_t>(i);
        }
    }
    return best;
}

// Every pixel opaque, so that one colour has one value whatever the image's source.
QImage Opaque(const QImage& image) {
    QImage frame = image.convertToFormat(QImage::Format_RGB32);
    const int width = frame.width();
    const int height = frame.height();
    for (int y = 0; y < height; ++y) {
        // Copied only where a pixel needs it.
        const auto* row = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
        QRgb all = 0xff000000u;
        for (int x = 0; x < width; ++x) {
            all &= row[x];
        }
        if ((all >> 24) != 0xff) {
            auto* writable = reinterpret_cast<QRgb*>(frame.scanLine(y));
            for (int x = 0; x < width; ++x) {
                writable[x] |= 0xff000000u;
            }
        }
    }
    return frame;
}

// The rectangle in which frame differs from previous; a single pixel where nothing changed.
QRect ChangedRectangle(const QImage& frame, const QImage& previous) {
    const int width = frame.width();
    int left = width, right = -1, top = frame.height(), bottom = -1;
    for (int y = 0; y < frame.height(); ++y) {
        const auto* now = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
        const auto* before = reinterpret_cast<const QRgb*>(previous.constScanLine(y));
        if (std::memcmp(now, before, sizeof(QRgb) * static_cast<std::size_t>(width)) == 0) {
            continue;
        }
        int x0 = 0;
        while (now[x0] == before[x0]) {
            ++x0;
        }
        int x1 = width - 1;
        while (now[x1] == before[x1]) {
            --x1;
        }
        left = std::min(left, x0);
        right = std::max(right, x1);
        top = std::min(top, y);
        bottom = y;
    }
    return right < 0 ? QRect(0, 0, 1, 1) : QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

void GifAnimation::OrderPalette() {
    // The entries later frames are likely to need go first, so that a frame that needs only
    // those has narrow codes: the colours the first frames change to, then the rest by how
    // often they show in the first.
    const std::size_t entries = palette_.size();
    std::unordered_map<QRgb, std::uint8_t> cache = indices_;
    const auto index = [&](QRgb colour) {
        const auto found = cache.find(colour);
        if (found != cache.end()) {
            return found->second;
        }
        return cache.emplace(colour, Nearest(colour, palette_, picks_, transparent_)).first->second;
    };
    std::vector<long long> changedTo(entries, 0), shown(entries, 0);
    const QImage& first = opening_.front();
    for (int y = 0; y < first.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(first.constScanLine(y));
        for (int x = 0; x < first.width(); ++x) {
            ++shown[index(row[x])];
        }
    }
    for (std::size_t k = 1; k < opening_.size(); ++k) {
        for (int y = 0; y < first.height(); ++y) {
            const auto* before = reinterpret_cast<const QRgb*>(opening_[k - 1].constScanLine(y));
            const auto* now = reinterpret_cast<const QRgb*>(opening_[k].constScanLine(y));
            if (std::memcmp(now, before, sizeof(QRgb) * static_cast<std::size_t>(first.width())) ==
                0) {
                continue;
            }
            for (int x = 0; x < first.width(); ++x) {
                if (now[x] != before[x]) {
                    ++changedTo[index(now[x])];
                }
            }
        }
    }
    std::vector<std::size_t> order(entries);
    for (std::size_t i = 0; i < entries; ++i) {
        order[i] = i;
    }
    // The transparent index first: every later frame uses it.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const auto key = [&](std::size_t i) {
            return std::make_tuple(i == transparent_ ? 0 : 1, -changedTo[i], -shown[i]);
        };
        return key(a) < key(b);
    });
    std::vector<QRgb> colours(entries);
    std::vector<int> picks(entries);
    for (std::size_t i = 0; i < entries; ++i) {
        colours[i] = palette_[order[i]];
        picks[i] = picks_[order[i]];
    }
    palette_ = std::move(colours);
    picks_ = std::move(picks);
    transparent_ = 0;
    indices_.clear();
    for (std::size_t i = 0; i < palette_.size(); ++i) {
        if (i != transparent_) {
            indices_.emplace(palette_[i], static_cast<std::uint8_t>(i));
        }
    }
}

GifAnimation::Encoded GifAnimation::EncodeFrame(const QImage& frame, const QImage* previous) const {
    Encoded encoded;
    encoded.rect = previous ? ChangedRectangle(frame, *previous) : frame.rect();
    encoded.transparent = previous != nullptr;
    const QRect& r = encoded.rect;
    const std::size_t pixels = static_cast<std::size_t>(r.width()) * r.height();
    std::vector<std::uint8_t> own(pixels);
    std::vector<std::uint8_t> unchanged(previous ? pixels : 0);
    // Each colour's entry, found once per frame: the table's own colours by name, the others
    // (shades of text) by the nearest entry. A small cache of recent colours stands in front.
    struct Slot {
        QRgb colour = 0; // 0 (transparent black) is never a pixel of an opaque frame
        std::uint8_t index = 0;
    };
    std::array<Slot, 1024> cache{};
    std::unordered_map<QRgb, std::uint8_t> nearest;
    const auto indexOf = [&](QRgb colour) {
        Slot& slot = cache[(colour * 2654435761u) >> 22];
        if (slot.colour != colour) {
            slot.colour = colour;
            if (const auto known = indices_.find(colour); known != indices_.end()) {
                slot.index = known->second;
            } else if (const auto found = nearest.find(colour); found != nearest.end()) {
                slot.index = found->second;
            } else {
                slot.index = Nearest(colour, palette_, picks_, transparent_);
                nearest.emplace(colour, slot.index);
            }
        }
        return slot.index;
    };
    QRgb lastColour = 0;
    std::uint8_t lastIndex = 0;
    bool haveLast = false;
    int largest = previous ? transparent_ : kPaletteSize - 1; // of the indices that must show
    std::size_t p = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const auto* now = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
        const auto* before =
            previous ? reinterpret_cast<const QRgb*>(previous->constScanLine(y)) : nullptr;
        for (int x = r.left(); x <= r.right(); ++x, ++p) {
            const QRgb colour = now[x];
            if (!haveLast || colour != lastColour) {
                lastColour = colour;
                lastIndex = indexOf(colour);
                haveLast = true;
            }
            own[p] = lastIndex;
            if (before) {
                unchanged[p] = before[x] == colour ? 1 : 0;
                if (!unchanged[p]) {
                    largest = std::max<int>(largest, lastIndex);
                }
            }
        }
    }
    // The codes start one bit wider than the largest index shown needs: a frame that shows only
    // the first entries of the table has narrower codes.
    encoded.codeBits = 2;
    while ((1 << encoded.codeBits) <= largest) {
        ++encoded.codeBits;
    }
    // A coder's tables are large: each encoding borrows one that an earlier one used.
    std::unique_ptr<LzwCodes> borrowed;
    {
        const std::lock_guard lock(codersMutex_);
        if (!coders_.empty()) {
            borrowed = std::move(coders_.back());
            coders_.pop_back();
        }
    }
    if (!borrowed) {
        borrowed = std::make_unique<LzwCodes>();
    }
    struct Return {
        const GifAnimation& gif;
        std::unique_ptr<LzwCodes>& coder;
        ~Return() {
            const std::lock_guard lock(gif.codersMutex_);
            gif.coders_.push_back(std::move(coder));
        }
    } giveBack{*this, borrowed};
    LzwCodes& coder = *borrowed;
    if (!previous) {
        coder.Encode(own.data(), nullptr, pixels, r.width(), transparent_, encoded.codeBits, {},
                     encoded.codes);
        return encoded;
    }
    // An unchanged pixel whose own index the narrower codes cannot hold stays transparent.
    const int alphabet = 1 << encoded.codeBits;
    for (std::size_t i = 0; i < pixels; ++i) {
        if (unchanged[i] && own[i] >= alphabet) {
            own[i] = transparent_;
        }
    }
    // Whichever rule gives the shortest codes for this frame.
    // (All unchanged pixels transparent, the rule before these, is the shortest for too few
    // frames to pay for its time.)
    static constexpr LzwCodes::Rule kRules[] = {{LzwCodes::Rule::Own, 0},
                                                {LzwCodes::Rule::Runs, 16},
                                                {LzwCodes::Rule::Runs, 32},
                                                {LzwCodes::Rule::Runs, 64}};
    const auto shorter = [&](std::vector<std::uint8_t>& codes, int codeBits) {
        std::vector<std::uint8_t> other;
        codes.clear();
        for (const LzwCodes::Rule& rule : kRules) {
            coder.Encode(own.data(), unchanged.data(), pixels, r.width(), transparent_, codeBits,
                         rule, other);
            if (codes.empty() || other.size() < codes.size()) {
                codes.swap(other);
            }
        }
    };
    shorter(encoded.codes, encoded.codeBits);

    // A frame that shows entries high in the table but few of them may do better with a table
    // of its own holding just those, for its narrower codes.
    std::array<int, kPaletteSize> local;
    local.fill(-1);
    std::vector<QRgb> colours{qRgb(0, 0, 0)}; // the transparent entry
    for (std::size_t i = 0; i < pixels; ++i) {
        if (!unchanged[i] && local[own[i]] < 0) {
            local[own[i]] = static_cast<int>(colours.size());
            colours.push_back(palette_[own[i]]);
        }
    }
    int localBits = 2;
    while ((1 << localBits) < static_cast<int>(colours.size())) {
        ++localBits;
    }
    // One bit less saves only some bytes (the widths meet at 12 bits after a few hundred
    // codes), less than the table costs.
    if (localBits + 2 > encoded.codeBits) {
        return encoded;
    }
    for (std::size_t i = 0; i < pixels; ++i) {
        // An unchanged pixel keeps its colour only if the small table holds it.
        own[i] = static_cast<std::uint8_t>(
            own[i] == transparent_ || local[own[i]] < 0 ? 0 : local[own[i]]);
    }
    // The transparent entry is the first in both tables.
    std::vector<std::uint8_t> codes;
    shorter(codes, localBits);
    const std::size_t tableBytes = std::size_t{3} << localBits;
    if (codes.size() + tableBytes < encoded.codes.size()) {
        colours.resize(std::size_t{1} << localBits, qRgb(0, 0, 0));
        encoded.colours = std::move(colours);
        encoded.codeBits = localBits;
        encoded.codes.swap(codes);
    }
    return encoded;
}

bool GifAnimation::AddFrame(const QImage& image) {
    if (!file_ || !error_.isEmpty()) {
        return false;
    }
    QImage frame = Opaque(image);
    if (!opening_.empty() && frame.size() != opening_.front().size()) {
        return Fail(QStringLiteral("a frame of another size"));
    }
    if (gif_ == nullptr) {
        // The first frames wait until they show which colours the frames after them need.
        opening_.push_back(frame);
        ++frames_;
        return opening_.size() < kOpeningFrames || Start();
    }
    if (frame.size() != previous_.size()) {
        return Fail(QStringLiteral("a frame of another size"));
    }
    ++frames_;
    return Queue(frame);
}

bool GifAnimation::Queue(const QImage& frame) {
    // The frames are encoded on threads of their own, a few at a time, and written in order;
    // each waits until the next is added, as its delay depends on whether one follows.
    const QImage before = previous_;
    encoding_.push_back(std::async(std::launch::async,
                                   [this, frame, before] { return EncodeFrame(frame, &before); }));
    previous_ = frame;
    while (encoding_.size() > kFramesInFlight) {
        if (!WriteFrame(encoding_.front().get(), delayMs_)) {
            return false;
        }
        encoding_.pop_front();
    }
    return true;
}

bool GifAnimation::Start() {
    const QImage first = opening_.front();
    BuildPalette(first);
    picks_.clear();
    indices_.clear();
    for (std::size_t i = 0; i < palette_.size(); ++i) {
        picks_.push_back(static_cast<int>(i));
        if (i != transparent_) {
            indices_.emplace(palette_[i], static_cast<std::uint8_t>(i));
        }
    }
    OrderPalette();
    int error = 0;
    gif_ = EGifOpen(file_.get(), WriteToFile, &error);
    if (!gif_) {
        return Fail(QString::fromUtf8(GifErrorString(error)));
    }
    EGifSetGifVersion(gif_, true);
    std::vector<GifColorType> colours(kPaletteSize, GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < palette_.size(); ++i) {
        colours[i] = GifColorType{static_cast<GifByteType>(qRed(palette_[i])),
                                  static_cast<GifByteType>(qGreen(palette_[i])),
                                  static_cast<GifByteType>(qBlue(palette_[i]))};
    }
    ColorMapObject* map = GifMakeMapObject(kPaletteSize, colours.data());
    const int written = EGifPutScreenDesc(gif_, first.width(), first.height(), 8, 0, map);
    GifFreeMapObject(map);
    // Loop for ever.
    static const GifByteType kLoop[] = {1, 0, 0};
    if (written == GIF_ERROR ||
        EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(gif_, 11, "NETSCAPE2.0") == GIF_ERROR ||
        EGifPutExtensionBlock(gif_, 3, kLoop) == GIF_ERROR ||
        EGifPutExtensionTrailer(gif_) == GIF_ERROR) {
        return Fail(FileError(*file_));
    }
    const bool more = opening_.size() > 1;
    if (!WriteFrame(EncodeFrame(first, nullptr), more ? delayMs_ : lastDelayMs_)) {
        return false;
    }
    previous_ = first;
    std::vector<QImage> rest(opening_.begin() + 1, opening_.end());
    opening_.clear();
    for (const QImage& frame : rest) {
        if (!Queue(frame)) {
            return false;
        }
    }
    return true;
}

bool GifAnimation::WriteFrame(const Encoded& frame, int delayMs) {
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = static_cast<int>(RoundHalfEven(delayMs / 10.0)); // hundredths of a second
    control.TransparentColor = frame.transparent ? transparent_ : NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const auto length = static_cast<int>(EGifGCBToExtension(&control, extension));
    // giflib writes the LZW code size from the colour table's bits: a frame whose indices all
    // lie low in the table is given fewer, as the format allows.
    // A frame with a table of its own takes the code size from that.
    ColorMapObject* map = nullptr;
    if (!frame.colours.empty()) {
        std::vector<GifColorType> colours;
        for (const QRgb c : frame.colours) {
            colours.push_back(GifColorType{static_cast<GifByteType>(qRed(c)),
                                           static_cast<GifByteType>(qGreen(c)),
                                           static_cast<GifByteType>(qBlue(c))});
        }
        map = GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
    }
    gif_->SColorMap->BitsPerPixel = frame.codeBits;
    const int described =
        EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, length, extension) == GIF_ERROR
            ? GIF_ERROR
            : EGifPutImageDesc(gif_, frame.rect.x(), frame.rect.y(), frame.rect.width(),
                               frame.rect.height(), false, map);
    gif_->SColorMap->BitsPerPixel = 8;
    if (map) {
        GifFreeMapObject(map);
        // giflib keeps a copy of the table for the image, and drops it without freeing it when
        // the next image has none: it is not needed once the image is described.
        GifFreeMapObject(gif_->Image.ColorMap);
        gif_->Image.ColorMap = nullptr;
    }
    if (described == GIF_ERROR) {
        return Fail(FileError(*file_));
    }
    // The codes in sub-blocks of at most 255 bytes, each led by its length, then the end.
    GifByteType block[256];
    for (std::size_t at = 0; at < frame.codes.size(); at += 255) {
        const std::size_t n = std::min<std::size_t>(255, frame.codes.size() - at);
        block[0] = static_cast<GifByteType>(n);
        std::memcpy(block + 1, frame.codes.data() + at, n);
        if (EGifPutCodeNext(gif_, block) == GIF_ERROR) {
            return Fail(FileError(*file_));
        }
    }
    if (EGifPutCodeNext(gif_, nullptr) == GIF_ERROR) {
        return Fail(FileError(*file_));
    }
    return true;
}

bool GifAnimation::Finish() {
    if (!file_ || !error_.isEmpty()) {
        return false;
    }
    if (frames_ == 0) {
        return Fail(QStringLiteral("no frame to write"));
    }
    if (gif_ == nullptr && !Start()) {
        return false;
    }
    while (!encoding_.empty()) {
        const bool last = encoding_.size() == 1;
        if (!WriteFrame(encoding_.front().get(), last ? lastDelayMs_ : delayMs_)) {
            return false;
        }
        encoding_.pop_front();
    }
    int error = 0;
    const int closed = EGifCloseFile(gif_, &error);
    gif_ = nullptr;
    if (closed == GIF_ERROR) {
        return Fail(FileError(*file_));
    }
    if (!file_->commit()) {
        return Fail(FileError(*file_));
    }
    return true;
}

} // namespace sortsteps
