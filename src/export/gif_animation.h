#pragma once

#include "export/lzw_codes.h"

#include <QImage>
#include <QRect>
#include <QSaveFile>
#include <QString>

#include <cstdint>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

struct GifFileType;

namespace sortsteps {

// Why the last write to file failed, in words: the device's own message, or the system's when
// the device has none (a full disk shows only when the data is flushed).
QString FileError(const QFileDevice& file);

// An animated GIF written frame by frame, so that even the longest run never sits in memory.
// The file appears only when Finish succeeds: until then it is written beside its final name,
// and an animation that is abandoned or fails leaves nothing behind.
//
// The colour table is global: first the colours that must come out exactly (the window's own
// colours), then those of the first frame's other colours (the shades of anti-aliased text) that
// the table would show worst without them; any other colour takes the nearest entry. The table
// is written in the order later frames are likely to need it, so that most frames use only its
// first entries and store narrower codes. Every frame after the first stores only the rectangle
// that changed, each pixel inside it that did not change either transparent or in its own
// colour, whichever compresses better (see LzwCodes). Frames are encoded on a few threads.
class GifAnimation {
public:
    // delayMs: how long each frame stays before the next; lastDelayMs: how long the last one
    // stays before the animation loops.
    GifAnimation(std::vector<QRgb> exactColours, int delayMs, int lastDelayMs = 3000);
    ~GifAnimation();
    GifAnimation(const GifAnimation&) = delete;
    GifAnimation& operator=(const GifAnimation&) = delete;

    // Starts the file; false (see Error) when it cannot be written.
    bool Open(const QString& path);
    // Every frame has the size of the first.
    bool AddFrame(const QImage& frame);
    // Writes the last frame and makes the file appear under its name.
    bool Finish();

    // What went wrong, naming the file.
    const QString& Error() const { return error_; }
    // Bytes written so far.
    qint64 Bytes() const { return file_ ? file_->pos() : 0; }

private:
    // One frame as it is written: the rectangle stored, whether unchanged pixels in it are
    // transparent, the LZW code size and the codes.
    struct Encoded {
        QRect rect;
        bool transparent = false;
        int codeBits = 8;
        std::vector<std::uint8_t> codes;
        std::vector<QRgb> colours; // a table of its own; empty: the global one
    };
    // Frames being encoded at once, beyond the one that waits to learn its delay.
    static constexpr std::size_t kFramesInFlight = 8;
    // The first frames, held before anything is written: what they change tells which
    // colours the table should give its first entries.
    static constexpr std::size_t kOpeningFrames = 8;

    bool Fail(const QString& what);
    // Writes the file's head and the first frame, with the palette ordered by the frames that
    // follow it in opening_, and queues those.
    bool Start();
    void BuildPalette(const QImage& first);
    void OrderPalette();
    // Starts encoding a frame after the first.
    bool Queue(const QImage& frame);
    // Reads only the palette, so that frames are encoded on several threads.
    Encoded EncodeFrame(const QImage& frame, const QImage* previous) const;
    bool WriteFrame(const Encoded& frame, int delayMs);

    std::vector<QRgb> exact_;
    int delayMs_;
    int lastDelayMs_;
    QString path_;
    QString error_;
    std::unique_ptr<QSaveFile> file_;
    GifFileType* gif_ = nullptr;
    int frames_ = 0;

    std::vector<QRgb> palette_;
    std::vector<int> picks_;                         // for each entry, when the palette picked it
    std::unordered_map<QRgb, std::uint8_t> indices_; // the entries by colour
    std::uint8_t transparent_ = 0;

    std::vector<QImage> opening_;
    QImage previous_; // the last frame queued, as 32-bit pixels
    mutable std::mutex codersMutex_;
    mutable std::vector<std::unique_ptr<LzwCodes>> coders_; // free for the next encoding
    // Last, so that it goes first: the encodings under way read the members above.
    std::deque<std::future<Encoded>> encoding_;
};

} // namespace sortsteps
