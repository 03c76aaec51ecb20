// The lesson panel's words and picture: the count rows (moves only for the sorts that move),
// what a screen reader is told, and the lit line painted where the listing puts it.

#include "display/graph_colours.h"
#include "display/lesson_panel.h"
#include "sorting/sort_table.h"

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

} // namespace

class TestLessonPanel : public QObject {
    Q_OBJECT

private slots:
    void countRows() {
        const RunCounts soFar{SortCounts{3, 1, 0}, 4};
        const RunCounts total{SortCounts{45, 10, 0}, 90};
        std::vector<CountRow> rows = CountRows(LessonView{"Bubble Sort", {}, 3, soFar, total});
        QCOMPARE(rows.size(), std::size_t(3)); // an exchange sort moves nothing
        QCOMPARE(rows[0].name + rows[0].soFar + "/" + rows[0].total, QString("Steps4/90"));
        QCOMPARE(rows[1].name + rows[1].soFar + "/" + rows[1].total, QString("Comparisons3/45"));
        QCOMPARE(rows[2].name + rows[2].soFar + "/" + rows[2].total, QString("Exchanges1/10"));

        rows = CountRows(
            LessonView{"Merge Sort", {}, 5, std::nullopt, RunCounts{SortCounts{4, 0, 8}, 6}});
        QCOMPARE(rows.size(), std::size_t(4));
        QCOMPARE(rows[3].name + rows[3].soFar + "/" + rows[3].total, QString("Moves-/8"));
        QVERIFY(CountRows(LessonView{}).empty());
    }

    void speech() {
        const Listing listing = ListingOf("quick");
        QCOMPARE(LessonLineSpeech(LessonView{"Quick Sort", listing, 9, {}, {}}),
                 QString("Line 9: swap elements i and j."));
        QCOMPARE(LessonLineSpeech(LessonView{"Quick Sort", listing, 0, {}, {}}), QString());
        QCOMPARE(LessonLineSpeech(LessonView{"Quick Sort", listing, 14, {}, {}}), QString());
        QCOMPARE(LessonSpeech(LessonView{}), QString("Lesson panel: no sort has run yet."));
    }

    // The lit line's band lies where its line stands, lower for a later line, and takes the
    // palette's colour; with no line lit there is none.
    void litLineIsPainted() {
        LessonPanel panel(nullptr,
                          [](const std::string&, std::string&) { return std::optional<Values>(); });
        const QSize size(440, 588);
        const QColor yellow = PaletteFor(PaletteId::Default).yellow;
        panel.Show(LessonView{"Insertion Sort", ListingOf("insertion"), 0, {}, {}});
        QVERIFY(RowsWith(panel.Picture(size), yellow).empty());
        panel.Show(LessonView{"Insertion Sort", ListingOf("insertion"), 2, {}, {}});
        const std::vector<int> second = RowsWith(panel.Picture(size), yellow);
        panel.Show(LessonView{"Insertion Sort", ListingOf("insertion"), 9, {}, {}});
        const std::vector<int> ninth = RowsWith(panel.Picture(size), yellow);
        QVERIFY(!second.empty());
        QCOMPARE(ninth.size(), second.size());            // one row of the listing each
        QCOMPARE(ninth.front() - second.front(), 7 * 18); // 270 twips a row, 15 to a pixel
        panel.SetPalette(PaletteFor(PaletteId::ColourBlind));
        QCOMPARE(RowsWith(panel.Picture(size), PaletteFor(PaletteId::ColourBlind).yellow), ninth);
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
