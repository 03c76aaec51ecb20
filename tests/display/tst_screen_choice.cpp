// The screen a second window opens on, and a box of a given shape fitted into another.

#include "display/screen_choice.h"

#include <QtTest>

using namespace sortsteps;

// The test table carries ScreenBox in its columns through Qt's metatype system. The macro
// specialises a Qt template, so it has to stand at global scope.
Q_DECLARE_METATYPE(ScreenBox)

class TestScreenChoice : public QObject {
    Q_OBJECT

private slots:
    void otherScreen_data() {
        QTest::addColumn<int>("screens");
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("chosen");
        // The rows agree with stepping to the next index and wrapping at the end: of 3 screens
        // with the window on 2, (2 + 1) % 3 = 0. No screens still expects 0, where a plain
        // remainder would divide by zero.
        QTest::newRow("window on the first of two") << 2 << 0 << 1;
        QTest::newRow("window on the second of two") << 2 << 1 << 0;
        QTest::newRow("window on the last of three") << 3 << 2 << 0;
        QTest::newRow("one screen") << 1 << 0 << 0;
        QTest::newRow("no screens") << 0 << 0 << 0;
    }
    void otherScreen() {
        QFETCH(int, screens);
        QFETCH(int, window);
        QFETCH(int, chosen);
        QCOMPARE(OtherScreen(std::size_t(screens), std::size_t(window)), std::size_t(chosen));
    }

    void fittedBox_data() {
        QTest::addColumn<ScreenBox>("outer");
        QTest::addColumn<ScreenBox>("fitted");
        // The panel's shape, 6600 x 11900 twips.
        QTest::newRow("tall: full height")
            << ScreenBox{1024, 0, 1280, 1000} << ScreenBox{1024 + 363, 0, 554, 1000};
        // Height follows width here: 300 * 11900 / 6600 = 540.9, cut to 540, and the 460 left over
        // is halved into a top offset of 230.
        QTest::newRow("narrow: full width")
            << ScreenBox{0, 0, 300, 1000} << ScreenBox{0, 230, 300, 540};
        QTest::newRow("exact") << ScreenBox{5, 5, 660, 1190} << ScreenBox{5, 5, 660, 1190};
        QTest::newRow("empty") << ScreenBox{0, 0, 0, 0} << ScreenBox{0, 0, 0, 0};
    }
    void fittedBox() {
        QFETCH(ScreenBox, outer);
        QFETCH(ScreenBox, fitted);
        // Only the ratio of the two sides matters, so twips can be given beside a box in other
        // units.
        const ScreenBox box = FittedBox(outer, 6600, 11900);
        QCOMPARE(box, fitted);
    }
};

QTEST_GUILESS_MAIN(TestScreenChoice)
#include "tst_screen_choice.moc"
