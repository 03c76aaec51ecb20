// What assistive technologies learn of the window: every control's name and description, and the
// events that tell them each step's texts, the legend and the fill.

#include "app/window_keys.h"
#include "sorting/recording_steps.h"
#include "sorting/sort_table.h"
#include "window_fixture.h"

#include <QAccessible>

using namespace testing;

namespace {

struct Told {
    QObject* object;
    QString inserted;
    QString removed;
};

// Every text change told to assistive technologies, in order.
std::vector<Told>& TextEvents() {
    static std::vector<Told> events;
    return events;
}

void RecordEvent(QAccessibleEvent* event) {
    if (event->type() == QAccessible::TextUpdated) {
        const auto* update = static_cast<QAccessibleTextUpdateEvent*>(event);
        TextEvents().push_back({event->object(), update->textInserted(), update->textRemoved()});
    }
}

// The texts told for one label, in order.
QStringList ToldFor(const QObject* label) {
    QStringList texts;
    for (const Told& told : TextEvents()) {
        if (told.object == label) {
            texts << told.inserted;
        }
    }
    return texts;
}

QString Name(QWidget* w) {
    return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
}

QString Description(QWidget* w) {
    return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Description);
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

    std::unique_ptr<frm_SortMain> w;
    SleepScript sleeps;

    void StartWindow(const std::array<SortEntry, 8>& sorts, int position = 5) {
        w = std::make_unique<frm_SortMain>(sorts);
        w->Load();
        if (position != 5) {
            w->scr_NumElement->setValue(position);
        }
        sleeps = SleepScript{};
        w->SetSleepFunction([this](int ms) { sleeps(ms); });
        TextEvents().clear();
    }

private slots:
    void initTestCase() {
        QAccessible::installUpdateHandler(RecordEvent);
        // As when a screen reader is running: events are only sent then.
        QAccessible::setActive(true);
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 5000);
    }
    void cleanupTestCase() { QAccessible::installUpdateHandler(nullptr); }
    void init() { Script() = FakeSortScript{}; }
    void cleanup() { w.reset(); }

    void everyControlHasANameAndADescription() {
        StartWindow(FakeSortTable());
        QList<QWidget*> controls{w->cmd_Fill, w->cmd_Next,       w->cmd_Finish, w->cmd_pause,
                                 w->cmd_Show, w->scr_NumElement, w->Picture1,   w->Picture2};
        for (QPushButton* b : w->SortButtons) {
            controls << b;
        }
        for (QWidget* c : controls) {
            QVERIFY2(!Name(c).isEmpty(), qPrintable(c->objectName()));
            QVERIFY2(!Description(c).isEmpty(), qPrintable(c->objectName()));
        }
        QCOMPARE(Name(w->cmd_Bubble), QString("Bubble"));
        QCOMPARE(Name(w->cmd_Show), QString("Hide Steps"));
        QCOMPARE(Name(w->scr_NumElement), QString("Number of Elements"));
        // Each sort button says what its own sort does, as its tooltip does.
        QSet<QString> descriptions;
        for (const KeyRow& row : KeyTable()) {
            if (row.description != nullptr) {
                const QString d = Description(w.get()->*row.button);
                QCOMPARE(d, QString::fromUtf8(row.description));
                QVERIFY((w.get()->*row.button)->toolTip().startsWith(d));
                descriptions << d;
            }
        }
        QCOMPARE(descriptions.size(), 8);
        QVERIFY(Description(w->cmd_Quick).contains("pivot"));
    }

    void labelsReadAsTheirText() {
        StartWindow(FakeSortTable());
        w->ShowStepText("Pass 3", "Comparing Elements 9 and 8", "");
        QAccessibleInterface* line = QAccessible::queryAccessibleInterface(w->lbl_2);
        QCOMPARE(line->role(), QAccessible::StaticText);
        QCOMPARE(line->text(QAccessible::Name), QString("Comparing Elements 9 and 8"));
        QAccessibleTextInterface* text = line->textInterface();
        QVERIFY(text);
        QCOMPARE(text->characterCount(), 26);
        QCOMPARE(text->text(0, text->characterCount()), QString("Comparing Elements 9 and 8"));
        QCOMPARE(Name(w->lbl_NumElements), QString("50"));
        QCOMPARE(Name(w->Label3), QString("N Lg(N)"));
    }

    // A real sort: the events carry the very lines it narrates, three per step, top to bottom,
    // and the legend rows as the sort sets and clears them.
    void eachStepTellsItsThreeLinesAndTheLegendItsRows() {
        StartWindow(SortTable(), 1); // 10 elements
        const SortEntry& insertion = *FindSort("insertion");
        Values array = w->ValueArray;
        RecordingSteps recording;
        RandomSource unused; // insertion sort draws nothing
        insertion.procedure(array, recording, unused);
        const auto narrated = recording.ShownSteps();

        sleeps.actions = {[&] { Click(w->cmd_Finish); }};
        Click(w->cmd_Insertion);

        const QStringList line1 = ToldFor(w->lbl_1), line2 = ToldFor(w->lbl_2),
                          line3 = ToldFor(w->lbl_3);
        QCOMPARE(line1.size(), static_cast<qsizetype>(narrated.size()));
        QCOMPARE(line2.size(), line1.size());
        QCOMPARE(line3.size(), line1.size());
        for (std::size_t k = 0; k < narrated.size(); ++k) {
            QCOMPARE(line1[k].toStdString(), narrated[k].lines[0]);
            QCOMPARE(line2[k].toStdString(), narrated[k].lines[1]);
            QCOMPARE(line3[k].toStdString(), narrated[k].lines[2]);
        }
        // Top to bottom within a step.
        std::vector<QObject*> firstStep;
        for (const Told& told : TextEvents()) {
            if (told.object == w->lbl_1 || told.object == w->lbl_2 || told.object == w->lbl_3) {
                firstStep.push_back(told.object);
            }
        }
        firstStep.resize(3);
        QCOMPARE(firstStep, (std::vector<QObject*>{w->lbl_1, w->lbl_2, w->lbl_3}));

        QCOMPARE(ToldFor(w->lbl_red), (QStringList{"Element to be inserted", ""}));
        QCOMPARE(ToldFor(w->lbl_green), (QStringList{"Best location so far found", ""}));
        QCOMPARE(ToldFor(w->lbl_yellow), QStringList());
        QCOMPARE(ToldFor(w->lbl_blue), QStringList());
        QCOMPARE(ToldFor(w->lbl_SortType), QStringList{"Insertion Sort"});
    }

    void stepsAreToldWithTheirDrawingOffAndNextCarriesThem() {
        StartWindow(FakeSortTable());
        Script().steps = 2;
        QString nextDuringStep2;
        sleeps.actions = {[&] {
                              Click(w->cmd_Show);
                              Click(w->cmd_Next);
                          },
                          [&] {
                              nextDuringStep2 = Description(w->cmd_Next);
                              Click(w->cmd_Next);
                          }};
        Click(w->cmd_Simple);
        QCOMPARE(ToldFor(w->lbl_1), (QStringList{"Step 1", "Step 2"}));
        QVERIFY(!w->ShowSteps);
        QVERIFY2(nextDuringStep2.contains("Step 2. second. third."), qPrintable(nextDuringStep2));
    }

    void aStepShownAgainFromTheHistoryIsToldAgain() {
        StartWindow(FakeSortTable());
        Script().steps = 3;
        QStringList toldWhileBack;
        const auto next = [&] { Click(w->cmd_Next); };
        sleeps.actions = {next, next, [&] { QTest::keyClick(w.get(), Qt::Key_Left); },
                          [&] {
                              toldWhileBack = ToldFor(w->lbl_1);
                              QTest::keyClick(w.get(), Qt::Key_Right);
                          },
                          next};
        Click(w->cmd_Simple);
        QCOMPARE(toldWhileBack, (QStringList{"Step 1", "Step 2", "Step 3", "Step 2"}));
        QCOMPARE(ToldFor(w->lbl_1),
                 (QStringList{"Step 1", "Step 2", "Step 3", "Step 2", "Step 3"}));
    }

    void aFillIsToldAtItsStartAndEndOnly() {
        StartWindow(FakeSortTable());
        Click(w->cmd_Fill);
        QCOMPARE(ToldFor(w->lbl_SortType),
                 (QStringList{"Filling Element 1", "Filling Element 50"}));
        TextEvents().clear();
        w->scr_NumElement->setValue(2);
        QCOMPARE(ToldFor(w->lbl_NumElements), QStringList{"20"});
        QCOMPARE(ToldFor(w->lbl_SortType),
                 (QStringList{"Filling Element 1", "Filling Element 20"}));
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
