// The colour-blind palette reads well: its legend texts stand out 4.5 : 1 from the window's
// background, its bars 3 : 1 from the graph's and its markers 3 : 1 from their strip (the
// contrast ratio of WCAG 2, from the colours' relative luminance).

#include "layout/palette_table.h"
#include "layout/window_table.h"

#include <QtTest>

#include <cmath>

using namespace sortsteps;
using namespace sortsteps::look;

namespace {

double Linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const Rgb& c) {
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

double Contrast(const Rgb& a, const Rgb& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The marker strip takes the buttons' face colour.
constexpr Rgb kMarkerStripFace = kButtonFace;

} // namespace

Q_DECLARE_METATYPE(sortsteps::look::Rgb)

class TestPaletteContrast : public QObject {
    Q_OBJECT

private slots:
    void colourBlindPalette_data() {
        QTest::addColumn<Rgb>("colour");
        QTest::addColumn<Rgb>("background");
        QTest::addColumn<double>("least");
        const PaletteColours& p = kColourBlindColours;
        QTest::newRow("neutral bar") << p.neutral << kGraphBackground << 3.0;
        QTest::newRow("red bar") << p.red << kGraphBackground << 3.0;
        QTest::newRow("yellow bar") << p.yellow << kGraphBackground << 3.0;
        QTest::newRow("green bar") << p.green << kGraphBackground << 3.0;
        QTest::newRow("blue bar") << p.blue << kGraphBackground << 3.0;
        QTest::newRow("red marker") << p.redMarker << kMarkerStripFace << 3.0;
        QTest::newRow("yellow marker") << p.yellowMarker << kMarkerStripFace << 3.0;
        QTest::newRow("green marker") << p.greenMarker << kMarkerStripFace << 3.0;
        QTest::newRow("red text") << p.redText << kWindowBackground << 4.5;
        QTest::newRow("yellow text") << p.yellowText << kWindowBackground << 4.5;
        QTest::newRow("green text") << p.greenText << kWindowBackground << 4.5;
        QTest::newRow("blue text") << p.blueText << kWindowBackground << 4.5;
    }
    void colourBlindPalette() {
        QFETCH(Rgb, colour);
        QFETCH(Rgb, background);
        QFETCH(double, least);
        const double ratio = Contrast(colour, background);
        qInfo("%s: %.2f : 1", QTest::currentDataTag(), ratio);
        QVERIFY2(ratio >= least, qPrintable(QString("%1 : 1").arg(ratio, 0, 'f', 2)));
    }

    // The formula itself, at its known points: black on white 21 : 1, a colour on itself 1 : 1.
    void contrastOfKnownPairs() {
        QCOMPARE(qRound(Contrast({0, 0, 0}, {255, 255, 255}) * 100), 2100);
        QCOMPARE(Contrast({0, 192, 192}, {0, 192, 192}), 1.0);
        QCOMPARE(qRound(Contrast({118, 118, 118}, {255, 255, 255}) * 100), 454);
    }
};

QTEST_GUILESS_MAIN(TestPaletteContrast)
#include "tst_palette_contrast.moc"
