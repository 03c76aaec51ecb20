// The screen a second window opens on, and a box of a given shape fitted into another.

#include "display/screen_choice.h"

#include <QtTest>

using namespace sortsteps;

Q_DECLARE_METATYPE(ScreenBox)
Q_DECLARE_METATYPE(std::vector<ScreenBox>)

class TestScreenChoice : public QObject {
    Q_OBJECT

private slots:
    void otherScreen_data() {
        QTest::addColumn<std::vector<ScreenBox>>("screens");
        QTest::addColumn<ScreenBox>("window");
        QTest::addColumn<int>("chosen");
        const ScreenBox projector{0, 0, 1024, 768};
        const ScreenBox laptop{1024, 0, 1280, 1024};
        QTest::newRow("window on the first")
            << std::vector{projector, laptop} << ScreenBox{0, 23, 1024, 745} << 1;
        QTest::newRow("window on the second")
            << std::vector{projector, laptop} << ScreenBox{1024, 23, 1280, 1001} << 0;
        QTest::newRow("mostly on the second")
            << std::vector{projector, laptop} << ScreenBox{900, 0, 800, 600} << 0;
        QTest::newRow("one screen") << std::vector{projector} << ScreenBox{0, 0, 800, 600} << 0;
        QTest::newRow("three, on the middle")
            << std::vector{projector, laptop, ScreenBox{2304, 0, 1920, 1080}}
            << ScreenBox{1024, 0, 1280, 1024} << 0;
        QTest::newRow("no screens") << std::vector<ScreenBox>{} << ScreenBox{0, 0, 10, 10} << 0;
    }
    void otherScreen() {
        QFETCH(std::vector<ScreenBox>, screens);
        QFETCH(ScreenBox, window);
        QFETCH(int, chosen);
        QCOMPARE(OtherScreen(screens, window), std::size_t(chosen));
    }

    void fittedBox_data() {
        QTest::addColumn<ScreenBox>("outer");
        QTest::addColumn<ScreenBox>("fitted");
        // The panel's shape, 6600 x 11900 twips.
        QTest::newRow("tall: full height")
            << ScreenBox{1024, 0, 1280, 1000} << ScreenBox{1024 + 363, 0, 554, 1000};
        QTest::newRow("narrow: full width")
            << ScreenBox{0, 0, 300, 1000} << ScreenBox{0, 230, 300, 540};
        QTest::newRow("exact") << ScreenBox{5, 5, 660, 1190} << ScreenBox{5, 5, 660, 1190};
        QTest::newRow("empty") << ScreenBox{0, 0, 0, 0} << ScreenBox{0, 0, 0, 0};
    }
    void fittedBox() {
        QFETCH(ScreenBox, outer);
        QFETCH(ScreenBox, fitted);
        const ScreenBox box = FittedBox(outer, 6600, 11900);
        QCOMPARE(box, fitted);
    }
};

QTEST_GUILESS_MAIN(TestScreenChoice)
#include "tst_screen_choice.moc"
