// The eight buttons run the real sorts in the window: each run ends sorted and idle, the window
// sees the very steps the sort narrates, and the legend and texts are left as the sort leaves
// them. The sorts without a button run the same way from their keys.

#include "sorting/random_source.h"
#include "sorting/recording_steps.h"
#include "sorting/sorts.h"
#include "window_fixture.h"

#include <QKeySequence>

#include <algorithm>

using namespace testing;

namespace {

// The real window, keeping each step it is shown with the step lines standing at the time.
class RecordingWindow : public frm_SortMain {
public:
    using frm_SortMain::frm_SortMain;
    std::vector<RecordingSteps::ShownStep> steps;

protected:
    void ShowStep(const Values& DisplayArray, const GraphMarks& marks) override {
        steps.push_back({{Ui().lbl_1->Text().toStdString(), Ui().lbl_2->Text().toStdString(),
                          Ui().lbl_3->Text().toStdString()},
                         marks,
                         {}});
        frm_SortMain::ShowStep(DisplayArray, marks);
    }
};

std::string Text(const TextLabel* label) {
    return label->Text().toStdString();
}

} // namespace

class TestSortsInWindow : public QObject, public FakeSorts {
    Q_OBJECT
private slots:
    void buttonRunsItsSort_data() {
        QTest::addColumn<int>("sort");
        for (int s = 0; s < 8; ++s) {
            QTest::newRow(std::string(SortTable()[s].name).c_str()) << s;
        }
    }
    void buttonRunsItsSort() {
        QFETCH(int, sort);
        const SortEntry& entry = SortTable()[sort];
        RecordingWindow w(Services(&SortTable()));
        w.Load();
        SleepScript sleeps;
        sleeps.actions = {[&] { Click(w.Ui().cmd_Finish); }};
        SetSleep([&](int ms) { sleeps(ms); });

        // The same run, recorded away from the window: same array, same generator state.
        Values expected = w.State().ValueArray;
        RandomSource generator = SharedRandom();
        RecordingSteps recording;
        entry.procedure(expected, recording, generator);

        Values input = w.State().ValueArray;
        Click(w.Ui().SortButtons[sort]);

        QCOMPARE(w.State().ValueArray, expected);
        QVERIFY(std::is_sorted(w.State().ValueArray.begin() + 1, w.State().ValueArray.end()));
        std::sort(input.begin() + 1, input.end());
        QCOMPARE(w.State().ValueArray, input);
        QCOMPARE(w.State().ValueArray[0], 0);
        QCOMPARE(SharedRandom().Draws(), generator.Draws());

        const std::vector<RecordingSteps::ShownStep> narrated = recording.ShownSteps();
        QCOMPARE(w.steps.size(), narrated.size());
        for (std::size_t k = 0; k < narrated.size(); ++k) {
            QCOMPARE(w.steps[k].lines, narrated[k].lines);
            QVERIFY(w.steps[k].marks == narrated[k].marks);
        }
        QCOMPARE(sleeps.sleeps, 1); // only the first step waited: Finish was clicked in it

        QCOMPARE(ObservedMode(w), kIdle);
        QCOMPARE(w.Ui().lbl_SortType->Text(), QString());
        const std::array<TextLabel*, 4> labels{w.Ui().lbl_red, w.Ui().lbl_yellow, w.Ui().lbl_green,
                                               w.Ui().lbl_blue};
        const std::array<LineControl*, 4> samples{w.Ui().lin_exred, w.Ui().lin_exyellow,
                                                  w.Ui().lin_exgreen, w.Ui().lin_exblue};
        for (int row = 0; row < 4; ++row) {
            QCOMPARE(Text(labels[row]), recording.Legend()[row].value_or(""));
            QCOMPARE(samples[row]->isVisible(), recording.Legend()[row].has_value());
        }
        const bool legendStays = entry.name == "quick" || entry.name == "merge";
        QCOMPARE(w.Ui().lin_exred->isVisible(), legendStays);
        QCOMPARE(Text(w.Ui().lbl_1), recording.Lines()[0]);
        QCOMPARE(Text(w.Ui().lbl_2), recording.Lines()[1]);
        QCOMPARE(Text(w.Ui().lbl_3), recording.Lines()[2]);
        QCOMPARE(w.Ui().lbl_1->Text().isEmpty(), entry.name != "shell");
    }

    // A sort beyond the buttons starts from its key at idle, shows its title while it runs and
    // every step it narrates, and leaves the window idle with its buttons as they were.
    void keyRunsASortWithoutButton_data() {
        QTest::addColumn<int>("sort");
        for (std::size_t s = kButtonSorts; s < kSortCount; ++s) {
            QTest::newRow(std::string(SortTable()[s].name).c_str()) << int(s);
        }
    }
    void keyRunsASortWithoutButton() {
        QFETCH(int, sort);
        const SortEntry& entry = SortTable()[static_cast<std::size_t>(sort)];
        RecordingWindow w(Services(&SortTable()));
        w.Load();
        QString title;
        bool buttonsEnabled = true;
        SleepScript sleeps;
        sleeps.actions = {[&] {
            title = w.Ui().lbl_SortType->Text();
            buttonsEnabled = w.Ui().cmd_Simple->isEnabled();
            Click(w.Ui().cmd_Finish);
        }};
        SetSleep([&](int ms) { sleeps(ms); });

        Values expected = w.State().ValueArray;
        RandomSource generator = SharedRandom();
        RecordingSteps recording;
        entry.procedure(expected, recording, generator);

        const QKeyCombination key =
            QKeySequence::fromString(QString::fromUtf8(entry.key.data()))[0];
        QTest::keyClick(&w, key.key());

        QCOMPARE(title, QString::fromUtf8(entry.title.data()));
        QVERIFY(!buttonsEnabled);
        QCOMPARE(w.State().ValueArray, expected);
        QVERIFY(std::is_sorted(w.State().ValueArray.begin() + 1, w.State().ValueArray.end()));
        const std::vector<RecordingSteps::ShownStep> narrated = recording.ShownSteps();
        QCOMPARE(w.steps.size(), narrated.size());
        for (std::size_t k = 0; k < narrated.size(); ++k) {
            QCOMPARE(w.steps[k].lines, narrated[k].lines);
            QVERIFY(w.steps[k].marks == narrated[k].marks);
        }
        QCOMPARE(ObservedMode(w), kIdle);
        QCOMPARE(w.Ui().lbl_SortType->Text(), QString());

        // While a run goes on, its key starts nothing (a nested run would wait once more, which
        // the script fails).
        sleeps = SleepScript{};
        sleeps.actions = {[&] {
            QTest::keyClick(&w, key.key());
            title = w.Ui().lbl_SortType->Text();
            Click(w.Ui().cmd_Finish);
        }};
        Click(w.Ui().cmd_Bubble);
        QCOMPARE(title, QString("Bubble Sort"));
        QCOMPARE(sleeps.sleeps, 1);
        QCOMPARE(ObservedMode(w), kIdle);
    }
};

QTEST_MAIN(TestSortsInWindow)
#include "tst_sorts_in_window.moc"
