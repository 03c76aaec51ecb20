// The focus across a change that disables the control that has it: handed on by Qt, or held
// on it while the focus memory holds, and back on it once it is enabled again.

#include "app/focus_memory.h"

#include <QPushButton>
#include <QtTest>

using namespace sortsteps;

namespace {

// A window that answers Qt's question where the focus goes next from its focus memory, as the
// program's window does.
class Window : public QWidget {
public:
    FocusMemory memory;
    QPushButton* first = new QPushButton("first", this);
    QPushButton* second = new QPushButton("second", this);

    Window() { second->move(0, 40); }

protected:
    bool focusNextPrevChild(bool next) override {
        return memory.Holding() || QWidget::focusNextPrevChild(next);
    }
};

} // namespace

class TestFocusMemory : public QObject {
    Q_OBJECT

private slots:
    void heldFocusStaysOnTheDisabledControl_data() {
        QTest::addColumn<bool>("hold");
        QTest::newRow("held") << true;
        QTest::newRow("handed on") << false;
    }
    void heldFocusStaysOnTheDisabledControl() {
        QFETCH(bool, hold);
        Window window;
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.first->setFocus(Qt::TabFocusReason);

        window.memory.Apply(&window, {{window.first, false}}, FocusMemory::Change::Plain, nullptr,
                            hold);
        QVERIFY(!window.first->isEnabled());
        QVERIFY(!window.memory.Holding());
        QCOMPARE(window.focusWidget(), hold ? window.first : window.second);

        window.memory.Apply(&window, {{window.first, true}}, FocusMemory::Change::Plain, nullptr);
        QCOMPARE(window.focusWidget(), window.first);
    }
};

QTEST_MAIN(TestFocusMemory)
#include "tst_focus_memory.moc"
