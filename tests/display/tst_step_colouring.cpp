/*
 * Checks how a set of marks decides the colour of each bar. ModeOf picks plain, gapped or section
 * colouring from the marks that are given, and ColourOf colours one bar at a time. The helpers
 * build the marks for each mode, and Colours joins the results for bars 1 to 10 into a string of
 * letters, so that a row of the table shows the whole picture at once.
 */
#include "display/step_colouring.h"

#include <QtTest>

using namespace sortsteps;

// Lets a GraphMarks be a column of the test table; it has to stand outside any namespace and
// before the first use.
Q_DECLARE_METATYPE(GraphMarks)

namespace {

// The colours of bars 1..count as letters: R yellow=Y G B and H for hidden.
QString Colours(const GraphMarks& marks, int count) {
    QString letters;
    for (int i = 1; i <= count; ++i) {
        switch (ColourOf(i, marks)) {
        case BarColour::Red:
            letters += 'R';
            break;
        case BarColour::Yellow:
            letters += 'Y';
            break;
        case BarColour::Green:
            letters += 'G';
            break;
        case BarColour::Blue:
            letters += 'B';
            break;
        case BarColour::Hidden:
            letters += 'H';
            break;
        }
    }
    return letters;
}

// -1 stands for a mark that names no bar.
GraphMarks Plain(int red, int yellow, int green, int hide) {
    GraphMarks m;
    m.IRed = red;
    m.IYellow = yellow;
    m.IGreen = green;
    m.iHide = hide;
    return m;
}

// Sets the plain marks too, so that a row can show that red and green have no effect in this mode.
GraphMarks Gapped(int start, int step, int hide, int red = -1, int green = -1) {
    GraphMarks m = Plain(red, -1, green, hide);
    m.IStart = start;
    m.IStep = step;
    return m;
}

// A middle of nullopt leaves the section undivided. The plain and gapped marks are filled in on
// purpose, to show that ILeft overrides both.
GraphMarks Section(int left, std::optional<int> middle, int right) {
    GraphMarks m = Plain(1, 2, 3, 4); // ignored in section mode
    m.ILeft = left;
    m.IMiddle = middle;
    m.IRight = right;
    m.IStart = 2; // ignored too
    m.IStep = 3;
    return m;
}

} // namespace

class TestStepColouring : public QObject {
    Q_OBJECT
private slots:
    void modeFollowsTheGivenParameters() {
        QCOMPARE(ModeOf(Plain(1, 2, 3, 4)), ColouringMode::Plain);
        QCOMPARE(ModeOf(Gapped(6, 4, -1)), ColouringMode::Gapped);
        QCOMPARE(ModeOf(Section(3, 5, 8)), ColouringMode::Section);
        GraphMarks middleOnly; // IMiddle without ILeft selects nothing
        middleOnly.IMiddle = 3;
        QCOMPARE(ModeOf(middleOnly), ColouringMode::Plain);
    }

    void coloursOfTheBars_data() {
        QTest::addColumn<GraphMarks>("marks");
        QTest::addColumn<QString>("colours");
        QTest::newRow("plain: each mark its colour") << Plain(2, 4, 6, 8) << "BRBYBGBHBB";
        // Rows where two marks name bar 3 fix which one wins: red or yellow over green, red or
        // green over hidden.
        QTest::newRow("plain: red before green") << Plain(3, -1, 3, -1) << "BBRBBBBBBB";
        QTest::newRow("plain: red before hidden") << Plain(3, -1, -1, 3) << "BBRBBBBBBB";
        QTest::newRow("plain: yellow before green") << Plain(-1, 3, 3, -1) << "BBYBBBBBBB";
        QTest::newRow("plain: green before hidden") << Plain(-1, -1, 3, 3) << "BBGBBBBBBB";
        QTest::newRow("plain: green 0 names no bar") << Plain(5, -1, 0, -1) << "BBBBRBBBBB";
        QTest::newRow("plain: nothing marked") << Plain(-1, -1, -1, -1) << "BBBBBBBBBB";
        // The chain is every fourth bar through 6. Its members before the start are green, the
        // start red, those after it yellow, and bars outside the chain blue.
        QTest::newRow("gapped: chain 2, 6, 10") << Gapped(6, 4, -1) << "BGBBBRBBBY";
        QTest::newRow("gapped: markers colour nothing") << Gapped(6, 4, -1, 1, 3) << "BGBBBRBBBY";
        QTest::newRow("gapped: hidden start") << Gapped(6, 4, 6) << "BGBBBHBBBY";
        // Bar 5 is not in the chain of 6, so hiding it has no effect; in the row above, bar 6 is,
        // and hidden wins over red.
        QTest::newRow("gapped: hide outside the chain stays blue")
            << Gapped(6, 4, 5) << "BGBBBRBBBY";
        QTest::newRow("gapped: step 1 is the whole array") << Gapped(4, 1, -1) << "GGGRYYYYYY";
        // Yellow runs from left to middle, both included, and green from middle + 1 to right: bars
        // 3 to 5, then 6 to 8.
        QTest::newRow("section: two halves") << Section(3, 5, 8) << "BBYYYGGGBB";
        QTest::newRow("section: merged") << Section(3, std::nullopt, 8) << "BBRRRRRRBB";
        QTest::newRow("section: middle = right gives no green") << Section(3, 8, 8) << "BBYYYYYYBB";
        QTest::newRow("section: whole array") << Section(1, 5, 10) << "YYYYYGGGGG";
    }
    void coloursOfTheBars() {
        QFETCH(GraphMarks, marks);
        QFETCH(QString, colours);
        QCOMPARE(Colours(marks, 10), colours);
    }
};

QTEST_APPLESS_MAIN(TestStepColouring)
#include "tst_step_colouring.moc"
