// The lesson panel on a real X server with a window manager: the key L during a Quick Sort of
// 60 shows the panel beside the layout, which stays exactly as it was, with the step's line lit;
// Right and Left move the lit line with the step on screen. Values typed into the panel's field
// give the keys back to the window once Enter takes them.

#include "display/lesson_panel.h"
#include "sorting/listings.h"
#include "x11_pictures.h"

using namespace x11;

namespace {

// The designed client area: the layout's controls reach 15135 x 10815 twips.
constexpr int kLayoutWidth = 15135;
constexpr int kLayoutHeight = 10815;

QImage LayoutOf(const QImage& client) {
    return client.copy(QRect(Px(0, 0), Px(kLayoutWidth, kLayoutHeight)));
}

// The panel beside the layout, with the given line of the quick sort's listing lit: its ground,
// and each line's band, where a panel of that size paints it, in the blank between the line's
// number and its text.
QString CheckPanel(const QImage& client, int line) {
    const int left = kLayoutWidth + LessonPlace::kGap;
    const QPoint ground = Px(left + LessonPlace::kWidth / 2, LessonPlace::kTop + 240);
    if (client.pixel(ground) != qRgb(255, 255, 255)) {
        return "panel ground: " + ColourText(client.pixel(ground));
    }
    LessonPanel panel(nullptr,
                      [](const std::string&, std::string&) { return std::optional<Values>(); });
    const Listing listing = ListingOf("quick");
    panel.Show(LessonView{"Quick Sort", listing, 0, {}, {}});
    const QSize size(LessonPlace::kWidth / 15, qRound(LessonPlace::kHeight / 15.0));
    for (int row = 1; row <= static_cast<int>(listing.size()); ++row) {
        const QRectF band = panel.LineBand(row, size);
        const QPoint at = Px(left + 555, LessonPlace::kTop) + QPoint(0, int(band.center().y()));
        const bool lit = client.pixel(at) == qRgb(255, 255, 0);
        if (lit != (row == line)) {
            return QString("line %1 %2 lit (%3)")
                .arg(row)
                .arg(lit ? "is" : "is not")
                .arg(ColourText(client.pixel(at)));
        }
    }
    return {};
}

} // namespace

class TestX11Lesson : public QObject {
    Q_OBJECT
    XServer x;

private slots:
    // Wide enough for the layout and the panel beside it at 100 %.
    void initTestCase() { QVERIFY2(x.Start(true, {1600, 1024}), "Xvfb and openbox did not start"); }

    void keyShowsThePanelBesideTheLayout() {
        const std::vector<TracedStep> steps = Trace({"quick", "--count", "60", "--lines"});
        QVERIFY(steps.size() > 3);
        Program p(x);
        QVERIFY(p.Start({"--count", "60", "--sort", "quick"}));
        QImage before;
        QString finding = p.WaitFor([&](const QImage& client) {
            before = LayoutOf(client);
            return CheckStep(client, steps[0]);
        });
        QVERIFY2(finding.isEmpty(), qPrintable("step 1: " + finding));
        // A key press frames the focused control from then on; P acts on nothing here.
        p.Key("p");
        // The grab of a settled step is the same from one grab to the next.
        finding = p.WaitFor([&](const QImage& client) {
            const QImage now = LayoutOf(client);
            const bool same = now == before;
            before = now;
            return same ? QString() : QString("still drawing");
        });
        QVERIFY2(finding.isEmpty(), qPrintable(finding));

        p.Key("l");
        finding = p.WaitFor([&](const QImage& client) {
            const QString panel = CheckPanel(client, steps[0].line);
            if (!panel.isEmpty()) {
                return panel;
            }
            return LayoutOf(client) == before ? QString()
                                              : QString("the layout changed under the panel");
        });
        QVERIFY2(finding.isEmpty(), qPrintable("L: " + finding));

        p.Key("Right");
        finding = p.WaitFor([&](const QImage& client) {
            const QString step = CheckStep(client, steps[1]);
            return step.isEmpty() ? CheckPanel(client, steps[1].line) : step;
        });
        QVERIFY2(finding.isEmpty(), qPrintable("step 2: " + finding));
        QVERIFY(steps[1].line != steps[0].line);
        p.Key("Left");
        finding = p.WaitFor([&](const QImage& client) {
            const QString step = CheckStep(client, steps[0]);
            return step.isEmpty() ? CheckPanel(client, steps[0].line) : step;
        });
        QVERIFY2(finding.isEmpty(), qPrintable("back to step 1: " + finding));
    }

    // Values typed into the panel's field and taken by Enter give the keys back: R fills with
    // them and 2 starts a Bubble Sort of them (neither types into the field), and Right from
    // the field steps the run.
    void valuesFieldGivesTheKeysBack() {
        const std::vector<TracedStep> steps = Trace({"bubble", "--values", "6000,5000,4000,3000"});
        QVERIFY(steps.size() > 2);
        Program p(x);
        QVERIFY(p.Start({"--panel", "--values", "6000,5000,4000"}));
        QString finding = p.WaitFor([](const QImage& client) {
            return CheckBars(client, {0, 6000, 5000, 4000},
                             [](int) { return QColor(kNeutralBarColour); });
        });
        QVERIFY2(finding.isEmpty(), qPrintable("start-up: " + finding));
        // The shape box and the values field under it, clicked 225 twips into their height.
        // Choosing typed values puts the focus in the field.
        const int left = kLayoutWidth + LessonPlace::kGap + LessonPlace::kChoiceLeft + 1500;
        const QPoint shapeBox = Px(left, LessonPlace::kTop + LessonPlace::kShapeBoxTop + 225);
        const QPoint field = Px(left, LessonPlace::kTop + LessonPlace::kValuesFieldTop + 225);
        p.Click(shapeBox);
        QTest::qWait(300);
        p.Key("End");
        p.Key("Return");
        QTest::qWait(300);
        x.Tool("xdotool", {"type", "--delay", "20", "6000,5000,4000,3000"});
        p.Key("Return");
        p.Key("r");
        finding = p.WaitFor([](const QImage& client) {
            return CheckBars(client, {0, 6000, 5000, 4000, 3000},
                             [](int) { return QColor(kNeutralBarColour); });
        });
        QVERIFY2(finding.isEmpty(), qPrintable("R after Enter: " + finding));
        p.Key("2");
        finding = p.WaitFor([&](const QImage& client) { return CheckStep(client, steps[0]); });
        QVERIFY2(finding.isEmpty(), qPrintable("2 after Enter: " + finding));
        p.Click(field);
        p.Key("Right");
        finding = p.WaitFor([&](const QImage& client) { return CheckStep(client, steps[1]); });
        QVERIFY2(finding.isEmpty(), qPrintable("Right in the field: " + finding));
    }
};

QTEST_MAIN(TestX11Lesson)
#include "tst_x11_lesson.moc"
