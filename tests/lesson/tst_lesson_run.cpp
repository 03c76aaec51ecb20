// The lesson engine on recorded runs of real sorts: Next through the history then a new step,
// Back, Finish at the window's rate or at once, Pause, auto-play, what the graph shows, what is
// told, and the lesson panel's content.

#include "lesson/lesson_run.h"
#include "lesson/predict.h"
#include "lesson/speech.h"
#include "lesson/speech_pace.h"
#include "sorting/listings.h"
#include "sorting/random_source.h"
#include "sorting/sort_table.h"

#include <QtTest>

#include <map>

using namespace sortsteps;

namespace {

// A run of the named sort on count values falling from count * 10, recorded.
struct Run {
    const SortEntry* sort;
    StepHistory steps;
    std::shared_ptr<const CountedRun> counts;
    int count;

    Run(std::string_view name, int n) : sort(FindSort(name)), count(n) {
        Values values(static_cast<std::size_t>(n) + 1, 0);
        for (int i = 1; i <= n; ++i) {
            values[static_cast<std::size_t>(i)] = Value((n - i + 1) * 10);
        }
        RandomSource random(5489);
        counts = std::make_shared<CountedRun>(*sort, values, random);
        HistoryRecorder recorder(steps);
        sort->procedure(values, recorder, random);
    }

    QString Speech(std::size_t k) const {
        return QString::fromStdString(StepSpeech(steps.At(k), count));
    }
};

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

class TestLessonRun : public QObject {
    Q_OBJECT

    std::int64_t now = 0;
    std::unique_ptr<LessonRun> run;

    void StartOn(const Run& r) {
        run->Start(std::string(r.sort->title), &r.steps, r.count, ListingOf(r.sort->name),
                   r.counts);
    }

private slots:
    void init() {
        now = 0;
        run = std::make_unique<LessonRun>([this] { return now; });
    }

    // Moves as letters: n Next, b Back, f Finish, p Pause, h the steps hidden or shown again.
    void moves_data() {
        QTest::addColumn<QString>("moves");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("live");
        QTest::addColumn<int>("drawn");
        QTest::newRow("a sort starts on its first step")
            << "" << int(RunMode::StepMode) << 0 << 0 << 0;
        QTest::newRow("Next shows new steps") << "nn" << int(RunMode::StepMode) << 2 << 2 << 2;
        QTest::newRow("Back at the first step stays")
            << "bb" << int(RunMode::StepMode) << 0 << 0 << 0;
        QTest::newRow("Next goes through the history before a new step")
            << "nnbbn" << int(RunMode::StepMode) << 1 << 2 << 1;
        QTest::newRow("hidden steps leave the graph standing")
            << "nhnn" << int(RunMode::StepMode) << 3 << 3 << 1;
        QTest::newRow("shown again, the graph waits for the next move")
            << "nhnhb" << int(RunMode::StepMode) << 1 << 2 << 1;
        QTest::newRow("Finish from an earlier step goes on from the live one")
            << "nnbf" << int(RunMode::RunToEnd) << 2 << 2 << 2;
        QTest::newRow("Pause stops a run to the end on its step")
            << "nfp" << int(RunMode::StepMode) << 1 << 1 << 1;
        QTest::newRow("Pause outside a run to the end does nothing")
            << "np" << int(RunMode::StepMode) << 1 << 1 << 1;
        QTest::newRow("Next and Back in a run to the end do nothing")
            << "nfnb" << int(RunMode::RunToEnd) << 1 << 1 << 1;
        QTest::newRow("with the steps hidden Finish ends the run at once")
            << "nhf" << int(RunMode::Idle) << 0 << 0 << int(kDrawnArray);
    }
    void moves() {
        QFETCH(QString, moves);
        const Run r("bubble", 10);
        StartOn(r);
        for (const QChar c : moves) {
            switch (c.toLatin1()) {
            case 'n':
                run->Next();
                break;
            case 'b':
                run->Back();
                break;
            case 'f':
                run->Finish();
                break;
            case 'p':
                run->Pause();
                break;
            case 'h':
                run->ToggleSteps();
                break;
            }
        }
        QTEST(int(run->Mode()), "mode");
        QTEST(int(run->Shown()), "shown");
        QTEST(int(run->Live()), "live");
        QTEST(int(run->Drawn()), "drawn");
    }

    void nextPastTheLastStepEndsTheRun() {
        const Run r("merge", 10);
        StartOn(r);
        for (std::size_t k = 1; k < r.steps.Size(); ++k) {
            run->Next();
        }
        QCOMPARE(run->Mode(), RunMode::StepMode);
        QCOMPARE(run->Shown(), r.steps.Size() - 1);
        run->Next();
        QCOMPARE(run->Mode(), RunMode::Idle);
        QVERIFY(!run->Running());
        QVERIFY(run->JustEnded());
        QCOMPARE(Q(run->TakeSpeech()),
                 QString("Merge Sort, %1 steps, sorted.").arg(r.steps.Size()));
        QCOMPARE(Q(run->Title()), QString());
    }

    // Finish draws at the window's rate, so a run of more steps takes longer; a frame that
    // comes before the next step is due changes nothing.
    void finishDrawsAtTheWindowsRate() {
        const Run r("simple", 100);
        QCOMPARE(r.steps.Size(), std::size_t(9900));
        StartOn(r);
        run->Finish();
        QVERIFY(run->WantsFrames());
        now = 0;
        QVERIFY(!run->Frame());
        now = 1000;
        QVERIFY(run->Frame());
        QCOMPARE(run->Live(), std::size_t(kFinishStepsPerSecond));
        QCOMPARE(run->Shown(), run->Live());
        QCOMPARE(run->Drawn(), long(kFinishStepsPerSecond));
        QVERIFY(!run->Frame());
        QCOMPARE(Q(run->TakeSpeech()), QString("Simple Sort. ") + r.Speech(0));
        now = 1000 * 9898 / kFinishStepsPerSecond;
        QVERIFY(run->Frame());
        QCOMPARE(run->Mode(), RunMode::RunToEnd);
        now += 1000;
        QVERIFY(run->Frame());
        QCOMPARE(run->Mode(), RunMode::Idle);
        QCOMPARE(Q(run->TakeSpeech()), QString("Simple Sort, 9900 steps, sorted."));
    }

    // Auto-play steps at its speed from the moment it is switched on; Next stops it; its
    // speeds stay within the table.
    void autoPlaySteps() {
        const Run r("quick", 10);
        StartOn(r);
        run->ToggleAutoPlay();
        QVERIFY(run->AutoPlayOn());
        QCOMPARE(Q(run->Title()), QString("Quick Sort (auto-play, 2 steps/s)"));
        now = 499;
        QVERIFY(!run->Frame());
        now = 500;
        QVERIFY(run->Frame());
        QCOMPARE(run->Live(), std::size_t(1));
        for (int k = 0; k < 10; ++k) {
            run->ChangeSpeed(+1);
        }
        QCOMPARE(run->StepsPerSecond(), kAutoPlaySpeeds.back());
        now = 550;
        QVERIFY(run->Frame());
        QCOMPARE(run->Live(), std::size_t(2));
        run->Next();
        QVERIFY(!run->AutoPlayOn());
        QCOMPARE(run->Live(), std::size_t(3));
        now = 10000;
        QVERIFY(!run->Frame());
        // Not while idle.
        init();
        run->ToggleAutoPlay();
        QVERIFY(!run->AutoPlayOn());
    }

    // Auto-play's steps keep pace with the voice: one goes once the voice should be done with
    // the one before, and it is the newest step, drawn at most 2 s before; Next's step goes at
    // once.
    void autoPlayKeepsPaceWithTheVoice() {
        const Run r("bubble", 20);
        StartOn(r);
        run->TakeSpeech();
        now = 10'000;
        run->ToggleAutoPlay();
        std::map<std::size_t, std::int64_t> drawnAt{{0, 0}};
        std::int64_t freeAt = 0;
        int said = 0;
        for (; now < 40'000; now += 20) {
            run->Frame();
            drawnAt.emplace(run->Shown(), now);
            const std::string text = run->TakeSpeech();
            if (text.empty()) {
                continue;
            }
            ++said;
            QVERIFY2(now >= freeAt, qPrintable(Q(text)));
            freeAt = now + 250 + SpeakingMilliseconds(text);
            const std::size_t k = run->Shown();
            const std::string before = k > 0 ? r.steps.At(k - 1).lines[0] : std::string();
            QCOMPARE(Q(text), Q(StepSpeech(r.steps.At(k), r.count, before)));
            QVERIFY(now - drawnAt[k] < 2000);
        }
        QVERIFY2(said >= 30'000 / 4000, qPrintable(QString::number(said)));
        run->Next();
        QVERIFY(!run->TakeSpeech().empty());
    }

    // P during auto-play stops it on the step on screen and says where; the step that waited
    // for the voice is not said after it, and no step comes by itself any more.
    void pauseStopsAutoPlayAndSaysWhere() {
        const Run r("bubble", 10);
        StartOn(r);
        run->TakeSpeech();
        run->ToggleAutoPlay();
        for (now = 0; now <= 1000; now += 20) {
            run->Frame();
        }
        QCOMPARE(run->Shown(), std::size_t(2));
        run->TakeSpeech();
        run->Pause();
        QVERIFY(!run->AutoPlayOn());
        QCOMPARE(int(run->Mode()), int(RunMode::StepMode));
        QCOMPARE(Q(run->TakeSpeech()), QString("Paused at step 3 of %1.").arg(r.steps.Size()));
        for (; now <= 10'000; now += 20) {
            QVERIFY(!run->Frame());
        }
        QCOMPARE(Q(run->TakeSpeech()), QString());
        QCOMPARE(run->Shown(), std::size_t(2));
        // Without auto-play, P in step mode says nothing.
        run->Pause();
        QCOMPARE(Q(run->TakeSpeech()), QString());
    }

    // What is told: the title with the first step, each new step, "Step k of m" going back,
    // nothing in a run to the end but its end, and the count.
    void whatIsTold() {
        const Run r("insertion", 10);
        StartOn(r);
        QCOMPARE(Q(run->TakeSpeech()), QString("Insertion Sort. ") + r.Speech(0));
        QCOMPARE(Q(run->TakeSpeech()), QString());
        run->Next();
        QCOMPARE(Q(run->TakeSpeech()), r.Speech(1));
        run->Back();
        QCOMPARE(Q(run->TakeSpeech()), "Step 1 of 2. " + r.Speech(0));
        run->Next();
        QCOMPARE(Q(run->TakeSpeech()), "Step 2 of 2. " + r.Speech(1));
        run->Back();
        run->TakeSpeech();
        run->Finish();
        QCOMPARE(Q(run->TakeSpeech()), QString());
        now = 100000;
        run->Frame();
        QCOMPARE(Q(run->TakeSpeech()),
                 QString("Insertion Sort, %1 steps, sorted.").arg(r.steps.Size()));
        run->CountApplied(60);
        QCOMPARE(Q(run->TakeSpeech()), QString("60 elements"));
    }

    // The end of a pass shows no text: it says which pass ended and what is in place, live
    // and when shown again.
    void anEndOfPassSaysWhatIsInPlace() {
        const Run r("bubble", 10);
        StartOn(r);
        run->TakeSpeech();
        for (int k = 1; k < 9; ++k) {
            run->Next();
            run->TakeSpeech();
        }
        run->Next();
        QCOMPARE(Q(run->TakeSpeech()), QString("Pass 1 done, element 1 in place."));
        run->Next();
        run->TakeSpeech();
        run->Back();
        QCOMPARE(Q(run->TakeSpeech()), QString("Step 10 of 11. Pass 1 done, element 1 in place."));
    }

    // The panel's counts in rows, moves only where a sort moves values, and its words.
    void panelWords() {
        const RunCounts soFar{SortCounts{3, 1, 0}, 4};
        const RunCounts total{SortCounts{45, 10, 0}, 90};
        const auto joined = [](const std::vector<CountRowText>& rows) {
            QStringList out;
            for (const CountRowText& row : rows) {
                out << Q(row.name + row.soFar + "/" + row.total);
            }
            return out;
        };
        QCOMPARE(joined(CountRowsOf(PanelContent{"Bubble Sort", {}, 3, soFar, total})),
                 (QStringList{"Steps4/90", "Comparisons3/45", "Exchanges1/10"}));
        QCOMPARE(joined(CountRowsOf(PanelContent{
                     "Merge Sort", {}, 5, std::nullopt, RunCounts{SortCounts{4, 0, 8}, 6}})),
                 (QStringList{"Steps-/6", "Comparisons-/4", "Exchanges-/0", "Moves-/8"}));
        QVERIFY(CountRowsOf(PanelContent{}).empty());
        const Listing listing = ListingOf("quick");
        QCOMPARE(Q(PanelLineSpeech(PanelContent{"Quick Sort", listing, 9, {}, {}})),
                 QString("Line 9, swap elements i and j."));
        QCOMPARE(Q(PanelLineSpeech(PanelContent{"Quick Sort", listing, 0, {}, {}})), QString());
        QCOMPARE(Q(PanelLineSpeech(PanelContent{"Quick Sort", listing, 14, {}, {}})), QString());
        QCOMPARE(Q(PanelSpeech(PanelContent{"Quick Sort", listing, 9, soFar, total})),
                 QString("Quick Sort. Line 9, swap elements i and j. Steps 4 of 90. "
                         "Comparisons 3 of 45. Exchanges 1 of 10."));
    }

    // The panel lights the line of the step on screen with the counts up to it, and keeps the
    // last run's after its end; while shown, its changed line is told after the step's words.
    void panelContent() {
        const Run r("selection", 10);
        run->SetPanelShown(true);
        StartOn(r);
        const RecordedStep first = r.steps.At(0);
        PanelContent panel = run->Panel();
        QCOMPARE(Q(panel.title), QString("Selection Sort"));
        QCOMPARE(panel.line, first.line);
        QVERIFY(panel.line > 0);
        QCOMPARE(panel.soFar, r.counts->At(0));
        QCOMPARE(panel.total, r.counts->Total());
        QCOMPARE(Q(run->TakeSpeech()),
                 "Selection Sort. " + r.Speech(0) + " " + Q(PanelLineSpeech(panel)));
        // A step on the same line tells no line.
        std::size_t k = 1;
        while (r.steps.At(k).line != first.line) {
            ++k;
        }
        run->Finish();
        run->Pause();
        while (run->Live() + 1 < k) {
            run->Next();
        }
        run->TakeSpeech();
        run->Next();
        QVERIFY(!run->TakeSpeech().ends_with(PanelLineSpeech(run->Panel())));
        const auto rows = CountRowsOf(run->Panel());
        QCOMPARE(rows.size(), std::size_t(3)); // selection sort only exchanges
        QCOMPARE(Q(rows[0].name), QString("Steps"));
        QCOMPARE(Q(rows[0].soFar), QString::number(k + 1));
        QCOMPARE(Q(rows[0].total), QString::number(r.steps.Size()));
        run->Finish();
        now = 100000;
        run->Frame();
        panel = run->Panel();
        QCOMPARE(Q(panel.title), QString("Selection Sort"));
        QCOMPARE(panel.soFar, r.counts->At(r.steps.Size() - 1));
        QCOMPARE(panel.line, r.steps.At(r.steps.Size() - 1).line);
        QCOMPARE(Q(PanelSpeech(PanelContent{})), QString("Lesson panel, no sort has run yet."));
    }

    // Predict mode: a student who marks what each step marks anew scores every question of
    // the run, one who always marks another bar scores none; the score is shown during the run
    // and at its end, and the end says it.
    void scriptedStudents_data() {
        QTest::addColumn<QString>("sort");
        QTest::addColumn<bool>("right");
        for (const char* sort : {"bubble", "selection", "insertion", "quick", "merge"}) {
            QTest::newRow(qPrintable(QString("%1, right").arg(sort))) << sort << true;
            QTest::newRow(qPrintable(QString("%1, wrong").arg(sort))) << sort << false;
        }
    }
    void scriptedStudents() {
        QFETCH(QString, sort);
        QFETCH(bool, right);
        const Run r(sort.toStdString(), 12);
        const std::size_t questions = QuestionsOf(r.steps, r.count).size();
        QVERIFY(questions > 0);
        run->TogglePredict();
        QVERIFY(run->PanelShown());
        StartOn(r);
        int asked = 0;
        while (run->Running()) {
            const std::optional<Question> q = run->Predicted().Pending();
            if (q) {
                ++asked;
                QCOMPARE(q->step, run->Live() + 1);
                if (right) {
                    for (const int e : q->answer) {
                        run->ToggleBar(e);
                    }
                } else {
                    int other = 1;
                    while (std::count(q->answer.begin(), q->answer.end(), other) > 0) {
                        ++other;
                    }
                    run->ToggleBar(other);
                }
                QCOMPARE(run->Predicted().Choice().empty(), false);
            }
            run->Next();
            if (q && run->Running()) {
                const Judgement* judged = run->JudgementShown();
                QVERIFY(judged != nullptr);
                QCOMPARE(judged->right, right);
                QCOMPARE(Q(run->ScoreShown()),
                         Q(ScoreText(run->Predicted().Right(), run->Predicted().Asked())));
            }
        }
        const int n = static_cast<int>(questions);
        QCOMPARE(asked, n);
        QCOMPARE(run->Predicted().Asked(), n);
        QCOMPARE(run->Predicted().Right(), right ? n : 0);
        QCOMPARE(Q(run->ScoreShown()),
                 Q(FinalScoreText(std::string(r.sort->title), right ? n : 0, n)));
        QVERIFY(
            Q(run->TakeSpeech())
                .endsWith(QString(" sorted. %1 of %2 steps predicted.").arg(right ? n : 0).arg(n)));
    }

    // A question waits only on the live step in step mode: a step shown again, auto-play and
    // a run to the end ask nothing and judge nothing; back on the live step it is asked again.
    void aStepShownAgainAsksNothing() {
        const Run r("bubble", 10);
        run->TogglePredict();
        StartOn(r);
        const Prediction& p = run->Predicted();
        QVERIFY(p.Pending());
        for (const int e : Question(*p.Pending()).answer) {
            run->ToggleBar(e);
        }
        run->Next();
        QCOMPARE(p.Asked(), 1);
        run->Back();
        QVERIFY(!p.Pending());
        QVERIFY(run->JudgementShown() == nullptr);
        QVERIFY(!Q(run->TakeSpeech()).contains("Which"));
        run->ToggleBar(3);
        QVERIFY(p.Choice().empty());
        run->Next();
        QCOMPARE(p.Asked(), 1);
        QVERIFY(p.Pending());
        QCOMPARE(p.Pending()->step, std::size_t(2));
        QVERIFY(run->JudgementShown() != nullptr);
        QVERIFY(Q(run->TakeSpeech()).startsWith("Step 2 of 2. "));

        run->ToggleAutoPlay();
        QVERIFY(!p.Pending());
        now = 500;
        QVERIFY(run->Frame());
        QCOMPARE(run->Live(), std::size_t(2));
        QCOMPARE(p.Asked(), 1);
        QVERIFY(!p.Pending());
        run->ToggleAutoPlay();
        QVERIFY(p.Pending());

        run->Finish();
        run->Pause();
        QCOMPARE(run->Mode(), RunMode::StepMode);
        QVERIFY(!p.Pending());
        run->Next();
        QCOMPARE(p.Asked(), 1);
        QCOMPARE(Q(run->ScoreShown()), QString("1 of 1"));
    }

    // What predict mode says: its switch with the question waiting, the judgement before the
    // step's words and the next question after them; the choice keys tell the bar. Off, the
    // run says what it always said.
    void whatPredictModeSays() {
        const Run r("bubble", 10);
        StartOn(r);
        QCOMPARE(Q(run->TakeSpeech()), "Bubble Sort. " + r.Speech(0));
        QVERIFY(run->ScoreShown().empty());
        run->TogglePredict();
        const Prediction& p = run->Predicted();
        QVERIFY(p.Pending());
        const QString question = Q(QuestionText(*p.Pending()));
        QCOMPARE(Q(run->TakeSpeech()), "Predict mode on. " + question);
        QCOMPARE(Q(run->ScoreShown()), QString("0 of 0"));
        const int cursor = p.Cursor();
        run->MoveChoice(-1);
        QCOMPARE(p.Cursor(), cursor - 1);
        const RecordedStep first = r.steps.At(0);
        QCOMPARE(
            Q(run->TakeSpeech()),
            Q(BarSpeech(cursor - 1, r.count, first.values[static_cast<std::size_t>(cursor - 1)],
                        RoleOfBar(first, cursor - 1))));
        run->ToggleChoice();
        QCOMPARE(Q(run->TakeSpeech()), QString("Element %1 chosen.").arg(cursor - 1));
        run->Next();
        const QString said = Q(run->TakeSpeech());
        QVERIFY2(said.startsWith("Not quite, the step marks ") && said.contains(r.Speech(1)) &&
                     said.endsWith(Q(QuestionText(*p.Pending()))),
                 qPrintable(said));
        run->TogglePredict();
        QCOMPARE(Q(run->TakeSpeech()), QString("Predict mode off."));
        QVERIFY(!p.Pending());
        QVERIFY(run->ScoreShown().empty());
        run->Next();
        QCOMPARE(Q(run->TakeSpeech()), r.Speech(2));
    }
};

QTEST_GUILESS_MAIN(TestLessonRun)
#include "tst_lesson_run.moc"
