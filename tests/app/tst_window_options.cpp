// The window's command line: the palette and the sound.

#include "app/window_options.h"

#include <QtTest>

using namespace sortsteps;

// Each row pairs a list of arguments with the expected result, and one body parses them all.
// Nothing here needs a window.
class TestWindowOptions : public QObject {
    Q_OBJECT
private slots:
    void options_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("palette");
        QTest::addColumn<bool>("sound");
        QTest::addColumn<QString>("error"); // empty: good usage
        // The palette goes through the table as an int, so the enumeration need not be made known
        // to Qt's type system.
        const int standard = int(PaletteId::Default);
        const int colourBlind = int(PaletteId::ColourBlind);
        QTest::newRow("none") << QStringList{} << standard << false << "";
        QTest::newRow("colour-blind")
            << QStringList{"--palette", "colour-blind"} << colourBlind << false << "";
        QTest::newRow("both, with =")
            << QStringList{"--sound", "--palette=colour-blind"} << colourBlind << true << "";
        // The repeated value is the same both times: the repetition itself is the error, not a
        // contradiction.
        QTest::newRow("palette twice")
            << QStringList{"--palette", "default", "--palette", "default"} << standard << false
            << "--palette given more than once";
        QTest::newRow("no palette named")
            << QStringList{"--palette"} << standard << false << "--palette needs a value";
        QTest::newRow("unknown palette")
            << QStringList{"--palette", "grey"} << standard << false
            << "--palette: \"grey\" is not a palette (default or colour-blind)";
        QTest::newRow("stray argument") << QStringList{"colour-blind"} << standard << false
                                        << "unexpected argument \"colour-blind\"";
        QTest::newRow("unknown option")
            << QStringList{"--sound", "--loud"} << standard << true << "unknown option \"--loud\"";
    }
    void options() {
        QFETCH(QStringList, arguments);
        QFETCH(int, palette);
        QFETCH(bool, sound);
        QFETCH(QString, error);
        std::vector<std::string> args;
        for (const QString& a : arguments) {
            args.push_back(a.toStdString());
        }
        const WindowOptions options = ParseWindowOptions(args);
        // The error is compared for good rows too, where it must be empty, so a needless complaint
        // fails with its text shown.
        QCOMPARE(QString::fromStdString(options.error), error);
        // For a failing row the message is all that counts. Its palette and sound columns are not
        // compared, such as the true beside --loud.
        if (error.isEmpty()) {
            QCOMPARE(int(options.palette), palette);
            QCOMPARE(options.sound, sound);
        }
    }
};

// Parsing needs no application object, so this runs without one.
QTEST_APPLESS_MAIN(TestWindowOptions)
#include "tst_window_options.moc"
