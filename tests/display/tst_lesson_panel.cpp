// The lesson panel's words and picture: the count rows (moves only for the sorts that move),
// what a screen reader is told, and the lit line painted where the listing puts it.

#include "display/graph_colours.h"
#include "display/lesson_panel.h"
#include "display/twips.h"
#include "display/zoom.h"
#include "layout/window_table.h"
#include "sorting/sort_table.h"

#include <QComboBox>
#include <QtTest>

using namespace sortsteps;

namespace {

// The rows of the picture that hold a colour.
std::vector<int> RowsWith(const QImage& image, const QColor& colour) {
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == colour) {
                rows.push_back(y);
                break;
            }
        }
    }
    return rows;
}

std::optional<Values> NoValues(const std::string&, std::string&) {
    return std::nullopt;
}

} // namespace

class TestLessonPanel : public QObject {
    Q_OBJECT

private slots:
    // The lit line's band lies where its line stands, lower for a later line, and takes the
    // palette's colour; with no line lit there is none.
    void litLineIsPainted() {
        LessonPanel panel(nullptr, NoValues);
        const QSize size(440, 773);
        const QColor yellow = PaletteFor(PaletteId::Default).yellow;
        panel.Show(LessonView{"Insertion Sort", ListingOf("insertion"), 0, {}, {}});
        QVERIFY(RowsWith(panel.Picture(size), yellow).empty());
        QVERIFY(panel.LineBand(0, size).isEmpty());
        QVERIFY(panel.LineBand(12, size).isEmpty()); // insertion has 11 lines
        const auto litRows = [&](int line) {
            panel.Show(LessonView{"Insertion Sort", ListingOf("insertion"), line, {}, {}});
            return RowsWith(panel.Picture(size), yellow);
        };
        const std::vector<int> second = litRows(2);
        const std::vector<int> ninth = litRows(9);
        QVERIFY(!second.empty());
        const QRectF band = panel.LineBand(9, size);
        QCOMPARE(ninth.front(), qCeil(band.top() - 0.5));
        QCOMPARE(ninth.back(), qCeil(band.bottom() - 0.5) - 1);
        QVERIFY(ninth.front() > second.back());
        panel.SetPalette(PaletteFor(PaletteId::ColourBlind));
        QCOMPARE(RowsWith(panel.Picture(size), PaletteFor(PaletteId::ColourBlind).yellow), ninth);
    }

    // Every sort's listing, wrapped at the panel's width, finds room at every zoom fit may
    // choose, and its text is never smaller than the window's step text at that zoom.
    void everyListingFitsAtEveryZoom_data() {
        QTest::addColumn<QString>("sort");
        for (const SortEntry& sort : SortTable()) {
            QTest::newRow(std::string(sort.name).c_str()) << QString::fromUtf8(sort.name.data());
        }
    }
    void everyListingFitsAtEveryZoom() {
        QFETCH(QString, sort);
        LessonPanel panel(nullptr, NoValues);
        const Listing listing = ListingOf(sort.toStdString());
        QVERIFY(!listing.empty());
        panel.Show(LessonView{sort, listing, 1, {}, {}});
        for (int percent = Zoom::kSmallest; percent <= Zoom::kLargest; percent += Zoom::kFitStep) {
            const double t = ZoomedTwipsPerPixel(15.0, percent);
            const QSize size(TwipsToPixels(LessonPlace::kWidth, t),
                             TwipsToPixels(LessonPlace::kHeight, t));
            QVERIFY2(panel.ListingRowsUsed(size) <= LessonPanel::ListingRowsAvailable(),
                     qPrintable(
                         QString("%1 rows at %2 %").arg(panel.ListingRowsUsed(size)).arg(percent)));
            QVERIFY(!panel.LineBand(int(listing.size()), size).isEmpty());
        }
    }

    // The shape box's arrow grows with the panel: at twice the size it covers about four times
    // the pixels, where the style's own arrow would keep one size.
    void shapeArrowGrowsWithTheZoom() {
        LessonPanel panel(nullptr, NoValues);
        const auto arrowPixels = [&](int percent) {
            const double t = ZoomedTwipsPerPixel(15.0, percent);
            panel.resize(TwipsToPixels(LessonPlace::kWidth, t),
                         TwipsToPixels(LessonPlace::kHeight, t));
            QComboBox* box = panel.ShapeBox();
            const QImage image = box->grab().toImage();
            const QColor ink = box->palette().color(QPalette::Active, QPalette::ButtonText);
            // The right fifth of the box, where the arrow stands and no caption reaches.
            int count = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = image.width() * 4 / 5; x < image.width(); ++x) {
                    count += image.pixelColor(x, y) == ink;
                }
            }
            return count;
        };
        const int actual = arrowPixels(100);
        const int doubled = arrowPixels(200);
        QVERIFY(actual > 0);
        QVERIFY2(doubled > 3 * actual, qPrintable(QString("%1 and %2").arg(actual).arg(doubled)));
    }

    // The text's pixel size beside the step text's at the same zoom.
    void textIsAsLargeAsTheStepText_data() {
        QTest::addColumn<int>("percent");
        for (int percent : {50, 70, 75, 85, 100, 130, 260, 300}) {
            QTest::newRow(QByteArray::number(percent)) << percent;
        }
    }
    void textIsAsLargeAsTheStepText() {
        QFETCH(int, percent);
        const double stepTextPixels =
            look::FontPoints(look::kStepTextFont) * percent / 100.0 * 96.0 / 72.0;
        const double t = ZoomedTwipsPerPixel(15.0, percent);
        QVERIFY(LessonPanel::TextPixels(t) >= stepTextPixels);
        QVERIFY(LessonPanel::TextPixels(t) < stepTextPixels + 1);
    }

    // Every line of every listing has its row on the panel: a listing whose wrapped lines ran
    // past the rows the panel has would lose its last lines, and their steps would light none.
    void everyLineHasItsRow() {
        LessonPanel panel(nullptr,
                          [](const std::string&, std::string&) { return std::optional<Values>(); });
        const QSize size(440, 588);
        const QColor yellow = PaletteFor(PaletteId::Default).yellow;
        for (const SortEntry& sort : SortTable()) {
            const Listing listing = ListingOf(sort.name);
            QVERIFY(!listing.empty());
            panel.Show(LessonView{"", listing, static_cast<int>(listing.size()), {}, {}});
            QVERIFY2(!RowsWith(panel.Picture(size), yellow).empty(), sort.name.data());
        }
    }
};

QTEST_MAIN(TestLessonPanel)
#include "tst_lesson_panel.moc"
