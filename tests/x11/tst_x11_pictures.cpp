// Ctrl+S on a real X server with a window manager: a real key press and the real save dialog
// give an animated GIF of the steps shown so far, each frame the window's picture of its step,
// and the run goes on.

#include "x11_pictures.h"

#include <QFileInfo>
#include <QImageReader>

using namespace x11;

namespace {

// The colours of the pixels, whatever the images keep in the bytes of an opaque pixel's alpha.
bool SamePixels(const QImage& a, const QImage& b, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qRgb(qRed(a.pixel(x, y)), qGreen(a.pixel(x, y)), qBlue(a.pixel(x, y))) !=
                qRgb(qRed(b.pixel(x, y)), qGreen(b.pixel(x, y)), qBlue(b.pixel(x, y)))) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

class TestX11Pictures : public QObject {
    Q_OBJECT
    XServer x;

private slots:
    void initTestCase() { QVERIFY2(x.Start(true), "Xvfb and openbox did not start"); }

    void saveKeyWritesTheStepsShownSoFar() {
        const std::vector<TracedStep> steps = Trace("bubble");
        QVERIFY(steps.size() > 3);
        Program p(x);
        QVERIFY(p.Start());
        QString finding = p.WaitFor(CheckStartUp);
        QVERIFY2(finding.isEmpty(), qPrintable(finding));

        // Three steps, each grabbed as the screen shows it.
        std::vector<QImage> shown;
        p.Key("2");
        for (std::size_t k = 0; k < 3; ++k) {
            QImage picture;
            finding = p.WaitFor([&](const QImage& client) {
                picture = client;
                return CheckStep(client, steps[k]);
            });
            QVERIFY2(finding.isEmpty(), qPrintable(QString("step %1: ").arg(k + 1) + finding));
            shown.push_back(picture);
            if (k < 2) {
                p.Key("Right");
            }
        }

        QTemporaryDir dir;
        const QString path = dir.filePath("steps.gif");
        p.Key("ctrl+s");
        // The dialog's file name field has the focus, its proposed name selected.
        QTest::qWait(1500);
        // First into /proc, whose kmsg a root's dialog must not read (it never answers), then
        // the real name over it.
        x.Tool("xdotool", {"type", "--delay", "20", "/proc/"});
        QTest::qWait(1500);
        x.Tool("xdotool", {"key", "ctrl+a"});
        x.Tool("xdotool", {"type", "--delay", "20", path});
        x.Tool("xdotool", {"key", "Return"});
        QDeadlineTimer deadline(15000);
        while (!QFileInfo::exists(path) && !deadline.hasExpired()) {
            QTest::qWait(100);
        }
        QVERIFY2(QFileInfo::exists(path), "no file was saved");

        QImageReader reader(path);
        const QRect graph(
            QPoint(0, 0),
            QSize(Px(15135, 6855).x(), Px(15135, 6855).y())); // the graph and the marker strip
        for (std::size_t k = 0; k < shown.size(); ++k) {
            const QImage frame = reader.read().convertToFormat(QImage::Format_RGB32);
            QVERIFY2(!frame.isNull(), qPrintable(QString("frame %1 missing").arg(k + 1)));
            QVERIFY2(SamePixels(frame, shown[k], graph),
                     qPrintable(QString("frame %1 is not the screen's step").arg(k + 1)));
        }
        QVERIFY(reader.read().isNull());

        // The run goes on: the next step comes with Right.
        p.Key("Right");
        finding = p.WaitFor([&](const QImage& client) { return CheckStep(client, steps[3]); });
        QVERIFY2(finding.isEmpty(), qPrintable(QString("step 4: ") + finding));
        QVERIFY(p.Process().state() == QProcess::Running);
    }
};

QTEST_MAIN(TestX11Pictures)
#include "tst_x11_pictures.moc"
