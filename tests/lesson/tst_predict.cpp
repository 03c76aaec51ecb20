// Predict mode's questions, judgements, words and score, on hand-made steps and on recorded
// runs of every sort.

#include "lesson/predict.h"

#include "sorting/array_limits.h"
#include "sorting/shapes.h"

#include <QtTest>

#include <algorithm>
#include <set>

using namespace sortsteps;

namespace {

// The eleven slots stand for elements 1 to 10, with slot 0 unused, and -1 means that a colour
// marks nothing. The values are zero throughout, so two of these steps can differ only in their
// marks, and the expected questions have to follow from the marks alone.
RecordedStep Marked(int red, int yellow = -1, int green = -1) {
    RecordedStep step;
    step.values = Values(11, 0);
    step.marks.IRed = red;
    step.marks.IYellow = yellow;
    step.marks.IGreen = green;
    return step;
}

// A merge's step: the section's bounds, the middle one left out with 0.
RecordedStep Section(int left, int middle, int right) {
    // Starting with the three colours off leaves the section's bounds as the sole marks, so a
    // question about such a step can only be about the section.
    RecordedStep step = Marked(-1);
    step.marks.ILeft = left;
    step.marks.IMiddle = middle > 0 ? std::optional<int>(middle) : std::nullopt;
    step.marks.IRight = right;
    return step;
}

// A Shell Sort step: the chain through start, the green marker under slot.
RecordedStep Chain(int start, int gap, int slot) {
    // With red and yellow off, the green slot is the one coloured bar. The chain itself is given
    // by its start and gap: start 6 with gap 4 runs through 2, 6 and 10 in an array of ten.
    RecordedStep step = Marked(-1, -1, slot);
    step.marks.IStart = start;
    step.marks.IStep = gap;
    return step;
}

using Elements = std::vector<int>;

// Collects the bars that a step colours or uses as section bounds, worked out from the marks apart
// from the code under test, so that everySortsRuns can check the questions against it. The set
// drops a bar that is marked twice and keeps ascending order, which std::includes relies on.
// Marked(6, 6, 2) gives {2, 6}. The start and gap of a chain are left out on purpose of this
// count: they add no bars here.
std::set<int> MarkedBars(const RecordedStep& step, int count) {
    std::set<int> bars;
    const GraphMarks& m = step.marks;
    for (const int e : {m.IRed, m.IYellow, m.IGreen, m.ILeft.value_or(-1), m.IMiddle.value_or(-1),
                        m.IRight.value_or(-1)}) {
        // An unset mark arrives as -1 and falls out here, together with slot 0 and numbers beyond
        // the array.
        if (e >= 1 && e <= count) {
            bars.insert(e);
        }
    }
    return bars;
}

// count values of the given shape from the default generator, element 0 unused.
Values ArrayOf(Shape shape, int count) {
    // One slot more than count, because elements are numbered from 1. Slot 0 is set back to zero
    // after the fill, so whatever the fill leaves there does not reach the sort.
    Values values(static_cast<std::size_t>(count) + 1, 0);
    RandomSource random;
    FillShape(values, shape, kGraphHeight, random);
    values[0] = 0;
    return values;
}

} // namespace

// Test columns hold their values through Qt's metatype system. The macro specialises a Qt
// template, so it has to stand at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(RecordedStep)
Q_DECLARE_METATYPE(Elements)

class TestPredict : public QObject {
    Q_OBJECT

private slots:
    // Each row gives two steps in a row and the question expected between them. A bar that keeps
    // its colour or its bound is given away in the question, and a bar that is new or changes its
    // role belongs to the answer. If no bar is left for the answer, nothing is asked.
    void questionBetweenTwoSteps_data() {
        QTest::addColumn<RecordedStep>("before");
        QTest::addColumn<RecordedStep>("next");
        QTest::addColumn<bool>("asks");
        QTest::addColumn<Elements>("given");
        QTest::addColumn<Elements>("answer");
        QTest::addColumn<QString>("text");
        // Element 2 is marked in both steps but turns from green to red, so it belongs to the
        // answer along with the new element 3.
        QTest::newRow("neighbours move on")
            << Marked(1, -1, 2) << Marked(2, -1, 3) << true << Elements{} << Elements{2, 3}
            << "Which 2 elements will be marked next?";
        QTest::newRow("pivot stays")
            << Marked(10) << Marked(10, 2, 5) << true << Elements{10} << Elements{2, 5}
            << "Which 2 elements will be marked with element 10?";
        QTest::newRow("pivot goes back") << Marked(10, 2, 5) << Marked(5) << true << Elements{}
                                         << Elements{5} << "Which element will be marked next?";
        // The marks are the same in both steps, as when the values of two marked bars are
        // exchanged, so there is nothing to predict.
        QTest::newRow("exchange of the marked")
            << Marked(10, 2, 5) << Marked(10, 2, 5) << false << Elements{} << Elements{} << "";
        QTest::newRow("end of a pass")
            << Marked(3, -1, 4) << Marked(-1) << false << Elements{} << Elements{} << "";
        // With ten elements, 0 and 11 name no bar, and green stays on element 4, so nothing
        // remains to ask for.
        QTest::newRow("outside the array")
            << Marked(-1, -1, 4) << Marked(0, 11, 4) << false << Elements{} << Elements{} << "";
        QTest::newRow("colours change, bars stay")
            << Marked(3, -1, 4) << Marked(4, -1, 3) << true << Elements{} << Elements{3, 4}
            << "Which 2 elements will be marked next?";
        // Element 2 ends the section before and becomes its middle after, a new role, so it is
        // asked for. Element 1 stays the left bound and is told.
        QTest::newRow("a merge's section grows")
            << Section(1, 0, 2) << Section(1, 2, 3) << true << Elements{1} << Elements{2, 3}
            << "Which 2 elements will end the sections, with element 1?";
        // The middle bound goes away and the outer two stay. Bars that lose their mark are not
        // asked for.
        QTest::newRow("a merge's bounds stay")
            << Section(1, 2, 3) << Section(1, 0, 3) << false << Elements{} << Elements{} << "";
        // The chain moves to start 6, but the question asks just for the bar under the green
        // marker, element 2, and not for the chain's other elements.
        QTest::newRow("a gapped step's marker")
            << Chain(5, 4, 5) << Chain(6, 4, 2) << true << Elements{} << Elements{2}
            << "Which element will a marker stand under next?";
        // Element 6 stays red and also turns yellow. Keeping one of its colours is enough for it
        // to be told rather than asked.
        QTest::newRow("a kept bar in two colours")
            << Marked(6) << Marked(6, 6, 2) << true << Elements{6} << Elements{2}
            << "Which element will be marked with element 6?";
    }
    void questionBetweenTwoSteps() {
        QFETCH(RecordedStep, before);
        QFETCH(RecordedStep, next);
        QFETCH(bool, asks);
        // The 7 is the step's number, which has to come back unchanged in the question, and the 10
        // is the element count that bounds valid bars.
        const auto question = QuestionBefore(before, next, 7, 10);
        QCOMPARE(question.has_value(), asks);
        // QCOMPARE leaves the function when it fails, so the optional holds a question whenever
        // this branch is entered. Rows that ask nothing leave their last three columns unread.
        if (asks) {
            QFETCH(Elements, given);
            QFETCH(Elements, answer);
            QFETCH(QString, text);
            QCOMPARE(question->step, std::size_t(7));
            QCOMPARE(question->given, given);
            QCOMPARE(question->answer, answer);
            QCOMPARE(QString::fromStdString(QuestionText(*question)), text);
        }
    }

    // The rows are different choices for one fixed question, built in judging(): element 10 is
    // told, and 2 and 5 are the answer. A told bar appears among the verdicts only when it was
    // chosen, which is why the exact choice gives two letters and not three.
    void judging_data() {
        QTest::addColumn<Elements>("chosen");
        QTest::addColumn<bool>("right");
        QTest::addColumn<QString>("verdicts"); // R, W, M for each bar, ascending
        QTest::addColumn<QString>("text");
        // Chosen in the order 5, 2, to show that the order of choosing does not matter to the
        // verdicts or the words.
        QTest::newRow("exact") << Elements{5, 2} << true << "RR"
                               << "Right, elements 2 and 5.";
        QTest::newRow("one missed") << Elements{2} << false << "RM"
                                    << "Not quite, the step marks elements 2 and 5.";
        QTest::newRow("one wrong") << Elements{2, 3, 5} << false << "RWR"
                                   << "Not quite, the step marks elements 2 and 5.";
        QTest::newRow("nothing") << Elements{} << false << "MM"
                                 << "Not quite, the step marks elements 2 and 5.";
        // Element 10 is told in the question and marked by the step: marking it is no mistake.
        QTest::newRow("the told bar too") << Elements{2, 5, 10} << true << "RRR"
                                          << "Right, elements 2 and 5.";
        // The told bar counts as right by itself, yet 2 and 5 are missed, so the judgement as a
        // whole is not right.
        QTest::newRow("the told bar alone") << Elements{10} << false << "MMR"
                                            << "Not quite, the step marks elements 2 and 5.";
    }
    void judging() {
        QFETCH(Elements, chosen);
        QFETCH(bool, right);
        QFETCH(QString, verdicts);
        QFETCH(QString, text);
        // The question's fourth member is left out and takes its default, for which the words
        // speak of what the step marks. The other values of it are covered by wordsOfWhatIsAsked.
        const Judgement judgement = Judge(Question{4, {10}, {2, 5}}, chosen);
        QCOMPARE(judgement.step, std::size_t(4));
        QCOMPARE(judgement.right, right);
        QString letters;
        int last = 0;
        for (const JudgedBar& bar : judgement.bars) {
            // Starting from 0 and demanding a strict rise checks three things at once: the bars
            // come in ascending order, none comes twice, and none is numbered below 1. The letters
            // can then be compared by position.
            QVERIFY(bar.element > last);
            last = bar.element;
            letters += bar.verdict == Verdict::Right   ? 'R'
                       : bar.verdict == Verdict::Wrong ? 'W'
                                                       : 'M';
        }
        QCOMPARE(letters, verdicts);
        QCOMPARE(QString::fromStdString(JudgementText(judgement)), text);
    }

    void words() {
        QCOMPARE(QString::fromStdString(AnswerText({7})), QString("element 7"));
        QCOMPARE(QString::fromStdString(AnswerText({2, 5, 9})), QString("elements 2, 5 and 9"));
        // The word step follows the total and not the number right, hence "1 of 1 step" here and
        // "0 of 3 steps" in the spoken form, which leaves out the sort's name and ends in a full
        // stop.
        QCOMPARE(QString::fromStdString(FinalScoreText("Quick Sort", 23, 30)),
                 QString("Quick Sort: 23 of 30 steps predicted"));
        QCOMPARE(QString::fromStdString(FinalScoreText("Merge Sort", 1, 1)),
                 QString("Merge Sort: 1 of 1 step predicted"));
        QCOMPARE(QString::fromStdString(FinalScoreSpeech(0, 3)),
                 QString("0 of 3 steps predicted."));
    }

    // Where a step colours more bars than it asks for (a merge's sections, a gapped chain),
    // the words say what is asked and what was right.
    void wordsOfWhatIsAsked_data() {
        // The enum travels as an int, which a test column takes without a metatype declaration,
        // and is cast back when the question is built.
        QTest::addColumn<int>("asking");
        QTest::addColumn<Elements>("given");
        QTest::addColumn<Elements>("answer");
        QTest::addColumn<Elements>("chosen");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("judgement");
        QTest::newRow("a section end") << int(Asking::SectionEnds) << Elements{} << Elements{4}
                                       << Elements{3} << "Which element will end a section next?"
                                       << "Not quite, the sections end at element 4.";
        QTest::newRow("section ends with a kept one")
            << int(Asking::SectionEnds) << Elements{1} << Elements{2, 3} << Elements{2, 3}
            << "Which 2 elements will end the sections, with element 1?"
            << "Right, elements 2 and 3.";
        QTest::newRow("a marker") << int(Asking::Markers) << Elements{} << Elements{3}
                                  << Elements{5} << "Which element will a marker stand under next?"
                                  << "Not quite, the marker stands under element 3.";
        // An empty choice is still judged. The verb follows the number of bars in the answer, so
        // one marker stands and two stand.
        QTest::newRow("two markers")
            << int(Asking::Markers) << Elements{} << Elements{2, 7} << Elements{}
            << "Which 2 elements will markers stand under next?"
            << "Not quite, the markers stand under elements 2 and 7.";
    }
    void wordsOfWhatIsAsked() {
        QFETCH(int, asking);
        QFETCH(Elements, given);
        QFETCH(Elements, answer);
        QFETCH(Elements, chosen);
        QFETCH(QString, question);
        QFETCH(QString, judgement);
        const Question asked{3, given, answer, Asking(asking)};
        QCOMPARE(QString::fromStdString(QuestionText(asked)), question);
        QCOMPARE(QString::fromStdString(JudgementText(Judge(asked, chosen))), judgement);
    }

    // On every sort's real runs: each question asks exactly for the bars its step marks anew,
    // every step that marks a bar anew asks, and scripted students score all or nothing.
    void everySortsRuns_data() {
        QTest::addColumn<QString>("sort");
        QTest::addColumn<int>("shape");
        QTest::addColumn<int>("count");
        // Each sort gets four runs, and the row's name joins the sort, the shape's number and the
        // count, so a failure tells which run to repeat. The name's length is passed along with
        // its data, so no closing null is relied on.
        for (const SortRow& row : kSortRows) {
            for (const auto& [shape, count] :
                 {std::pair{Shape::Random, 10}, std::pair{Shape::Random, 50},
                  std::pair{Shape::Descending, 20}, std::pair{Shape::FewDistinct, 30}}) {
                const QByteArray name = QByteArray(row.name.data(), int(row.name.size())) + " " +
                                        QByteArray::number(int(shape)) + " " +
                                        QByteArray::number(count);
                QTest::newRow(name.constData())
                    << QString::fromUtf8(row.name.data(), int(row.name.size())) << int(shape)
                    << count;
            }
        }
    }
    void everySortsRuns() {
        QFETCH(QString, sort);
        QFETCH(int, shape);
        QFETCH(int, count);
        const SortEntry* entry = FindSort(sort.toStdString());
        QVERIFY(entry != nullptr);
        const StepHistory steps =
            ForetoldRun(*entry, ArrayOf(Shape(shape), count), RandomSource(5489));
        // A question lies between two steps, so a run of one step could ask nothing and the loops
        // below would check nothing.
        QVERIFY(steps.Size() > 1);
        const std::vector<Question> questions = QuestionsOf(steps, count);
        QVERIFY(!questions.empty());

        // q points at the next question not yet met while k goes through the steps. This works
        // only if the questions are in ascending order of step. One that is out of order or
        // doubled would hold q back, and the comparison after the loop would fail.
        std::size_t q = 0;
        for (std::size_t k = 1; k < steps.Size(); ++k) {
            const RecordedStep before = steps.At(k - 1), next = steps.At(k);
            const std::set<int> was = MarkedBars(before, count), now = MarkedBars(next, count);
            const bool asked = q < questions.size() && questions[q].step == k;
            // A step whose marked bars are new, or the same in new colours, must ask.
            if (!std::includes(was.begin(), was.end(), now.begin(), now.end())) {
                QVERIFY2(asked, qPrintable(QString("step %1 asks nothing").arg(k)));
            }
            if (!asked) {
                continue;
            }
            const Question& question = questions[q++];
            // Told and asked bars together have to make up exactly the marked bars, so a question
            // neither forgets a bar nor invents one. The loop after it checks that a told bar was
            // already marked on the step before.
            std::set<int> all(question.given.begin(), question.given.end());
            all.insert(question.answer.begin(), question.answer.end());
            QCOMPARE(all, now);
            for (const int e : question.given) {
                QVERIFY(was.count(e) == 1);
            }
        }
        QCOMPARE(q, questions.size());

        // A student who marks what the step will mark anew scores every question, and so does
        // one who marks every bar the step will mark, the told ones too; one who marks only a
        // bar the step does not mark anew scores none.
        Prediction knows, marksAll, guesses;
        // Start is given the address of the history, so steps has to outlive the three
        // predictions.
        knows.Start(&steps, count);
        marksAll.Start(&steps, count);
        guesses.Start(&steps, count);
        for (std::size_t k = 1; k < steps.Size(); ++k) {
            if (const auto& question = knows.AskBefore(k)) {
                for (const int e : question->answer) {
                    knows.Toggle(e);
                }
            }
            if (marksAll.AskBefore(k)) {
                for (const int e : MarkedBars(steps.At(k), count)) {
                    marksAll.Toggle(e);
                }
            }
            if (const auto& question = guesses.AskBefore(k)) {
                // Finds the lowest number that is not in the answer: 1 for {2, 5}, 3 for {1, 2}.
                // It may be a told bar, which is no mistake in itself, but the answer's bars are
                // then still missed, so the question is lost either way.
                int wrong = 1;
                while (std::count(question->answer.begin(), question->answer.end(), wrong) > 0) {
                    ++wrong;
                }
                guesses.Toggle(wrong);
            }
            // Answer closes the question and counts it, so it is called once for each student and
            // step. The next comparison needs knows to have answered first, and it checks the
            // judgement's step because a judgement alone does not show that it belongs to step k.
            QCOMPARE(knows.Answer().has_value(), guesses.Answer().has_value());
            QCOMPARE(marksAll.Answer().has_value(),
                     knows.LastJudgement().has_value() && knows.LastJudgement()->step == k);
        }
        QCOMPARE(knows.Asked(), int(questions.size()));
        QCOMPARE(knows.Right(), int(questions.size()));
        QCOMPARE(marksAll.Asked(), int(questions.size()));
        QCOMPARE(marksAll.Right(), int(questions.size()));
        QCOMPARE(guesses.Asked(), int(questions.size()));
        QCOMPARE(guesses.Right(), 0);
    }

    // Follows one prediction through its order of calls: Start, AskBefore, choosing, Answer. The
    // history has two steps, and the question before step 1 tells element 10 and asks for 2 and 5.
    void choosingByKeysAndMouse() {
        StepHistory steps;
        const LegendRows legend;
        const StepLines lines;
        RecordedStep first = Marked(10), second = Marked(10, 2, 5);
        steps.Record(first.values, first.marks, legend, lines);
        steps.Record(second.values, second.marks, legend, lines);
        Prediction prediction;
        prediction.Toggle(3); // nothing is asked before a run
        QVERIFY(prediction.Choice().empty());
        prediction.Start(&steps, 10);
        // The steps are numbered 0 and 1, so 2 is refused. With no question open, Answer then
        // returns nothing and counts nothing.
        QVERIFY(!prediction.AskBefore(2)); // past the run's end
        QVERIFY(!prediction.Answer());
        QVERIFY(prediction.AskBefore(1));
        QCOMPARE(prediction.Cursor(), 10); // on the bar the step on screen marks
        // The cursor already stands on the last bar and stops there instead of leaving the array.
        // Going back 8 from 10 then puts it on element 2, which is chosen by key.
        prediction.MoveCursor(5);
        QCOMPARE(prediction.Cursor(), 10);
        prediction.MoveCursor(-8);
        prediction.ToggleAtCursor();
        // 0 and 11 lie outside the ten bars and are ignored. Toggling 7 twice takes it back out,
        // so 2 and 5 remain.
        prediction.Toggle(0);
        prediction.Toggle(11);
        prediction.Toggle(7);
        prediction.Toggle(7);
        prediction.Toggle(5);
        QCOMPARE(prediction.Choice(), (Elements{2, 5}));
        QVERIFY(prediction.Chosen(5) && !prediction.Chosen(7));
        const auto judgement = prediction.Answer();
        QVERIFY(judgement && judgement->right);
        // Answering closes the question, but the judgement stays available through LastJudgement.
        QVERIFY(!prediction.Pending());
        QVERIFY(prediction.LastJudgement());
        QCOMPARE(prediction.Right(), 1);
        QCOMPARE(prediction.Asked(), 1);
        QVERIFY(!prediction.Answer()); // answered once only
        QCOMPARE(prediction.Asked(), 1);
    }
};

// This main creates no application object, as nothing tested here needs an event loop. The class
// with Q_OBJECT stands in a .cpp file, so its moc output is included after it.
QTEST_APPLESS_MAIN(TestPredict)
#include "tst_predict.moc"
