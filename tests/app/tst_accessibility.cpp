// What assistive technologies learn of the window: every control's name and description, the
// events that tell them each step's texts, the legend and the fill, and the announcements that a
// screen reader speaks.

#include "app/window_accessibility.h"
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

// What the screen reader is given to speak: the name of each notification shown, read as the
// event goes out (Orca reads it when the event arrives).
QStringList& Spoken() {
    static QStringList spoken;
    return spoken;
}

// The controls that were told as taking the focus, by object name.
QStringList& Focused() {
    static QStringList focused;
    return focused;
}

void RecordEvent(QAccessibleEvent* event) {
    if (event->type() == QAccessible::Focus && event->object()) {
        Focused() << event->object()->objectName();
    }
    if (event->type() == QAccessible::ObjectShow) {
        QAccessibleInterface* shown = event->accessibleInterface();
        if (shown && shown->role() == QAccessible::Notification) {
            Spoken() << shown->text(QAccessible::Name);
        }
    }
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

class TestAccessibility : public QObject, public FakeSorts {
    Q_OBJECT

    std::unique_ptr<frm_SortMain> w;
    SleepScript sleeps;

    void StartWindow(const SortEntries& sorts, int position = 5) {
        w = std::make_unique<frm_SortMain>(Services(&sorts));
        w->Load();
        if (position != 5) {
            w->Ui().scr_NumElement->setValue(position);
        }
        sleeps = SleepScript{};
        SetSleep([this](int ms) { sleeps(ms); });
        TextEvents().clear();
        Spoken().clear();
    }

private slots:
    void initTestCase() {
        // As the program does before its window is made.
        InstallWindowAccessibility();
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
        QList<QWidget*> controls{w->Ui().cmd_Fill,  w->Ui().cmd_Next, w->Ui().cmd_Finish,
                                 w->Ui().cmd_pause, w->Ui().cmd_Show, w->Ui().scr_NumElement,
                                 w->Ui().Picture1,  w->Ui().Picture2};
        for (QPushButton* b : w->Ui().SortButtons) {
            controls << b;
        }
        for (QWidget* c : controls) {
            QVERIFY2(!Name(c).isEmpty(), qPrintable(c->objectName()));
            QVERIFY2(!Description(c).isEmpty(), qPrintable(c->objectName()));
        }
        QCOMPARE(Name(w->Ui().cmd_Bubble), QString("Bubble"));
        QCOMPARE(Name(w->Ui().cmd_Show), QString("Hide Steps"));
        QCOMPARE(Name(w->Ui().scr_NumElement), QString("Number of Elements"));
        // Each sort button says what its own sort does, as its tooltip does.
        QSet<QString> descriptions;
        for (const KeyRow& row : KeyTable()) {
            if (!row.description.empty() && row.button != nullptr) {
                QPushButton* button = w->findChild<QPushButton*>(row.button);
                const QString d = Description(button);
                QCOMPARE(d, Utf8Text(row.description));
                QVERIFY(button->toolTip().startsWith(d));
                descriptions << d;
            }
        }
        QCOMPARE(descriptions.size(), 8);
        QVERIFY(Description(w->Ui().cmd_Quick).contains("pivot"));
    }

    // Object navigation reads the array: the window named by the program, no fillers without
    // meaning, the graph a list of its bars in order, the count bar's value the count.
    void theWindowCanBeExplored() {
        StartWindow(SortTable(), 1); // 10 elements
        QCOMPARE(w->windowTitle(), QString("Next"));
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(w.get());
        QCOMPARE(window->text(QAccessible::Name), QString("sortsteps"));
        for (int i = 0; i < window->childCount(); ++i) {
            QAccessibleInterface* c = window->child(i);
            QVERIFY(c);
            QCOMPARE(window->indexOfChild(c), i);
            QVERIFY2(c->role() != QAccessible::Client || !c->text(QAccessible::Name).isEmpty(),
                     qPrintable(QString("child %1 is a filler without a name").arg(i)));
        }
        QVERIFY(window->indexOfChild(QAccessible::queryAccessibleInterface(w->Ui().lin_exred)) < 0);
        QVERIFY(window->indexOfChild(QAccessible::queryAccessibleInterface(w->Ui().focusFrame)) <
                0);

        QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(w->Ui().scr_NumElement);
        QVERIFY(bar->valueInterface());
        QCOMPARE(bar->valueInterface()->currentValue().toInt(), 10);
        QCOMPARE(bar->valueInterface()->maximumValue().toInt(), 400);
        bar->valueInterface()->setCurrentValue(30);
        QCOMPARE(w->State().NumElements, 30);
        QCOMPARE(bar->text(QAccessible::Value), QString("30"));
        bar->valueInterface()->setCurrentValue(10);

        QAccessibleInterface* graph = QAccessible::queryAccessibleInterface(w->Ui().Picture1);
        QCOMPARE(graph->role(), QAccessible::List);
        QCOMPARE(graph->childCount(), 10);
        const auto barName = [&](int element) {
            return graph->child(element - 1)->text(QAccessible::Name);
        };
        QCOMPARE(barName(3), QString("Element 3 of 10, %1").arg(w->State().ValueArray[3]));
        QCOMPARE(graph->indexOfChild(graph->child(6)), 6);
        QCOMPARE(graph->child(6)->role(), QAccessible::ListItem);
        // In a shown step each marked bar says its legend role; the step's values, not the
        // array's, once the user steps back.
        QStringList inStep1, inStep1Again;
        sleeps.actions = {[&] {
                              inStep1 << barName(10) << barName(9) << barName(1);
                              Click(w->Ui().cmd_Next);
                          },
                          [&] {
                              QTest::keyClick(w.get(), Qt::Key_Left);
                              inStep1Again << barName(10) << barName(9) << barName(1);
                              Click(w->Ui().cmd_Finish);
                          }};
        const Values before = w->State().ValueArray;
        Click(w->Ui().cmd_Bubble);
        QCOMPARE(inStep1,
                 (QStringList{QString("Element 10 of 10, %1, Current Element").arg(before[10]),
                              QString("Element 9 of 10, %1, to be compared with").arg(before[9]),
                              QString("Element 1 of 10, %1").arg(before[1])}));
        QCOMPARE(inStep1Again, inStep1);
        QCOMPARE(barName(1), QString("Element 1 of 10, %1").arg(w->State().ValueArray[1]));
    }

    void labelsReadAsTheirText() {
        StartWindow(FakeSortTable());
        w->ShowStepText("Pass 3", "Comparing Elements 9 and 8", "");
        QAccessibleInterface* line = QAccessible::queryAccessibleInterface(w->Ui().lbl_2);
        QCOMPARE(line->role(), QAccessible::StaticText);
        QCOMPARE(line->text(QAccessible::Name), QString("Comparing Elements 9 and 8"));
        QAccessibleTextInterface* text = line->textInterface();
        QVERIFY(text);
        QCOMPARE(text->characterCount(), 26);
        QCOMPARE(text->text(0, text->characterCount()), QString("Comparing Elements 9 and 8"));
        QCOMPARE(Name(w->Ui().lbl_NumElements), QString("50"));
        QCOMPARE(Name(w->Ui().Label3), QString("N Lg(N)"));
    }

    // A real sort stepped by Next: the events carry the very lines it narrates, top to bottom,
    // each line only when it changed, and the legend rows as the sort sets and clears them.
    void eachStepTellsItsChangedLinesAndTheLegendItsRows() {
        StartWindow(SortTable(), 1); // 10 elements
        const SortEntry& insertion = *FindSort("insertion");
        Values array = w->State().ValueArray;
        RecordingSteps recording;
        RandomSource unused; // insertion sort draws nothing
        insertion.procedure(array, recording, unused);
        const auto narrated = recording.ShownSteps();

        sleeps.actions.assign(narrated.size(), [&] { Click(w->Ui().cmd_Next); });
        Click(w->Ui().cmd_Insertion);
        QCOMPARE(sleeps.sleeps, static_cast<int>(narrated.size()));

        std::vector<QObject*> order;
        for (const Told& told : TextEvents()) {
            if (told.object == w->Ui().lbl_1 || told.object == w->Ui().lbl_2 ||
                told.object == w->Ui().lbl_3) {
                order.push_back(told.object);
            }
        }
        for (int line = 0; line < 3; ++line) {
            QStringList changes;
            QString last;
            for (const auto& step : narrated) {
                const QString text = QString::fromStdString(step.lines[line]);
                if (text != last) {
                    changes << text;
                    last = text;
                }
            }
            QObject* label =
                std::array<QObject*, 3>{w->Ui().lbl_1, w->Ui().lbl_2, w->Ui().lbl_3}[line];
            const QStringList told = ToldFor(label);
            // The run's end may clear the line once more.
            QVERIFY2(told.size() == changes.size() || told.size() == changes.size() + 1,
                     qPrintable(told.join('|')));
            QCOMPARE(told.mid(0, changes.size()), changes);
        }
        // Top to bottom within the first step (its third line is empty).
        QCOMPARE(narrated[0].lines[2], std::string());
        order.resize(2);
        QCOMPARE(order, (std::vector<QObject*>{w->Ui().lbl_1, w->Ui().lbl_2}));

        QCOMPARE(ToldFor(w->Ui().lbl_red), (QStringList{"Element to be inserted", ""}));
        QCOMPARE(ToldFor(w->Ui().lbl_green), (QStringList{"Best location so far found", ""}));
        QCOMPARE(ToldFor(w->Ui().lbl_yellow), QStringList());
        QCOMPARE(ToldFor(w->Ui().lbl_blue), QStringList());
        QCOMPARE(ToldFor(w->Ui().lbl_SortType), QStringList{"Insertion Sort"});
    }

    // A run to the end tells no step: only its end is said.
    void aRunToTheEndTellsOnlyItsEnd() {
        StartWindow(SortTable(), 1);
        sleeps.actions = {[&] {
            TextEvents().clear();
            Spoken().clear();
            Click(w->Ui().cmd_Finish);
        }};
        Click(w->Ui().cmd_Bubble);
        QCOMPARE(ToldFor(w->Ui().lbl_1).size(), 1); // cleared at the end
        QCOMPARE(ToldFor(w->Ui().lbl_2).size(), 1);
        QCOMPARE(Spoken().size(), 1);
        QCOMPARE(Spoken()[0],
                 QString("Bubble Sort, %1 steps, sorted.").arg(w->Browser().LastRun().steps));
    }

    // What is given to the screen reader to speak, in order: the title with the first step,
    // each step with its marked bars, "Step k of m" when browsing, the end, the applied count.
    void theAnnouncementsComeOnceEachInOrder() {
        StartWindow(FakeSortTable());
        Script().steps = 3;
        const auto next = [&] { Click(w->Ui().cmd_Next); };
        sleeps.actions = {next, next, [&] { QTest::keyClick(w.get(), Qt::Key_Left); },
                          [&] { QTest::keyClick(w.get(), Qt::Key_Right); }, next};
        Click(w->Ui().cmd_Bubble); // the fake sort, which sets no legend, under Bubble's title
        QCOMPARE(
            Spoken(),
            (QStringList{"Bubble Sort. Step 1. second. third.", "Step 2. second. third.",
                         "Step 3. second. third.", "Step 2 of 3. Step 2. second. third.",
                         "Step 3 of 3. Step 3. second. third.", "Bubble Sort, 3 steps, sorted."}));
        Spoken().clear();
        w->Ui().scr_NumElement->setValue(3);
        QCOMPARE(Spoken(), QStringList{"30 elements"});
    }

    // With the drawing off the steps are told all the same. Next's description stays short and
    // the same throughout: the steps reach the screen reader as announcements.
    void stepsAreToldWithTheirDrawingOffAndNextStaysTheSame() {
        StartWindow(FakeSortTable());
        Script().steps = 2;
        const QString description = Description(w->Ui().cmd_Next);
        QString nextDuringStep2;
        sleeps.actions = {[&] {
                              Click(w->Ui().cmd_Show);
                              Click(w->Ui().cmd_Next);
                          },
                          [&] {
                              nextDuringStep2 = Description(w->Ui().cmd_Next);
                              Click(w->Ui().cmd_Next);
                          }};
        Click(w->Ui().cmd_Simple);
        QCOMPARE(ToldFor(w->Ui().lbl_1), (QStringList{"Step 1", "Step 2"}));
        QVERIFY(!w->State().ShowSteps);
        QCOMPARE(Spoken().size(), 3);
        QCOMPARE(description, QString("Shows the next step of the running sort."));
        QCOMPARE(nextDuringStep2, description);
    }

    void aStepShownAgainFromTheHistoryIsToldAgain() {
        StartWindow(FakeSortTable());
        Script().steps = 3;
        QStringList toldWhileBack;
        const auto next = [&] { Click(w->Ui().cmd_Next); };
        sleeps.actions = {next, next, [&] { QTest::keyClick(w.get(), Qt::Key_Left); },
                          [&] {
                              toldWhileBack = ToldFor(w->Ui().lbl_1);
                              QTest::keyClick(w.get(), Qt::Key_Right);
                          },
                          next};
        Click(w->Ui().cmd_Simple);
        QCOMPARE(toldWhileBack, (QStringList{"Step 1", "Step 2", "Step 3", "Step 2"}));
        QCOMPARE(ToldFor(w->Ui().lbl_1),
                 (QStringList{"Step 1", "Step 2", "Step 3", "Step 2", "Step 3"}));
    }

    void aFillIsToldAtItsStartAndEndOnly() {
        StartWindow(FakeSortTable());
        Click(w->Ui().cmd_Fill);
        QCOMPARE(ToldFor(w->Ui().lbl_SortType),
                 (QStringList{"Filling Element 1", "Filling Element 50"}));
        TextEvents().clear();
        w->Ui().scr_NumElement->setValue(2);
        QCOMPARE(ToldFor(w->Ui().lbl_NumElements), QStringList{"20"});
        QCOMPARE(ToldFor(w->Ui().lbl_SortType),
                 (QStringList{"Filling Element 1", "Filling Element 20"}));
    }

    // A fill leaves the focus where it was, on the count bar or on Fill, instead of handing it
    // through every disabled sort button (each of which a screen reader would say), and the
    // count and Fill say what they did.
    void aFillLeavesTheFocusWhereItWas() {
        StartWindow(FakeSortTable());
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QTRY_VERIFY(w->isActiveWindow());
        w->Ui().scr_NumElement->setFocus(Qt::TabFocusReason);
        Focused().clear();
        w->Ui().scr_NumElement->setValue(2);
        QCOMPARE(Focused(), QStringList());
        QCOMPARE(w->focusWidget(), w->Ui().scr_NumElement);
        QCOMPARE(Spoken(), QStringList{"20 elements"});
        w->Ui().cmd_Fill->setFocus(Qt::TabFocusReason);
        Focused().clear();
        Spoken().clear();
        QTest::keyClick(w.get(), Qt::Key_R);
        QCOMPARE(Focused(), QStringList());
        QCOMPARE(w->focusWidget(), w->Ui().cmd_Fill);
        QCOMPARE(Spoken(), QStringList{"20 new values."});
    }

    // The switches without a caption of their own say what they did.
    // With the lesson panel shown, a sort started by its key says its title and first step
    // with the panel's lit line, once: the drawn step adds nothing, and the next step tells the
    // line only where it changed.
    void theLessonLineIsSaidWithTheFirstStep() {
        StartWindow(SortTable(), 1); // 10 elements
        QTest::keyClick(w.get(), Qt::Key_L);
        Spoken().clear();
        sleeps.actions = {[&] { QTest::keyClick(w.get(), Qt::Key_Right); },
                          [&] { Click(w->Ui().cmd_Finish); }};
        QTest::keyClick(w.get(), Qt::Key_2);
        QCOMPARE(Spoken().size(), 3);
        QVERIFY2(Spoken()[0].startsWith("Bubble Sort. Compare 10 and 9, "),
                 qPrintable(Spoken()[0]));
        QVERIFY2(Spoken()[0].contains(QRegularExpression("\\. Line \\d+, [^.]+\\.$")),
                 qPrintable(Spoken()[0]));
        QVERIFY2(!Spoken()[1].contains("Line "), qPrintable(Spoken()[1]));
    }

    void switchesSayWhatTheyDid() {
        StartWindow(FakeSortTable());
        QTest::keyClick(w.get(), Qt::Key_C);
        QTest::keyClick(w.get(), Qt::Key_C);
        QTest::keyClick(w.get(), Qt::Key_M);
        QTest::keyClick(w.get(), Qt::Key_M);
        QTest::keyClick(w.get(), Qt::Key_L);
        QTest::keyClick(w.get(), Qt::Key_L);
        QCOMPARE(Spoken(),
                 (QStringList{"Colour-blind palette on.", "Colour-blind palette off.", "Sound on.",
                              "Sound off.", "Lesson panel on.", "Lesson panel off."}));
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
