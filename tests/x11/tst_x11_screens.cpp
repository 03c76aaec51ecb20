// The lesson on the screens classrooms have, on real X servers with openbox: started with the
// panel and fit (or the panel shown by L during the run), every window of the program lies
// wholly on the screen, the key list too, at the zoom fit chooses; and the presenter view opens
// on the second screen, follows Next, Back and Finish, and closes alone.

#include "display/lesson_panel.h"
#include "display/screen_choice.h"
#include "display/zoom.h"
#include "sorting/listings.h"
#include "sorting/rounding.h"
#include "x11_pictures.h"

using namespace x11;

namespace {

// The layout's controls reach 15135 x 10815 twips; the panel stands beside them.
constexpr int kPanelLeft = 15135 + LessonPlace::kGap;
const QRgb kWindowGround = qRgb(0, 192, 192);

QRect FramedGeometry(const XServer& x, int screen, const QString& window) {
    const QString info = QString::fromLatin1(x.ToolOn(screen, "xwininfo", {"-id", window}));
    const auto field = [&](const char* name) {
        return QRegularExpression(QString(name) + R"(:\s+(-?\d+))").match(info).captured(1).toInt();
    };
    QRect r(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
            field("Height"));
    const QString extents =
        QString::fromLatin1(x.ToolOn(screen, "xprop", {"-id", window, "_NET_FRAME_EXTENTS"}));
    const QStringList parts = extents.section('=', 1).split(',', Qt::SkipEmptyParts);
    if (parts.size() == 4) {
        r.adjust(-parts[0].trimmed().toInt(), -parts[2].trimmed().toInt(),
                 parts[1].trimmed().toInt(), parts[3].trimmed().toInt());
    }
    return r;
}

// Every window of the program on this screen that is not wholly on it, or an empty text.
QString OffScreen(const XServer& x, qint64 pid, QSize screen) {
    const QStringList windows =
        QString::fromLatin1(
            x.Tool("xdotool", {"search", "--onlyvisible", "--pid", QString::number(pid)}))
            .split('\n', Qt::SkipEmptyParts);
    if (windows.isEmpty()) {
        return "no window shows";
    }
    for (const QString& window : windows) {
        const QRect framed = FramedGeometry(x, 0, window);
        if (!QRect(QPoint(0, 0), screen).contains(framed)) {
            return QString("window %1 at %2,%3 %4 x %5")
                .arg(window)
                .arg(framed.x())
                .arg(framed.y())
                .arg(framed.width())
                .arg(framed.height());
        }
    }
    return {};
}

// The zoom the window shows the panel at: found from the panel's left edge on a row below the
// layout, where only the window's ground stands left of it. 0 where no zoom explains it.
int ZoomOfPanel(const QImage& client) {
    for (int percent = Zoom::kLargest; percent >= Zoom::kSmallest; percent -= Zoom::kFitStep) {
        const double t = ZoomedTwipsPerPixel(kTwipsPerPixel, percent);
        const int y = static_cast<int>(11500 / t);
        const int left = static_cast<int>(RoundHalfEven(kPanelLeft / t));
        const int right = left + static_cast<int>(RoundHalfEven(LessonPlace::kWidth / t)) - 1;
        if (y >= client.height() || right >= client.width()) {
            continue;
        }
        bool groundBefore = true;
        for (int x = 0; x < left && groundBefore; ++x) {
            groundBefore = client.pixel(x, y) == kWindowGround;
        }
        if (groundBefore && client.pixel(left, y) != kWindowGround &&
            client.pixel(left + 3, y) == qRgb(255, 255, 255) &&
            client.pixel(right - 3, y) == qRgb(255, 255, 255)) {
            return percent;
        }
    }
    return 0;
}

// Which lines of the listing show lit in a panel painted at panel (a rectangle of image).
QString LitLines(const QImage& image, const QRect& panel, int expected) {
    LessonPanel model(nullptr,
                      [](const std::string&, std::string&) { return std::optional<Values>(); });
    const Listing listing = ListingOf("quick");
    model.Show(LessonView{"Quick Sort", listing, 0, {}, {}});
    // The blank between a line's number and its text, 555 twips into the panel.
    const int x = panel.left() + int(555.0 * panel.width() / LessonPlace::kWidth);
    for (int line = 1; line <= static_cast<int>(listing.size()); ++line) {
        const QRectF band = model.LineBand(line, panel.size());
        const QPoint at(x, panel.top() + int(band.center().y()));
        const bool lit = image.pixel(at) == qRgb(255, 255, 0);
        if (lit != (line == expected)) {
            return QString("line %1 %2 lit").arg(line).arg(lit ? "is" : "is not");
        }
    }
    return {};
}

} // namespace

class TestX11Screens : public QObject {
    Q_OBJECT

private slots:
    // The zoom is the largest in fit's steps that holds 21855 x 12020 twips in the client area
    // openbox leaves (the screen less its 19-pixel title bar).
    void classroomScreens_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("panelByKey");
        QTest::addColumn<int>("zoom");
        QTest::newRow("1024 x 768 projector") << QSize(1024, 768) << false << 70;
        QTest::newRow("1280 x 720") << QSize(1280, 720) << false << 85;
        QTest::newRow("1366 x 768") << QSize(1366, 768) << false << 90;
        QTest::newRow("1920 x 1080") << QSize(1920, 1080) << false << 130;
        QTest::newRow("3840 x 2160") << QSize(3840, 2160) << false << 260;
        QTest::newRow("1024 x 768, L during the run") << QSize(1024, 768) << true << 70;
    }
    void classroomScreens() {
        QFETCH(QSize, screen);
        QFETCH(bool, panelByKey);
        QFETCH(int, zoom);
        XServer x;
        QVERIFY2(x.Start(true, screen), "Xvfb and openbox did not start");
        Program p(x);
        QStringList arguments{"--sort", "quick", "--zoom", "fit"};
        if (!panelByKey) {
            arguments << "--panel";
        }
        QVERIFY(p.Start(arguments));
        if (panelByKey) {
            // The run waits on its first step at the zoom that fits the layout alone.
            QString finding = p.WaitFor([](const QImage& client) {
                return client.pixel(Px(240 + 7000, 120 + 6000)) == kWindowGround
                           ? QString("no graph yet")
                           : QString();
            });
            QVERIFY2(finding.isEmpty(), qPrintable(finding));
            p.Key("l");
        }
        int shown = 0;
        QString finding = p.WaitFor([&](const QImage& client) {
            shown = ZoomOfPanel(client);
            return shown == zoom ? QString() : QString("the panel shows at %1 %").arg(shown);
        });
        QVERIFY2(finding.isEmpty(), qPrintable(finding));
        QVERIFY(shown >= (screen.width() == 1024 ? 70 : 75));
        QCOMPARE(OffScreen(x, p.Process().processId(), screen), QString());
        qInfo("%d x %d: %d %%, the panel's text %d px", screen.width(), screen.height(), shown,
              LessonPanel::TextPixels(ZoomedTwipsPerPixel(kTwipsPerPixel, shown)));

        // The key list, at the same zoom, stands on the screen as well.
        p.Key("F1");
        QDeadlineTimer deadline(10000);
        QString keys;
        while (keys.isEmpty() && !deadline.hasExpired()) {
            keys = QString::fromLatin1(
                       x.Tool("xdotool", {"search", "--onlyvisible", "--name", "^Keys$"}))
                       .trimmed();
            QTest::qWait(50);
        }
        QVERIFY2(!keys.isEmpty(), "F1 showed no key list");
        QCOMPARE(OffScreen(x, p.Process().processId(), screen), QString());
    }

    // With a projector and a laptop screen, --presenter opens the view on the screen the window
    // is not on; it follows Right, Left and F, and closing it leaves the window running, where
    // V opens it again on the second screen.
    void presenterOnTheSecondScreen() {
        const std::vector<TracedStep> steps = Trace({"quick", "--count", "60", "--lines"});
        QVERIFY(steps.size() > 3);
        QVERIFY(steps[0].line != steps[1].line);
        XServer x;
        QVERIFY2(x.StartScreens(true, {{1024, 768}, {1280, 1024}}),
                 "Xvfb and two openbox did not start");
        Program p(x);
        QVERIFY(p.Start({"--presenter", "--count", "60", "--sort", "quick"}));
        QString finding =
            p.WaitFor([&](const QImage& client) { return CheckStep(client, steps[0]); });
        QVERIFY2(finding.isEmpty(), qPrintable("step 1: " + finding));

        // Waiting for it to show, or only looking.
        const auto findView = [&](bool wait = true) {
            QStringList args{"search",        "--screen", "1",
                             "--onlyvisible", "--name",   "presenter view"};
            if (wait) {
                args.insert(1, "--sync");
            }
            return QString::fromLatin1(x.ToolOn(1, "xdotool", args))
                .split('\n', Qt::SkipEmptyParts)
                .value(0);
        };
        const QString view = findView();
        QVERIFY2(!view.isEmpty(), "no presenter view on the second screen");
        const QRect framed = FramedGeometry(x, 1, view);
        QVERIFY2(QRect(0, 0, 1280, 1024).contains(framed), "the view stands off its screen");
        QVERIFY(x.Tool("xdotool",
                       {"search", "--screen", "0", "--onlyvisible", "--name", "presenter view"})
                    .trimmed()
                    .isEmpty()); // nothing of it on the projector
        const auto viewShows = [&](int line) {
            return p.WaitFor([&](const QImage&) {
                const QImage screen = x.Grab(1);
                if (screen.isNull()) {
                    return QString("no grab");
                }
                const QString info = QString::fromLatin1(x.ToolOn(1, "xwininfo", {"-id", view}));
                const auto field = [&](const char* name) {
                    return QRegularExpression(QString(name) + R"(:\s+(-?\d+))")
                        .match(info)
                        .captured(1)
                        .toInt();
                };
                const QRect client(field("Absolute upper-left X"), field("Absolute upper-left Y"),
                                   field("Width"), field("Height"));
                const ScreenBox box =
                    FittedBox({client.x(), client.y(), client.width(), client.height()},
                              LessonPlace::kWidth, LessonPlace::kHeight);
                return LitLines(screen, QRect(box.left, box.top, box.width, box.height), line);
            });
        };
        finding = viewShows(steps[0].line);
        QVERIFY2(finding.isEmpty(), qPrintable("view, step 1: " + finding));
        p.Key("Right");
        finding = viewShows(steps[1].line);
        QVERIFY2(finding.isEmpty(), qPrintable("view, step 2: " + finding));
        p.Key("Left");
        finding = viewShows(steps[0].line);
        QVERIFY2(finding.isEmpty(), qPrintable("view, back to step 1: " + finding));
        p.Key("f");
        // The trace ends with its final values; the run's last step is the one before.
        finding = viewShows(steps[steps.size() - 2].line);
        QVERIFY2(finding.isEmpty(), qPrintable("view, after Finish: " + finding));

        x.ToolOn(1, "xdotool", {"windowactivate", "--sync", view, "key", "alt+F4"});
        QDeadlineTimer deadline(10000);
        while (!findView(false).isEmpty() && !deadline.hasExpired()) {
            QTest::qWait(50);
        }
        QVERIFY2(findView(false).isEmpty(), "the view did not close");
        QVERIFY(p.Viewable());
        QCOMPARE(p.Process().state(), QProcess::Running);
        x.Tool("xdotool", {"windowactivate", "--sync", p.Window()});
        // The window manager says the window is active before the program has taken the focus
        // back from the closed view, and a key that comes between is lost: V is pressed again
        // while no view shows.
        QString reopened;
        for (int press = 0; press < 3 && reopened.isEmpty(); ++press) {
            p.Key("v");
            QDeadlineTimer shown(5000);
            while ((reopened = findView(false)).isEmpty() && !shown.hasExpired()) {
                QTest::qWait(50);
            }
        }
        QVERIFY2(!reopened.isEmpty(), "V opened no view on the second screen");
    }
};

QTEST_MAIN(TestX11Screens)
#include "tst_x11_screens.moc"
