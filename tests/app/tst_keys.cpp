// The window's keys: each acts exactly like a click on its button and only while that button is
// enabled; the presenter keys step forward and back; the idle scroll bar keeps its own keys;
// every button's tooltip names its keys; F1 lists them without stopping a run.

#include "app/key_list_dialog.h"
#include "app/window_keys.h"
#include "sorting/random_source.h"
#include "window_fixture.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

using namespace testing;

// Sends simulated key presses to a loaded window and checks their effect on the run mode, the
// values, the random draws and the focus. Qt Test calls init before a test function or data row
// and cleanup after it, so a test begins with a window of its own. A sort started by a click or a
// key returns to the test when its run is over; while it waits, the entries of sleeps.actions run
// in turn and play the user, so they must grant enough steps to end the run. Script() sets how
// many steps the faked sort takes and counts those done. The metatype declaration lets Qt::Key be
// a column of the data tables.
Q_DECLARE_METATYPE(Qt::Key)

class TestKeys : public QObject, public FakeSorts {
    Q_OBJECT

    std::unique_ptr<frm_SortMain> w;
    // Handed to the window in init. A test fills its actions before starting a sort and afterwards
    // reads its count of sleeps, which tells a step that waited from one that ran on.
    SleepScript sleeps;

    // Without a target the key goes to the window itself, past whatever has the focus. Tests about
    // the focus or the scroll bar pass the widget, because that widget then sees the key first.
    void Press(QKeyCombination key, QWidget* to = nullptr) {
        QTest::keyClick(to ? to : w.get(), key.key(), key.keyboardModifiers());
    }

private slots:
    // No key belongs to two rows: a sort's key in its row of the sort table must be one that no
    // other row takes. Only a row that acts ahead of the others while it can (predict mode's
    // choice keys) lends keys of other rows.
    void everyKeyHasOneRow() {
        // Keys are compared by the name the user reads, so two different key codes shown under one
        // name would also count as a clash.
        QSet<QString> seen;
        for (const KeyRow& row : KeyTable()) {
            if (row.ahead) {
                continue;
            }
            for (const QKeyCombination key : row.keys) {
                const QString name = KeyName(key);
                // Checked before the name is added, so a key listed twice within one row fails as
                // well. The message is the name of the key at fault.
                QVERIFY2(!seen.contains(name), qPrintable(name));
                seen << name;
            }
        }
        // The loop would pass on an empty table or one whose rows were all skipped. Two keys known
        // to be in it prove that rows were really visited.
        QVERIFY(seen.contains("9") && seen.contains("X"));
    }

    void init() { w = LoadedWindow(*this, sleeps); }
    // Destroys the window before the next row builds its own, so no mode, value or focus carries
    // over.
    void cleanup() { w.reset(); }

    void findsRowsWhateverShiftSays_data() {
        QTest::addColumn<QKeyCombination>("key");
        QTest::addColumn<int>("action"); // -1: no row
        using A = WindowAction;
        // The action is passed as an int so that -1, which is no WindowAction, can stand in the
        // same column for a key without a row.
        const auto row = [](const char* name, QKeyCombination key, int action) {
            QTest::newRow(name) << key << action;
        };
        row("N", QKeyCombination(Qt::Key_N), int(A::Next));
        // Shift does not matter to a letter: this must find the same row as plain N above.
        row("Shift+N", QKeyCombination(Qt::ShiftModifier, Qt::Key_N), int(A::Next));
        row("Page Up", QKeyCombination(Qt::Key_PageUp), int(A::Back));
        row("End", QKeyCombination(Qt::Key_End), int(A::Finish));
        // On many keyboards plus is typed with Shift, so the event carries that modifier. The
        // equals sign, the same key unshifted on a US layout, must work too.
        row("+ typed with Shift", QKeyCombination(Qt::ShiftModifier, Qt::Key_Plus), int(A::Faster));
        row("= ", QKeyCombination(Qt::Key_Equal), int(A::Faster));
        row("-", QKeyCombination(Qt::Key_Minus), int(A::Slower));
        // The keypad is the screen reader's: no key of it matches, with Num Lock on or off.
        row("keypad -", QKeyCombination(Qt::KeypadModifier, Qt::Key_Minus), -1);
        row("keypad +", QKeyCombination(Qt::KeypadModifier, Qt::Key_Plus), -1);
        row("keypad 2", QKeyCombination(Qt::KeypadModifier, Qt::Key_2), -1);
        row("keypad 6 as Right", QKeyCombination(Qt::KeypadModifier, Qt::Key_Right), -1);
        row("keypad 1 as End", QKeyCombination(Qt::KeypadModifier, Qt::Key_End), -1);
        row("Ctrl++ typed with Shift",
            QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Plus), int(A::ZoomIn));
        row("Ctrl+=", QKeyCombination(Qt::ControlModifier, Qt::Key_Equal), int(A::ZoomIn));
        row("Ctrl+-", QKeyCombination(Qt::ControlModifier, Qt::Key_Minus), int(A::ZoomOut));
        // Control decides between the two meanings of a digit: Ctrl+1 sets the zoom, while 1 alone
        // starts a sort.
        row("Ctrl+0", QKeyCombination(Qt::ControlModifier, Qt::Key_0), int(A::ZoomFit));
        row("Ctrl+1", QKeyCombination(Qt::ControlModifier, Qt::Key_1), int(A::ZoomActual));
        row("1", QKeyCombination(Qt::Key_1), int(A::Sort));
        row("?", QKeyCombination(Qt::ShiftModifier, Qt::Key_Question), int(A::KeyList));
        // Alt and Control, unlike Shift, are not ignored: F and N have rows, but Alt+F and Ctrl+N
        // must find none.
        row("Alt+F", QKeyCombination(Qt::AltModifier, Qt::Key_F), -1);
        row("Ctrl+N", QKeyCombination(Qt::ControlModifier, Qt::Key_N), -1);
        // Home has no row although End does, so at the window it does nothing; the scroll bar
        // still takes it when it has the focus.
        row("Home", QKeyCombination(Qt::Key_Home), -1);
        row("9", QKeyCombination(Qt::Key_9), int(A::Sort));
        row("G", QKeyCombination(Qt::Key_G), -1);
    }
    void findsRowsWhateverShiftSays() {
        QFETCH(QKeyCombination, key);
        QFETCH(int, action);
        const KeyRow* row = FindKey(key);
        // A null row becomes -1, so a key that should match nothing and one that should match an
        // action go through the same comparison.
        QCOMPARE(row ? int(row->action) : -1, action);
    }

    // Keys 1 to 8 follow the layout's order of the sort buttons.
    void digitsStartTheSortsInLayoutOrder_data() {
        QTest::addColumn<int>("digit");
        QTest::addColumn<QString>("title");
        const char* titles[] = {"Simple Sort",    "Bubble Sort",    "Bubble Exit Sort",
                                "Selection Sort", "Insertion Sort", "Merge Sort",
                                "Shell Sort",     "Quick Sort"};
        // Digits start at 1 and the array at 0: digit 3 expects titles[2], Bubble Exit Sort.
        for (int d = 1; d <= 8; ++d) {
            QTest::newRow(titles[d - 1]) << d << titles[d - 1];
        }
    }
    void digitsStartTheSortsInLayoutOrder() {
        QFETCH(int, digit);
        QFETCH(QString, title);
        // One step means one wait, which is enough to look at the window in the middle of a run.
        Script().steps = 1;
        QString seen;
        // The title has to be read during the wait, since the label is empty again at idle. N then
        // grants the single step; without it the run would go on waiting.
        sleeps.actions = {[&] {
            seen = w->Ui().lbl_SortType->Text();
            Press(QKeyCombination(Qt::Key_N));
        }};
        // Qt numbers the digit keys in sequence, so Key_0 + 3 is Key_3. The call returns after the
        // whole run, so the checks below see the finished state.
        Press(QKeyCombination(Qt::Key(Qt::Key_0 + digit)));
        QCOMPARE(seen, title);
        QCOMPARE(Script().stepsDone, 1);
        QCOMPARE(ObservedMode(*w), kIdle);
    }

    void idleKeysOfDisabledButtonsDoNothing_data() {
        QTest::addColumn<Qt::Key>("key");
        for (Qt::Key k : {Qt::Key_N, Qt::Key_Right, Qt::Key_PageDown, Qt::Key_Left, Qt::Key_PageUp,
                          Qt::Key_Backspace, Qt::Key_F, Qt::Key_End, Qt::Key_P, Qt::Key_A}) {
            QTest::newRow(qPrintable(KeyName(QKeyCombination(k)))) << k;
        }
    }
    void idleKeysOfDisabledButtonsDoNothing() {
        QFETCH(Qt::Key, key);
        const Values before = w->State().ValueArray;
        // The count is taken before the key and compared after it. A refill would draw new numbers
        // and be noticed even if the values happened to come out the same.
        const auto draws = SharedRandom().Draws();
        Press(QKeyCombination(key));
        QCOMPARE(ObservedMode(*w), kIdle);
        // The mode alone would not reveal a step granted at idle, so the flags behind it are
        // checked too.
        QVERIFY(w->State().FinishIt);
        QVERIFY(!w->State().StepGranted);
        QCOMPARE(w->State().ValueArray, before);
        QCOMPARE(SharedRandom().Draws(), draws);
        QCOMPARE(w->Ui().lbl_SortType->Text(), QString());
        // Right, Left, End and the page keys would change this count if they reached the scroll
        // bar. Sent to the window, they must leave it at 50.
        QCOMPARE(w->State().NumElements, std::int16_t(50));
    }

    void idleKeysClickFillAndShow() {
        const auto draws = SharedRandom().Draws();
        Press(QKeyCombination(Qt::Key_R));
        // A fill draws one random number per element, so 50 elements raise the count by exactly
        // 50; a second fill would make it 100.
        QCOMPARE(SharedRandom().Draws(), draws + 50);
        QCOMPARE(ObservedMode(*w), kIdle);
        Press(QKeyCombination(Qt::Key_S));
        // Steps are shown at the start, so the first S turns them off and the caption then offers
        // to show them. The second S restores the first state.
        QVERIFY(!w->State().ShowSteps);
        QCOMPARE(w->Ui().cmd_Show->text(), QString("Show Steps"));
        Press(QKeyCombination(Qt::Key_S));
        QVERIFY(w->State().ShowSteps);
    }

    // In step mode only Next, Finish, Back, auto-play and Show act; Fill, the sorts and Pause
    // are disabled, and their keys neither fill nor start a second sort.
    void waitingKeysOfDisabledButtonsDoNothing_data() {
        QTest::addColumn<Qt::Key>("key");
        for (Qt::Key k : {Qt::Key_R, Qt::Key_1, Qt::Key_4, Qt::Key_8, Qt::Key_P}) {
            QTest::newRow(qPrintable(KeyName(QKeyCombination(k)))) << k;
        }
    }
    void waitingKeysOfDisabledButtonsDoNothing() {
        QFETCH(Qt::Key, key);
        Script().steps = 2;
        QStringList seen;
        const auto draws = SharedRandom().Draws();
        // The first action presses the key under test and grants nothing, so the same step sleeps
        // again. The two clicks then release steps 1 and 2, which makes three sleeps for two
        // steps.
        sleeps.actions = {[&] {
                              Press(QKeyCombination(key));
                              // Mode and grant are joined in one string, so a key that wrongly
                              // granted a step shows up as a longer text in the comparison below.
                              seen << ObservedMode(*w) + (w->State().StepGranted ? " granted" : "");
                          },
                          [&] { Click(w->Ui().cmd_Next); }, [&] { Click(w->Ui().cmd_Next); }};
        Click(w->Ui().cmd_Bubble);
        QCOMPARE(seen, QStringList{kStepMode});
        QCOMPARE(sleeps.sleeps, 3); // the key granted nothing: the first step waited on
        QCOMPARE(SharedRandom().Draws(), draws);
        QCOMPARE(Script().stepsDone, 2);
    }

    // Orca's review keys (keypad 6: next word, keypad 1: previous character, keypad 8: current
    // line) neither step, nor finish, nor move the focus, during a wait or at idle.
    void keypadKeysDoNothing_data() {
        QTest::addColumn<Qt::Key>("key");
        for (Qt::Key k : {Qt::Key_6, Qt::Key_Right, Qt::Key_1, Qt::Key_End, Qt::Key_8, Qt::Key_Up,
                          Qt::Key_Minus, Qt::Key_Left}) {
            QTest::newRow(qPrintable(KeyName(QKeyCombination(k)))) << k;
        }
    }
    void keypadKeysDoNothing() {
        QFETCH(Qt::Key, key);
        Script().steps = 2;
        QStringList seen;
        // The key goes to the focused widget, as a real key press would, and to the window when
        // nothing has the focus. The focus is compared afterwards because an arrow key can move it
        // between buttons.
        const auto pressOnFocus = [&] {
            QWidget* focused = QApplication::focusWidget();
            QTest::keyClick(focused ? focused : w.get(), key, Qt::KeypadModifier);
            seen << ObservedMode(*w) + (w->State().StepGranted ? " granted" : "") +
                        (QApplication::focusWidget() == focused ? "" : " focus moved");
        };
        sleeps.actions = {pressOnFocus, [&] { Click(w->Ui().cmd_Next); },
                          [&] { Click(w->Ui().cmd_Next); }};
        // QApplication::focusWidget() is null while no window of the program is active, so the
        // window must be active before the run or the focus checks would compare nothing.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        Click(w->Ui().cmd_Bubble);
        QCOMPARE(seen, QStringList{kStepMode});
        QCOMPARE(sleeps.sleeps, 3); // the key granted nothing: the first step waited on
        QCOMPARE(Script().stepsDone, 2);
        // At idle, on the sort button that has the focus again.
        QWidget* focused = QApplication::focusWidget();
        // Stops the test here rather than sending a key to a null widget below.
        QVERIFY(focused);
        QTest::keyClick(focused, key, Qt::KeypadModifier);
        QCOMPARE(QApplication::focusWidget(), focused);
        QCOMPARE(ObservedMode(*w), kIdle);
        QCOMPARE(w->Ui().lbl_SortType->Text(), QString());
    }

    void presenterKeysGrantSteps_data() {
        QTest::addColumn<Qt::Key>("key");
        for (Qt::Key k : {Qt::Key_Right, Qt::Key_PageDown, Qt::Key_N}) {
            QTest::newRow(qPrintable(KeyName(QKeyCombination(k)))) << k;
        }
    }
    void presenterKeysGrantSteps() {
        QFETCH(Qt::Key, key);
        Script().steps = 3;
        const auto press = [&] { Press(QKeyCombination(key)); };
        // One press for each of the three steps. Exactly three sleeps show that no press was lost
        // and none granted two steps.
        sleeps.actions = {press, press, press};
        Click(w->Ui().cmd_Simple);
        QCOMPARE(sleeps.sleeps, 3);
        QCOMPARE(Script().stepsDone, 3);
        QCOMPARE(ObservedMode(*w), kIdle);
    }

    void finishAndPauseKeys_data() {
        QTest::addColumn<Qt::Key>("finish");
        QTest::newRow("F") << Qt::Key_F;
        QTest::newRow("End") << Qt::Key_End;
    }
    void finishAndPauseKeys() {
        QFETCH(Qt::Key, finish);
        Script().steps = 4;
        QStringList modes;
        // A run to the end does not wait, so no sleep action can interrupt it. This hook runs
        // inside the sort before a step and presses P at step 3, between two readings of the mode.
        Script().beforeStep = [&](int step) {
            if (step == 3) {
                modes << ObservedMode(*w);
                Press(QKeyCombination(Qt::Key_P)); // back to step mode
                modes << ObservedMode(*w);
            }
        };
        // The finish key releases step 1 and lets step 2 run on. After P the clicks on Next
        // release steps 3 and 4.
        sleeps.actions = {[&] { Press(QKeyCombination(finish)); }, [&] { Click(w->Ui().cmd_Next); },
                          [&] { Click(w->Ui().cmd_Next); }};
        Click(w->Ui().cmd_Bubble);
        QCOMPARE(modes, (QStringList{kRunToEnd, kStepMode}));
        QCOMPARE(sleeps.sleeps, 3); // steps 1, 3 and 4 waited; step 2 ran on
        QCOMPARE(ObservedMode(*w), kIdle);
    }

    void idleScrollBarKeepsItsKeys_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<int>("count");
        // The count starts at 50 and one notch of the bar is ten elements, so Right gives 60 and
        // Left 40.
        QTest::newRow("Right") << Qt::Key_Right << 60;
        QTest::newRow("Left") << Qt::Key_Left << 40;
        // The scroll bar's page keys as they always were: Page Up adds, Page Down takes away.
        QTest::newRow("Page Up") << Qt::Key_PageUp << 60;
        QTest::newRow("Page Down") << Qt::Key_PageDown << 40;
        QTest::newRow("Home") << Qt::Key_Home << 10;
        QTest::newRow("End") << Qt::Key_End << 400;
    }
    void idleScrollBarKeepsItsKeys() {
        QFETCH(Qt::Key, key);
        QFETCH(int, count);
        w->Ui().scr_NumElement->setFocus(Qt::TabFocusReason);
        const auto draws = SharedRandom().Draws();
        // Sent to the bar and not to the window: at idle the bar has first use of the keys that
        // step a waiting run.
        Press(QKeyCombination(key), w->Ui().scr_NumElement);
        QCOMPARE(int(w->State().NumElements), count);
        // The bar counts in tens, so End puts it at 40 for 400 elements.
        QCOMPARE(w->Ui().scr_NumElement->value(), count / 10);
        // The new count is filled once: End must draw exactly 400 numbers, not 400 for every value
        // passed on the way.
        QCOMPARE(SharedRandom().Draws(), draws + static_cast<std::uint64_t>(count));
        QCOMPARE(ObservedMode(*w), kIdle);
    }

    void keysLeaveTheFocusWhereItIs() {
        Script().steps = 3;
        QList<QWidget*> before;
        QList<QWidget*> after;
        // Looks up the focused widget afresh for each press and records it before and after.
        // Stepping can enable or disable buttons, and Qt moves the focus away from a widget that
        // is disabled.
        const auto press = [&](Qt::Key key) {
            before << QApplication::focusWidget();
            Press(QKeyCombination(key), QApplication::focusWidget());
            after << QApplication::focusWidget();
        };
        // The first Right leads to step 2. There Left and Right go back and forth in the history
        // and Page Down leads to step 3, where Left and Page Down do the same and the last Right
        // ends the run.
        sleeps.actions = {[&] {
                              w->Ui().cmd_Next->setFocus();
                              press(Qt::Key_Right);
                          },
                          [&] {
                              press(Qt::Key_Left);
                              press(Qt::Key_Right);
                              press(Qt::Key_PageDown);
                          },
                          [&] {
                              w->Ui().cmd_Finish->setFocus();
                              press(Qt::Key_Left);
                              press(Qt::Key_PageDown);
                              press(Qt::Key_Right);
                          }};
        Press(QKeyCombination(Qt::Key_2));
        QCOMPARE(Script().stepsDone, 3);
        QCOMPARE(before.size(), 7);
        // The three actions press 1, 3 and 3 keys, so index 4 is the first press of the third
        // action, just after the focus was put on Finish.
        QVERIFY(before[0] == w->Ui().cmd_Next && before[4] == w->Ui().cmd_Finish);
        QCOMPARE(after, before);
    }

    void tooltipsNameTheKeys() {
        QCOMPARE(w->Ui().cmd_Next->toolTip(), QString("Keys: Right, Page Down, N"));
        QCOMPARE(w->Ui().cmd_Finish->toolTip(), QString("Keys: F, End"));
        QCOMPARE(w->Ui().cmd_pause->toolTip(), QString("Key: P"));
        QCOMPARE(w->Ui().cmd_Show->toolTip(), QString("Key: S"));
        QCOMPARE(w->Ui().cmd_Fill->toolTip(), QString("Key: R"));
        // The position in this array gives the digit: index 0 is key 1 and index 7 is key 8.
        const QPushButton* inLayoutOrder[] = {w->Ui().cmd_Simple,     w->Ui().cmd_Bubble,
                                              w->Ui().cmd_BubbleStop, w->Ui().cmd_Selection,
                                              w->Ui().cmd_Insertion,  w->Ui().cmd_Merge,
                                              w->Ui().cmd_Shell,      w->Ui().cmd_Quick};
        for (int d = 0; d < 8; ++d) {
            const QStringList lines = inLayoutOrder[d]->toolTip().split('\n');
            QCOMPARE(lines.size(), 2);
            // The line on how the button's own sort works.
            const auto& buttons = w->Ui().SortButtons;
            // The sort buttons are indexed like the sort table, which need not be the layout's
            // order. The description is therefore looked up by the button's place there, not by d.
            const auto s = std::find(buttons.begin(), buttons.end(), inLayoutOrder[d]);
            QCOMPARE(lines[0], Utf8Text(SortTable()[s - buttons.begin()].description));
            QCOMPARE(lines[1], QString("Key: %1").arg(d + 1));
        }
    }

    void keyListShowsWithoutStoppingTheRun() {
        Script().steps = 2;
        bool modal = true;
        // F1 grants no step, so the first step sleeps twice. The first N releases it, and the
        // second N, sent to the list, releases step 2.
        sleeps.actions = {[&] {
                              Press(QKeyCombination(Qt::Key_F1));
                              // Read during the run, with the variable true beforehand, so the
                              // check also fails if this action is never reached.
                              modal = w->Keys().KeyList()->isModal();
                          },
                          [&] { Press(QKeyCombination(Qt::Key_N)); },
                          [&] { Press(QKeyCombination(Qt::Key_N), w->Keys().KeyList()); }};
        Click(w->Ui().cmd_Merge);
        QVERIFY(w->Keys().KeyList() != nullptr);
        QVERIFY(w->Keys().KeyList()->isVisible());
        QVERIFY(!modal);
        // The first wait went on sleeping with the list open; a key pressed in the list acts on
        // the window as well.
        QCOMPARE(sleeps.sleeps, 3);
        QCOMPARE(Script().stepsDone, 2);
        const QString list = w->Keys().KeyList()->findChild<QLabel*>()->text();
        for (const KeyRow& row : KeyTable()) {
            // The label's text is HTML, so the names are escaped before the search; a key name
            // with a special character would otherwise not be found. A failure prints what the row
            // does.
            QVERIFY2(list.contains(KeyNames(row).toHtmlEscaped()), row.what.data());
        }
    }

    // The list stands on the screen at every zoom: whole where it has room, scrolling where it
    // has not (the offscreen screen is 800 x 800), its last row and column reached by scrolling.
    void keyListStaysOnTheScreen_data() {
        QTest::addColumn<int>("percent");
        QTest::addColumn<bool>("whole");
        QTest::newRow("50 %") << 50 << true;
        QTest::newRow("100 %") << 100 << false;
        QTest::newRow("300 %") << 300 << false;
    }
    void keyListStaysOnTheScreen() {
        QFETCH(int, percent);
        QFETCH(bool, whole);
        // The zoom is set before F1, so the list opens at the size under test.
        w->SetZoom({percent, false});
        Press(QKeyCombination(Qt::Key_F1));
        auto* list = static_cast<KeyListDialog*>(w->Keys().KeyList());
        QVERIFY(list->isVisible());
        const QRect screen = list->screen()->availableGeometry();
        // The frame geometry includes the title bar and borders, so the whole window has to fit
        // the available area, not just its contents.
        QVERIFY2(screen.contains(list->frameGeometry()),
                 qPrintable(QString("%1 x %2").arg(list->width()).arg(list->height())));
        // Retries while events are processed, since the layout may settle only after the dialog is
        // shown.
        QTRY_COMPARE(list->ShowsWhole(), whole);
        auto* area = list->findChild<QScrollArea*>();
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
        const QWidget* text = list->findChild<QLabel*>();
        // The last pixel of the text lies one less than its size, so 600 x 900 ends at 599, 899.
        // Mapped into the viewport after scrolling, that point must fall inside the visible part.
        const QPoint end = text->mapTo(
            area->viewport(), QPoint(text->sizeHint().width() - 1, text->sizeHint().height() - 1));
        QVERIFY(area->viewport()->rect().contains(end));
    }
};

QTEST_MAIN(TestKeys)
#include "tst_keys.moc"
