// The words a screen reader is given of a step, a step shown again, the end of a run, a count
// and a bar, on plain data.

#include "lesson/speech.h"

#include <QtTest>

using namespace sortsteps;

namespace {

// Ten elements valued 100 times their index.
Values Tens() {
    Values v(11);
    for (int i = 0; i <= 10; ++i) {
        v[static_cast<std::size_t>(i)] = Value(100 * i);
    }
    return v;
}

RecordedStep Step(GraphMarks marks, LegendRows legend, StepLines lines = {"Pass 1", "", ""}) {
    return RecordedStep{Tens(), marks, legend, lines};
}

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

Q_DECLARE_METATYPE(RecordedStep)

class TestSpeech : public QObject {
    Q_OBJECT

private slots:
    void stepSpeech_data() {
        QTest::addColumn<RecordedStep>("step");
        QTest::addColumn<QString>("speech");
        const LegendRows bubble{"Current Element", std::nullopt, "to be compared with",
                                std::nullopt};
        QTest::newRow("two marked bars, by legend role and value")
            << RecordedStep{Tens(),
                            {1, -1, 10, -1, 9, -1},
                            bubble,
                            {"Pass 1", "Comparing Elements 10 and 9", ""}}
            << "Pass 1. Comparing Elements 10 and 9. Current Element, element 10, 1000. To be "
               "compared with, element 9, 900.";
        QTest::newRow("a mark beyond the count is not said")
            << Step({-1, -1, 3, -1, 12, -1}, bubble) << "Pass 1. Current Element, element 3, 300.";
        QTest::newRow("a role without a legend text is not said")
            << Step({-1, -1, 3, 4, 5, -1}, {"Current Element", "", std::nullopt, std::nullopt})
            << "Pass 1. Current Element, element 3, 300.";
        QTest::newRow("a section: its ranges")
            << Step({-1, -1, -1, -1, -1, -1, std::nullopt, std::nullopt, 2, 5, 9},
                    {"Merged Elements", "Left part, sorted", "Right part, sorted", std::nullopt})
            << "Pass 1. Left part, sorted, elements 2 to 5. Right part, sorted, elements 6 to 9.";
        QTest::newRow("a gapped chain of more than three: its number")
            << Step({-1, -1, -1, -1, -1, -1, 2, 2}, {"Element to be inserted", "Unsorted elements",
                                                     "Sorted elements", std::nullopt})
            << "Pass 1. Element to be inserted, element 2, 200. Unsorted elements, 4 elements.";
        QTest::newRow("no marks, lines already closed")
            << Step({}, bubble, {"Done.", "", "Sorted?"}) << "Done. Sorted?";
    }
    void stepSpeech() {
        QFETCH(RecordedStep, step);
        QFETCH(QString, speech);
        QCOMPARE(QString::fromStdString(StepSpeech(step, 10)), speech);
    }

    void otherWords() {
        QCOMPARE(Q(RevisitSpeech(2, 4, "Pass 1.")), QString("Step 3 of 4. Pass 1."));
        QCOMPARE(Q(RunEndSpeech("Bubble Sort", 45)), QString("Bubble Sort, 45 steps, sorted."));
        QCOMPARE(Q(RunEndSpeech("Merge Sort", 1)), QString("Merge Sort, 1 step, sorted."));
        QCOMPARE(Q(CountSpeech(50)), QString("50 elements"));
        QCOMPARE(Q(BarSpeech(3, 10, 4800, {})), QString("Element 3 of 10, 4800"));
        QCOMPARE(Q(BarSpeech(3, 10, 4800, "Pivot Element")),
                 QString("Element 3 of 10, 4800, Pivot Element"));
        const RecordedStep step = Step(
            {-1, -1, 3, -1, 5, -1}, {"Pivot Element", std::nullopt, "Element too small", "Rest"});
        QCOMPARE(Q(RoleOfBar(step, 3)), QString("Pivot Element"));
        QCOMPARE(Q(RoleOfBar(step, 5)), QString("Element too small"));
        QCOMPARE(Q(RoleOfBar(step, 7)), QString("Rest"));
    }

    void sentences_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("closed by a full stop") << "Bubble Sort"
                                               << "Bubble Sort.";
        QTest::newRow("punctuation kept, spaces trimmed") << "  Sorted?  "
                                                          << "Sorted?";
        QTest::newRow("blank stays empty") << " \t"
                                           << "";
    }
    void sentences() {
        QFETCH(QString, text);
        QFETCH(QString, sentence);
        QCOMPARE(Q(Sentence(text.toStdString())), sentence);
    }
};

QTEST_GUILESS_MAIN(TestSpeech)
#include "tst_speech.moc"
