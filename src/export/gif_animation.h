#pragma once

#include <QImage>
#include <QRect>
#include <QSaveFile>
#include <QString>

#include <cstdint>
#include <memory>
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
// the table would show worst without them; any other colour takes the nearest entry. Every frame
// after the first stores only the rectangle that changed, with the pixels inside it that did not
// change left transparent.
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
    bool Fail(const QString& what);
    void BuildPalette(const QImage& first);
    std::uint8_t IndexOf(QRgb colour);
    bool WritePending(int delayMs);

    std::vector<QRgb> exact_;
    int delayMs_;
    int lastDelayMs_;
    QString path_;
    QString error_;
    std::unique_ptr<QSaveFile> file_;
    GifFileType* gif_ = nullptr;
    int frames_ = 0;

    std::vector<QRgb> palette_;
    std::unordered_map<QRgb, std::uint8_t> indices_;
    std::uint8_t transparent_ = 0;

    QImage previous_; // the last frame added, as 32-bit pixels
    // The last frame added waits to be written: its delay depends on whether another follows.
    bool pendingFrame_ = false;
    QRect pendingRect_; // the part of it that is stored
    bool pendingTransparent_ = false;
    std::vector<std::uint8_t> pendingIndices_;
};

} // namespace sortsteps
