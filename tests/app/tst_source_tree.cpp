// Whether the window runs from a build folder of its source tree, wherever that folder is, and
// the line it gives when no display can be opened.

#include "app/source_tree.h"

#include <QTemporaryDir>
#include <QtTest>

#include <fstream>

using namespace sortsteps;

class TestSourceTree : public QObject {
    Q_OBJECT
private slots:
    // A scratch folder holds a source tree (source/ with scripts/run.sh), another folder
    // without the script (other/), and the program's folder (bin/) with the row's cache.
    void lineForNoDisplay_data() {
        QTest::addColumn<QString>("cache");   // empty: no CMakeCache.txt beside the program
        QTest::addColumn<QString>("working"); // the working folder, in the scratch folder
        QTest::addColumn<QString>("says");    // what the line names; @ is the scratch folder
        const QString inSource = "CMAKE_CACHEFILE_DIR:INTERNAL=@/bin\n"
                                 "CMAKE_HOME_DIRECTORY:INTERNAL=@/source\n";
        QTest::newRow("build folder, run from the source tree") << inSource << "source"
                                                                << "use ./scripts/run.sh,";
        QTest::newRow("build folder, run from elsewhere") << inSource << "bin"
                                                          << "use @/source/scripts/run.sh,";
        QTest::newRow("installed: no cache") << QString() << "source"
                                             << "xvfb-run sortsteps";
        QTest::newRow("another project's cache") << "CMAKE_HOME_DIRECTORY:INTERNAL=@/other\n"
                                                 << "other"
                                                 << "xvfb-run sortsteps";
        QTest::newRow("a cache naming no source folder") << "CMAKE_CACHEFILE_DIR:INTERNAL=@/bin\n"
                                                         << "source"
                                                         << "xvfb-run sortsteps";
    }
    void lineForNoDisplay() {
        QFETCH(QString, cache);
        QFETCH(QString, working);
        QFETCH(QString, says);
        QTemporaryDir scratch;
        const std::filesystem::path root = scratch.path().toStdString();
        std::filesystem::create_directories(root / "source" / "scripts");
        std::filesystem::create_directories(root / "other");
        std::filesystem::create_directories(root / "bin");
        std::ofstream(root / "source" / "scripts" / "run.sh") << "#!/bin/sh\n";
        if (!cache.isEmpty()) {
            std::ofstream(root / "bin" / "CMakeCache.txt")
                << "# This is the CMakeCache file.\n"
                << cache.replace('@', scratch.path()).toStdString();
        }

        const std::string line =
            NoDisplayMessage(SourceTreeRunScript(root / "bin"), root / working.toStdString());
        QVERIFY(line.starts_with("sortsteps: no display could be opened; "));
        QVERIFY(line.ends_with("\n"));
        QCOMPARE(std::count(line.begin(), line.end(), '\n'), 1);
        QVERIFY2(line.find(says.replace('@', scratch.path()).toStdString()) != std::string::npos,
                 line.c_str());
        // Only a build folder points to the script.
        QCOMPARE(line.find("run.sh") != std::string::npos, !says.startsWith("xvfb"));
    }
};

QTEST_APPLESS_MAIN(TestSourceTree)
#include "tst_source_tree.moc"
