// The GIF encoder keeps every frame: decoded, each pixel of a colour the table holds is that
// colour exactly and any other is its nearest entry, whichever way the encoder chose to store
// the frame (transparency, code size, a table of its own, clear codes in long frames).

#include "export/gif_animation.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <random>

using namespace sortsteps;

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 160;

const std::vector<QRgb> kExact = {qRgb(0, 192, 192),   qRgb(128, 255, 255), qRgb(0, 0, 255),
                                  qRgb(255, 0, 0),     qRgb(0, 255, 0),     qRgb(255, 255, 0),
                                  qRgb(255, 255, 255), qRgb(0, 0, 0)};

int Distance(QRgb a, QRgb b) {
    const int r = qRed(a) - qRed(b), g = qGreen(a) - qGreen(b), bl = qBlue(a) - qBlue(b);
    return r * r + g * g + bl * bl;
}

// What the file says of each image: whether it has a table of its own and its LZW code size.
struct ImageBlock {
    bool localTable;
    int codeSize;
};

// The global table and the image blocks of a GIF, read from its bytes.
bool ReadBlocks(const QByteArray& d, std::vector<QRgb>& table, std::vector<ImageBlock>& images) {
    const auto at = [&](qsizetype i) { return static_cast<unsigned char>(d.at(i)); };
    qsizetype p = 13;
    if (d.size() < p || !(at(10) & 0x80)) {
        return false;
    }
    const int entries = 2 << (at(10) & 7);
    for (int i = 0; i < entries; ++i, p += 3) {
        table.push_back(qRgb(at(p), at(p + 1), at(p + 2)));
    }
    const auto skipBlocks = [&] {
        while (p < d.size() && at(p) != 0) {
            p += at(p) + 1;
        }
        ++p;
    };
    while (p < d.size()) {
        const int kind = at(p++);
        if (kind == 0x21) {
            ++p;
            skipBlocks();
        } else if (kind == 0x2c) {
            const int flags = at(p + 8);
            p += 9;
            if (flags & 0x80) {
                p += 3 * (2 << (flags & 7));
            }
            images.push_back({(flags & 0x80) != 0, at(p++)});
            skipBlocks();
        } else {
            return kind == 0x3b;
        }
    }
    return false;
}

// A frame like the window's: backgrounds and bars in exact colours, a line of anti-aliased text
// (shades the table may lack), a strip of many colours, and what step k changes.
QImage Frame(int k, int frames) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(kExact[0]);
    QPainter p(&image);
    p.fillRect(0, 0, kWidth, 100, QColor(kExact[1]));
    for (int bar = 0; bar < 20; ++bar) {
        const int h = 10 + (bar * 37 + k * 11 * (bar % 3)) % 85;
        const QRgb colour = bar == k % 20 ? kExact[3] : bar == (k + 5) % 20 ? kExact[4] : kExact[2];
        p.fillRect(4 + bar * 12, 100 - h, 8, h, QColor(colour));
    }
    // A moving line, as the split lines move.
    p.fillRect(4 + (k * 7) % 230, 0, 1, 100, QColor(kExact[6]));
    // Three hundred colours, a few pixels each: more than the table holds.
    for (int i = 0; i < 300; ++i) {
        p.fillRect((i % 100) * 2 + 20, 140 + (i / 100) * 2, 2, 2,
                   QColor(i % 256, (i * 7) % 256, 128 + (i % 2) * 64));
    }
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(Qt::black);
    p.drawText(QRect(4, 104, 232, 30), Qt::AlignLeft,
               QStringLiteral("Step %1: compare %2 with %3").arg(k).arg(k * 3).arg(k * 5 + 1));
    p.end();
    if (k == frames - 2) {
        // Noise over a block: more codes than one table holds, so the codes clear on the way.
        std::mt19937 noise(7);
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 120; ++x) {
                image.setPixel(x, y, kExact[noise() % kExact.size()]);
            }
        }
    }
    if (k >= 9 && k % 4 == 1) {
        // A checker of two colours from the strip, which the table holds late (few pixels
        // show them at first): few colours high in the table.
        for (int y = 10; y < 90; ++y) {
            for (int x = 130; x < 230; ++x) {
                image.setPixel(x, y,
                               ((x + y) / 3) % 2 ? image.pixel(20, 140) : image.pixel(22, 140));
            }
        }
    }
    return image;
}

} // namespace

class TestGifAnimation : public QObject {
    Q_OBJECT
private slots:
    void framesDecodeExactly_data() {
        QTest::addColumn<int>("frames");
        QTest::addColumn<bool>("repeat"); // every frame twice: a frame that changes nothing
        QTest::newRow("one frame") << 1 << false;
        QTest::newRow("three frames, each twice") << 3 << true;
        QTest::newRow("the first eight, written at the end") << 8 << false;
        QTest::newRow("thirty frames") << 30 << false;
    }
    void framesDecodeExactly() {
        QFETCH(int, frames);
        QFETCH(bool, repeat);
        std::vector<QImage> added;
        for (int k = 0; k < frames; ++k) {
            for (int copy = 0; copy < (repeat ? 2 : 1); ++copy) {
                added.push_back(Frame(k, frames));
            }
        }
        QTemporaryDir dir;
        const QString path = dir.filePath("frames.gif");
        GifAnimation gif(kExact, 120, 900);
        QVERIFY(gif.Open(path));
        for (const QImage& frame : added) {
            QVERIFY(gif.AddFrame(frame));
        }
        QVERIFY2(gif.Finish(), qPrintable(gif.Error()));

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        std::vector<QRgb> table;
        std::vector<ImageBlock> images;
        QVERIFY(ReadBlocks(file.readAll(), table, images));
        QCOMPARE(images.size(), added.size());
        for (const QRgb exact : kExact) {
            QVERIFY(std::find(table.begin(), table.end(), exact) != table.end());
        }

        QImageReader reader(path);
        for (std::size_t k = 0; k < added.size(); ++k) {
            const QImage decoded = reader.read().convertToFormat(QImage::Format_RGB32);
            QVERIFY2(!decoded.isNull(), qPrintable(QString("frame %1 missing").arg(k)));
            QCOMPARE(reader.nextImageDelay(), k + 1 == added.size() ? 900 : 120);
            int wrong = 0;
            for (int y = 0; y < kHeight; ++y) {
                for (int x = 0; x < kWidth; ++x) {
                    const QRgb want = added[k].pixel(x, y) | 0xff000000u;
                    const QRgb got = decoded.pixel(x, y) | 0xff000000u;
                    int nearest = std::numeric_limits<int>::max();
                    for (const QRgb entry : table) {
                        nearest = std::min(nearest, Distance(want, entry));
                    }
                    // The table's own colours exactly, others as near as the table allows.
                    wrong += Distance(want, got) != nearest ? 1 : 0;
                }
            }
            QVERIFY2(wrong == 0, qPrintable(QString("frame %1: %2 pixels off").arg(k).arg(wrong)));
        }
        QVERIFY(reader.read().isNull());

        if (frames == 30) {
            // The ways of storing a frame this test means to reach were all taken.
            QVERIFY(std::any_of(images.begin(), images.end(),
                                [](const ImageBlock& b) { return b.localTable; }));
            QVERIFY(std::any_of(images.begin() + 1, images.end(),
                                [](const ImageBlock& b) { return b.codeSize < 8; }));
            QCOMPARE(images.front().codeSize, 8);
        }
    }

    void frameOfAnotherSizeFails() {
        QTemporaryDir dir;
        const QString path = dir.filePath("sizes.gif");
        GifAnimation gif(kExact, 100);
        QVERIFY(gif.Open(path));
        QVERIFY(gif.AddFrame(Frame(0, 2)));
        QVERIFY(!gif.AddFrame(QImage(10, 10, QImage::Format_RGB32)));
        QVERIFY(gif.Error().contains(path));
        QVERIFY(!gif.Finish());
        QVERIFY(!QFile::exists(path));
    }
};

QTEST_MAIN(TestGifAnimation)
#include "tst_gif_animation.moc"
