// The sound of the steps on a machine without an audio output: one line says so, and the window
// goes on silently, step for step as without sound; and which steps get a tone.

#include "window_fixture.h"

#include <QAudioDevice>
#include <QMediaDevices>

#include <iostream>
#include <sstream>

using namespace testing;

namespace {

// Catches what the window writes on standard error.
class CapturedErrors {
public:
    CapturedErrors() : previous_(std::cerr.rdbuf(text_.rdbuf())) {}
    ~CapturedErrors() { std::cerr.rdbuf(previous_); }
    std::string Text() const { return text_.str(); }

private:
    std::ostringstream text_;
    std::streambuf* previous_;
};

int Lines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

} // namespace

class TestSound : public QObject, public FakeSorts {
    Q_OBJECT

    std::unique_ptr<frm_SortMain> w;
    SleepScript sleeps;

private slots:
    void initTestCase() {
        if (!QMediaDevices::audioOutputs().isEmpty()) {
            QSKIP("This machine has an audio output; these tests are for one without.");
        }
    }
    void init() {
        w = LoadedWindow(*this, sleeps);
        Script().marks = [](int k) { return GraphMarks{-1, -1, k, -1, -1, -1}; };
    }
    void cleanup() { w.reset(); }

    void withoutAnOutputOneLineSaysSoAndStepsGoOn() {
        CapturedErrors errors;
        w->SetSoundOn(true);
        QVERIFY(w->Sound().On());
        QVERIFY(!w->Sound().Audible());
        QCOMPARE(Lines(errors.Text()), 1);
        QVERIFY2(errors.Text().find("no audio output") != std::string::npos, errors.Text().c_str());

        Script().steps = 3;
        sleeps.actions = {[&] { Click(w->Ui().cmd_Next); }, [&] { Click(w->Ui().cmd_Next); },
                          [&] { Click(w->Ui().cmd_Next); }};
        Click(w->Ui().cmd_Bubble);
        QCOMPARE(Script().stepsDone, 3);
        QCOMPARE(sleeps.sleeps, 3); // each step waited as without sound, once
        QCOMPARE(w->Sound().TonesDecided(), 3);
        QCOMPARE(ObservedMode(*w), kIdle);

        // Switching it off and on again says nothing more.
        w->SetSoundOn(false);
        w->SetSoundOn(true);
        QCOMPARE(Lines(errors.Text()), 1);
    }

    void offByDefault() {
        CapturedErrors errors;
        Script().steps = 2;
        sleeps.actions = {[&] { Click(w->Ui().cmd_Finish); }};
        Click(w->Ui().cmd_Simple);
        QVERIFY(!w->Sound().On());
        QCOMPARE(w->Sound().TonesDecided(), 0);
        QCOMPARE(errors.Text(), std::string());
    }

    void runToEndThinsTheTones() {
        CapturedErrors errors;
        w->SetSoundOn(true);
        // Each step takes a millisecond on this clock: 300 steps in 0.3 s.
        double now = 0;
        SetSoundClock([&] { return now += 0.001; });
        Script().steps = 300;
        Script().marks = [](int k) { return GraphMarks{-1, -1, k % 50 + 1, -1, -1, -1}; };
        sleeps.actions = {[&] { Click(w->Ui().cmd_Finish); }};
        Click(w->Ui().cmd_Quick);
        QCOMPARE(Script().stepsDone, 300);
        // The first step was shown in step mode; then at most 30 a second.
        QVERIFY(w->Sound().TonesDecided() >= 9);
        QVERIFY(w->Sound().TonesDecided() <= 1 + 10);
    }

    void stepsWithoutAColouredBarAreSilent() {
        CapturedErrors errors;
        w->SetSoundOn(true);
        Script().steps = 2;
        Script().marks = [](int) { return GraphMarks{3, -1, -1, -1, -1, 4}; };
        sleeps.actions = {[&] { Click(w->Ui().cmd_Finish); }};
        Click(w->Ui().cmd_Insertion);
        QCOMPARE(w->Sound().TonesDecided(), 0);
    }

    void keyMSwitchesTheSound() {
        CapturedErrors errors;
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QTest::keyClick(w.get(), Qt::Key_M);
        QVERIFY(w->Sound().On());
        QTest::keyClick(w.get(), Qt::Key_M);
        QVERIFY(!w->Sound().On());
        // On again, the output is looked for anew (an audio server may have come since); its
        // absence is told only once.
        QTest::keyClick(w.get(), Qt::Key_M);
        QVERIFY(w->Sound().On());
        QCOMPARE(w->Sound().Audible(), !QMediaDevices::defaultAudioOutput().isNull());
        QCOMPARE(Lines(errors.Text()), QMediaDevices::defaultAudioOutput().isNull() ? 1 : 0);
    }
};

QTEST_MAIN(TestSound)
#include "tst_sound.moc"
