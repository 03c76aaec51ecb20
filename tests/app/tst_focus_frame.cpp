// The focus frame: it shows round the focused button or scroll bar once the keyboard is used, in
// every palette, and leaves every pixel of the control itself as it was.

#include "display/twips.h"
#include "window_fixture.h"

using namespace testing;

namespace {

// The ring of pixels kGap outside the control, kWidth wide, all in the frame's colour.
bool RingIsDrawn(const QImage& window, const QRect& control) {
    const int inner = FocusFrame::kGap;
    const int outer = FocusFrame::kGap + FocusFrame::kWidth;
    const QRect out = control.adjusted(-outer, -outer, outer, outer);
    const QRect in = control.adjusted(-inner, -inner, inner, inner);
    for (int y = out.top(); y <= out.bottom(); ++y) {
        for (int x = out.left(); x <= out.right(); ++x) {
            if (!in.contains(x, y) && window.pixelColor(x, y) != QColor(Qt::black)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

class TestFocusFrame : public QObject, public FakeSorts {
    Q_OBJECT

    std::unique_ptr<frm_SortMain> w;

private slots:
    void init() {
        w = std::make_unique<frm_SortMain>(Services());
        w->Load();
        // Large enough to hold every control: the offscreen screen is smaller.
        w->showNormal();
        w->resize(1100, 800);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }
    void cleanup() { w.reset(); }

    void noFrameUntilAKeyIsPressed() {
        const QImage before = w->grab().toImage();
        w->Ui().cmd_Fill->setFocus(Qt::OtherFocusReason);
        QCOMPARE(w->Ui().focusFrame->Target(), nullptr);
        QCOMPARE(w->grab().toImage(), before);
    }

    void tabFramesTheNextControlAndLeavesItsFaceExact_data() {
        QTest::addColumn<int>("palette");
        QTest::newRow("default") << int(PaletteId::Default);
        QTest::newRow("colour-blind") << int(PaletteId::ColourBlind);
    }
    void tabFramesTheNextControlAndLeavesItsFaceExact() {
        QFETCH(int, palette);
        w->SetPalette(static_cast<PaletteId>(palette));
        const QImage fillAlone =
            w->Ui().cmd_Fill->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage windowBefore = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
        w->Ui().cmd_Simple->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused != w->Ui().cmd_Simple);
        QCOMPARE(w->Ui().focusFrame->Target(), focused);

        // Move to Fill by Tab and look at it.
        for (int i = 0; i < 20 && QApplication::focusWidget() != w->Ui().cmd_Fill; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(w->Ui().focusFrame->Target(), w->Ui().cmd_Fill);
        const QImage window = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect fill = w->Ui().cmd_Fill->geometry();
        QVERIFY(RingIsDrawn(window, fill));
        // The button shows exactly as without focus, and so does the gap round it.
        QCOMPARE(window.copy(fill), fillAlone);
        QCOMPARE(window.copy(fill.adjusted(-1, -1, 1, 1)),
                 windowBefore.copy(fill.adjusted(-1, -1, 1, 1)));
        // Outside the ring nothing changed.
        const int outer = FocusFrame::kGap + FocusFrame::kWidth;
        const QRect ring = fill.adjusted(-outer, -outer, outer, outer);
        for (int y = 0; y < window.height(); y += 3) {
            for (int x = 0; x < window.width(); x += 3) {
                if (!ring.contains(x, y) && window.pixel(x, y) != windowBefore.pixel(x, y)) {
                    QFAIL(qPrintable(QString("pixel %1,%2 changed").arg(x).arg(y)));
                }
            }
        }
    }

    void theScrollBarIsFramedToo() {
        w->Ui().scr_NumElement->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(w->Ui().scr_NumElement, Qt::Key_Shift);
        QCOMPARE(w->Ui().focusFrame->Target(), w->Ui().scr_NumElement);
        QVERIFY(RingIsDrawn(w->grab().toImage(), w->Ui().scr_NumElement->geometry()));
    }

    void aClickTakesTheFrameAway() {
        w->Ui().cmd_Simple->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(w->Ui().cmd_Simple, Qt::Key_Shift);
        QCOMPARE(w->Ui().focusFrame->Target(), w->Ui().cmd_Simple);
        QTest::mousePress(w->Ui().cmd_Show, Qt::LeftButton);
        QCOMPARE(w->Ui().focusFrame->Target(), nullptr);
        QTest::mouseRelease(w->Ui().cmd_Show, Qt::LeftButton);
        QCOMPARE(w->Ui().focusFrame->Target(), nullptr);
    }
};

QTEST_MAIN(TestFocusFrame)
#include "tst_focus_frame.moc"
