#include "export/gif_animation.h"

#include "sorting/rounding.h"

#include <gif_lib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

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

    for (std::size_t i = 0; i < palette_.size(); ++i) {
        if (i != transparent_) {
            indices_.emplace(palette_[i], static_cast<std::uint8_t>(i));
        }
    }
}

std::uint8_t GifAnimation::IndexOf(QRgb colour) {
    const auto found = indices_.find(colour);
    if (found != indices_.end()) {
        return found->second;
    }
    std::uint8_t best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < palette_.size(); ++i) {
        const int d = Distance(colour, palette_[i]);
        if (i != transparent_ && d < bestDistance) {
            bestDistance = d;
            best = static_cast<std::uint8_t>(i);
        }
    }
    indices_.emplace(colour, best);
    return best;
}

bool GifAnimation::AddFrame(const QImage& image) {
    if (!file_ || !error_.isEmpty()) {
        return false;
    }
    // Every pixel opaque, so that one colour has one value whatever the image's source.
    QImage frame = image.convertToFormat(QImage::Format_RGB32);
    const int width = frame.width();
    const int height = frame.height();
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(frame.scanLine(y));
        for (int x = 0; x < width; ++x) {
            row[x] |= 0xff000000u;
        }
    }

    if (frames_ == 0) {
        BuildPalette(frame);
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
        const int written = EGifPutScreenDesc(gif_, width, height, 8, 0, map);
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
    } else {
        if (frame.size() != previous_.size()) {
            return Fail(QStringLiteral("a frame of another size"));
        }
        if (!WritePending(delayMs_)) {
            return false;
        }
    }

    // The rectangle that changed since the previous frame; the first frame is stored whole.
    QRect changed;
    if (frames_ == 0) {
        changed = frame.rect();
    } else {
        int left = width, right = -1, top = height, bottom = -1;
        for (int y = 0; y < height; ++y) {
            const auto* now = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
            const auto* before = reinterpret_cast<const QRgb*>(previous_.constScanLine(y));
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
        // A frame like the one before is a single transparent pixel.
        changed = right < 0 ? QRect(0, 0, 1, 1) : QRect(QPoint(left, top), QPoint(right, bottom));
    }

    pendingRect_ = changed;
    pendingTransparent_ = frames_ > 0;
    pendingIndices_.resize(static_cast<std::size_t>(changed.width()) * changed.height());
    std::uint8_t* out = pendingIndices_.data();
    QRgb lastColour = 0;
    std::uint8_t lastIndex = 0;
    bool haveLast = false;
    for (int y = changed.top(); y <= changed.bottom(); ++y) {
        const auto* now = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
        const auto* before =
            frames_ > 0 ? reinterpret_cast<const QRgb*>(previous_.constScanLine(y)) : nullptr;
        for (int x = changed.left(); x <= changed.right(); ++x) {
            const QRgb colour = now[x];
            if (before && before[x] == colour) {
                *out++ = transparent_;
                continue;
            }
            if (!haveLast || colour != lastColour) {
                lastColour = colour;
                lastIndex = IndexOf(colour);
                haveLast = true;
            }
            *out++ = lastIndex;
        }
    }
    pendingFrame_ = true;
    previous_ = frame;
    ++frames_;
    return true;
}

bool GifAnimation::WritePending(int delayMs) {
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = static_cast<int>(RoundHalfEven(delayMs / 10.0)); // hundredths of a second
    control.TransparentColor = pendingTransparent_ ? transparent_ : NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const auto length = static_cast<int>(EGifGCBToExtension(&control, extension));
    if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, length, extension) == GIF_ERROR ||
        EGifPutImageDesc(gif_, pendingRect_.x(), pendingRect_.y(), pendingRect_.width(),
                         pendingRect_.height(), false, nullptr) == GIF_ERROR) {
        return Fail(FileError(*file_));
    }
    GifPixelType* row = pendingIndices_.data();
    for (int y = 0; y < pendingRect_.height(); ++y, row += pendingRect_.width()) {
        if (EGifPutLine(gif_, row, pendingRect_.width()) == GIF_ERROR) {
            return Fail(FileError(*file_));
        }
    }
    pendingFrame_ = false;
    return true;
}

bool GifAnimation::Finish() {
    if (!file_ || !error_.isEmpty()) {
        return false;
    }
    if (frames_ == 0) {
        return Fail(QStringLiteral("no frame to write"));
    }
    if (pendingFrame_ && !WritePending(lastDelayMs_)) {
        return false;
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
