// Predict mode in the window: a student who answers every question by keys alone with the
// marks of the run foretold on copies scores every question, one who always answers wrong
// scores none; clicks on the bars choose them; the foretold run is the live one.

#include "lesson/predict.h"
#include "sorting/sort_table.h"
#include "window_fixture.h"

#include <QMouseEvent>

using namespace testing;

namespace {

// A student at the keyboard: on each wait, the bars of the waiting question chosen by the
// cursor keys and Enter (or, answering wrong, one bar the step does not mark), then N.
struct KeyStudent {
    frm_SortMain* w = nullptr;
    const std::vector<Question>* questions = nullptr;
    bool right = true;
    int waits = 0;
    int questionsSeen = 0;

    void Press(Qt::Key key) { QTest::keyClick(w, key); }
    void MoveTo(int element) {
        const PredictRoom& room = w->Predict();
        for (int k = 0; k < kMostElements && room.Student().Cursor() != element; ++k) {
            Press(room.Student().Cursor() < element ? Qt::Key_Right : Qt::Key_Left);
        }
    }
    void operator()(int) {
        // A run far longer than any here would mean a wait that never ends.
        if (++waits > 5000) {
            w->close();
            return;
        }
        // The last answer's words stand in the panel with the step it asked about, and only there.
        const auto& last = w->Predict().Student().LastJudgement();
        if (last) {
            const bool shown = w->Lesson().Panel()->View().predictLines.contains(
                QString::fromStdString(JudgementText(*last)));
            QCOMPARE(shown, last->step == w->Browser().Target());
        }
        const auto& pending = w->Predict().Student().Pending();
        if (pending) {
            ++questionsSeen;
            const auto q = std::find_if(questions->begin(), questions->end(),
                                        [&](const Question& x) { return x.step == pending->step; });
            QVERIFY(q != questions->end());
            std::vector<int> marks = q->answer;
            if (!right) {
                int other = 1;
                while (std::find(q->answer.begin(), q->answer.end(), other) != q->answer.end()) {
                    ++other;
                }
                marks = {other};
            }
            for (const int e : marks) {
                MoveTo(e);
                Press(Qt::Key_Return);
            }
            QCOMPARE(w->Predict().Student().Choice(), marks);
        }
        Press(Qt::Key_N);
    }
};

StartOptions ValuesStart(const Values& values) {
    StartOptions start;
    start.array.values = values;
    return start;
}

const Values kEight{0, 5000, 1200, 3100, 800, 6000, 2500, 4200, 300};

} // namespace

class TestPredictWindow : public QObject, public FakeSorts {
    Q_OBJECT
private slots:
    void keysAloneAnswerEveryQuestion_data() {
        QTest::addColumn<QString>("sort");
        QTest::addColumn<bool>("right");
        for (const char* sort : {"bubble", "selection", "insertion", "merge", "quick", "heap"}) {
            QTest::addRow("%s, right", sort) << sort << true;
        }
        QTest::addRow("quick, wrong") << "quick" << false;
        QTest::addRow("insertion, wrong") << "insertion" << false;
    }
    void keysAloneAnswerEveryQuestion() {
        QFETCH(QString, sort);
        QFETCH(bool, right);
        frm_SortMain w(Services(&SortTable()));
        w.Load(ValuesStart(kEight));
        QTest::keyClick(&w, Qt::Key_Q);
        QVERIFY(w.Predict().On());
        QVERIFY(w.Lesson().Shown());

        const SortEntry& entry = SortTable()[SortIndex(sort.toStdString())];
        const std::vector<Question> questions = QuestionsOf(
            ForetoldRun(entry, w.State().ValueArray, SharedRandom()), w.State().NumElements);
        QVERIFY(!questions.empty());
        KeyStudent student{&w, &questions, right};
        SetSleep([&](int ms) { student(ms); });
        w.StartSort(SortIndex(sort.toStdString()));

        QVERIFY(!w.IsClosing());
        QCOMPARE(student.questionsSeen, static_cast<int>(questions.size()));
        const Prediction& scored = w.Predict().Student();
        QCOMPARE(scored.Asked(), static_cast<int>(questions.size()));
        QCOMPARE(scored.Right(), right ? scored.Asked() : 0);
        QVERIFY(std::is_sorted(w.State().ValueArray.begin() + 1, w.State().ValueArray.end()));

        // The panel's score row and closing line.
        const LessonView& view = w.Lesson().Panel()->View();
        QCOMPARE(view.counts.back().name, QStringLiteral("Predicted"));
        QCOMPARE(view.counts.back().soFar,
                 QString::fromStdString(ScoreText(scored.Right(), scored.Asked())));
        QCOMPARE(view.predictLines,
                 QStringList{QString::fromStdString(
                     FinalScoreText(std::string(entry.title), scored.Right(), scored.Asked()))});
    }

    // A click on a bar, in the graph or the marker strip under it, chooses it; a second click
    // lets it go. Left and Right move the choice, not the run.
    void clicksAndCursorChooseBars() {
        frm_SortMain w(Services(&SortTable()));
        w.Load(ValuesStart(kEight));
        w.Predict().SetOn(true);
        std::vector<int> chosen;
        std::size_t target = 0;
        const auto clickBar = [&](QWidget* area, int e) {
            const LineShape& bar = *w.Graph().shp_bar[e];
            const double x = bar.X1() * area->width() / w.Ui().Picture1->WidthTwips();
            QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(int(x), area->height() / 2));
        };
        int waits = 0, answeredBlank = 0;
        SetSleep([&](int) {
            // On to the first question after the first step, those before it answered blank.
            if (++waits > 100 || w.Browser().Target() == 0 || !w.Predict().QuestionWaits()) {
                answeredBlank += w.Predict().QuestionWaits() ? 1 : 0;
                QTest::keyClick(&w, waits > 100 ? Qt::Key_F : Qt::Key_N);
                return;
            }
            target = w.Browser().Target();
            clickBar(w.Ui().Picture1, 3);
            clickBar(w.Ui().Picture1, 7);
            clickBar(w.Ui().Picture1, 3);
            clickBar(w.Ui().Picture2, 6);
            QTest::keyClick(&w, Qt::Key_Right);
            QTest::keyClick(&w, Qt::Key_Space);
            QTest::keyClick(&w, Qt::Key_Left);
            chosen = w.Predict().Student().Choice();
            QCOMPARE(w.Graph().ShownStudentMarks()->chosen, chosen);
            QCOMPARE(w.Graph().ShownStudentMarks()->cursor, 6);
            QCOMPARE(w.Browser().Target(), target);
            QTest::keyClick(&w, Qt::Key_F);
        });
        w.StartSort(SortIndex("bubble"));
        QVERIFY(target > 0);
        // 6 by its click in the marker strip; 7 let go by Space after Right.
        QCOMPARE(chosen, (std::vector<int>{6}));
        // A blank answer is wrong; Finish stops asking, and the question it left unanswered
        // counts for nothing.
        QCOMPARE(w.Predict().Student().Asked(), answeredBlank);
        QCOMPARE(w.Predict().Student().Right(), 0);
        QVERIFY(!w.Predict().Student().Pending());
    }

    // Without predict mode the choice keys are Back and Next as always, and the graph carries
    // no marks of the student's.
    void offLeavesTheKeysAlone() {
        frm_SortMain w(Services(&SortTable()));
        w.Load(ValuesStart(kEight));
        std::vector<std::size_t> targets;
        SleepScript sleeps;
        sleeps.actions = {[&] { QTest::keyClick(&w, Qt::Key_Right); },
                          [&] {
                              QTest::keyClick(&w, Qt::Key_Left);
                              targets.push_back(w.Browser().Target());
                              QVERIFY(!w.Graph().ShownStudentMarks());
                              QTest::keyClick(&w, Qt::Key_F);
                          },
                          nullptr};
        SetSleep([&](int ms) { sleeps(ms); });
        w.StartSort(SortIndex("bubble"));
        QCOMPARE(targets, (std::vector<std::size_t>{0}));
        QVERIFY(!w.Lesson().Shown());
    }

    // The run foretold from copies of the array and generator as a run starts is the run the
    // window then shows, step for step.
    void foretoldRunIsTheLiveRun_data() {
        QTest::addColumn<int>("sort");
        QTest::addColumn<bool>("typed");
        for (std::size_t s = 0; s < SortTable().size(); ++s) {
            const std::string name(SortTable()[s].name);
            QTest::addRow("%s, 10 random", name.c_str()) << int(s) << false;
            QTest::addRow("%s, typed", name.c_str()) << int(s) << true;
        }
    }
    void foretoldRunIsTheLiveRun() {
        QFETCH(int, sort);
        QFETCH(bool, typed);
        frm_SortMain w(Services(&SortTable()));
        StartOptions start = typed ? ValuesStart(kEight) : StartOptions{};
        if (!typed) {
            start.array.count = 10;
        }
        w.Load(start);
        const StepHistory foretold =
            ForetoldRun(SortTable()[std::size_t(sort)], w.State().ValueArray, SharedRandom());
        SleepScript sleeps;
        sleeps.actions = {[&] { QTest::keyClick(&w, Qt::Key_F); }, nullptr};
        SetSleep([&](int ms) { sleeps(ms); });
        w.StartSort(std::size_t(sort));
        const auto live = w.Browser().EndedRun();
        QVERIFY(live != nullptr);
        QCOMPARE(live->Size(), foretold.Size());
        for (std::size_t k = 0; k < foretold.Size(); ++k) {
            const RecordedStep a = live->At(k), b = foretold.At(k);
            QVERIFY2(a.values == b.values && a.marks == b.marks && a.lines == b.lines &&
                         a.line == b.line,
                     qPrintable(QString("step %1").arg(k)));
        }
    }
};

QTEST_MAIN(TestPredictWindow)
#include "tst_predict_window.moc"
