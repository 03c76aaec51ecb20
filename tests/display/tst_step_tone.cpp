// The tone of a step: its pitch, its samples, which bar it sounds, and the thinning of tones in
// run-to-end mode.

#include "display/step_tone.h"

#include <QtTest>

#include <algorithm>
#include <cmath>

using namespace sortsteps;

// Turns bar values, graph marks and times into sound decisions and checks each stage: value to
// pitch, pitch to samples, marks to the bar that sounds, and times to tones kept or dropped. Most
// checks are data-driven, with a _data function filling the rows that the function of the same
// name fetches. Sample checks rebuild the expected sine in the test and compare against it. The
// thinner keeps state between calls, so its tests feed one object times in rising order. This
// declaration makes GraphMarks known to Qt's meta-type system, which lets it be a column type.
Q_DECLARE_METATYPE(GraphMarks)

namespace {

// Upward zero crossings per second over samples [from, to).
double MeasuredFrequency(const std::vector<float>& s, int from, int to, int sampleRate) {
    // The first crossing only opens the measurement and later ones close a cycle, so the partial
    // periods at both ends do not count. At 120 Hz and 48000 samples a second a period is 400
    // samples: seven crossings make 6 cycles over about 2400 samples, or 120 Hz. With fewer than
    // two crossings the result is 0.0 / 0, a NaN, which fails the caller's comparison.
    int first = -1, last = -1, cycles = 0;
    for (int i = from + 1; i < to; ++i) {
        if (s[i - 1] < 0 && s[i] >= 0) {
            if (first < 0) {
                first = i;
            } else {
                ++cycles;
            }
            last = i;
        }
    }
    return cycles * static_cast<double>(sampleRate) / (last - first);
}

// Marks not set here keep the defaults of GraphMarks; the rows for gapped and section steps start
// from this and fill in the rest.
GraphMarks Plain(int red, int yellow, int green, int hide) {
    GraphMarks m;
    m.IRed = red;
    m.IYellow = yellow;
    m.IGreen = green;
    m.iHide = hide;
    return m;
}

} // namespace

class TestStepTone : public QObject {
    Q_OBJECT
private slots:
    void frequencyRisesWithTheValue_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<double>("hz");
        QTest::newRow("0") << 0 << 120.0;
        QTest::newRow("the graph's height") << 6375 << 1200.0;
        // 120 + 1080 * 3187 / 6375 is about 659.92 Hz. The leading 1080.0 keeps the whole
        // expression in floating point.
        QTest::newRow("half") << 3187 << 120.0 + 1080.0 * 3187 / 6375;
        // Values outside 0 to 6375 are held at the ends of the pitch range: 7000 sounds like 6375,
        // and -5 in the next row like 0.
        QTest::newRow("above the height") << 7000 << 1200.0;
        QTest::newRow("below 0") << -5 << 120.0;
    }
    void frequencyRisesWithTheValue() {
        QFETCH(int, value);
        QFETCH(double, hz);
        QCOMPARE(ToneFrequency(value, 6375), hz);
    }

    void samplesAreASixtyMillisecondSineThatFadesInAndOut_data() {
        QTest::addColumn<double>("hz");
        QTest::addColumn<int>("rate");
        QTest::newRow("lowest, 48 kHz") << 120.0 << 48000;
        QTest::newRow("highest, 48 kHz") << 1200.0 << 48000;
        QTest::newRow("middle, 44.1 kHz") << 660.0 << 44100;
    }
    void samplesAreASixtyMillisecondSineThatFadesInAndOut() {
        QFETCH(double, hz);
        QFETCH(int, rate);
        const std::vector<float> s = ToneSamples(hz, rate);
        const int n = static_cast<int>(s.size());
        // 48000 gives 2880 samples with fades of 480, and 44100 gives 2646 with fades of 441.
        QCOMPARE(n, rate * 60 / 1000);
        const int fade = rate * 10 / 1000;

        // Silent at both ends, so that a tone starts and stops without a click.
        QCOMPARE(s.front(), 0.0f);
        QVERIFY(std::abs(s.back()) < 1e-6f);
        // The loudness, read where the sine is far from 0, grows through the attack, stays at
        // its full level and shrinks through the release.
        const double step = 2 * M_PI * hz / rate;
        std::vector<std::pair<int, double>> envelope;
        for (int i = 0; i < n; ++i) {
            const double sine = std::sin(step * i);
            // Dividing by a sine near 0 would blow up the rounding error of the float samples, so
            // only the louder half of the swing is used.
            if (std::abs(sine) > 0.5) {
                envelope.emplace_back(i, s[i] / (StepTone::kAmplitude * sine));
            }
        }
        // Without enough points the loop below would pass having compared almost nothing.
        QVERIFY(envelope.size() > 10);
        for (std::size_t k = 1; k < envelope.size(); ++k) {
            // Points are compared with the previous one kept, not the previous sample. At 48000
            // the attack covers indexes below 480 and the release those from 2400 on.
            const auto [i, e] = envelope[k];
            const double before = envelope[k - 1].second;
            if (i < fade) {
                QVERIFY(e >= before - 1e-5);
            } else if (i >= n - fade) {
                QVERIFY(e <= before + 1e-5);
            } else {
                QVERIFY(std::abs(e - 1.0) < 1e-5);
            }
        }
        // Full loudness between the fades, well inside full scale.
        QVERIFY(std::abs(*std::max_element(s.begin() + fade, s.end() - fade) -
                         StepTone::kAmplitude) < 0.01);
        QVERIFY(*std::max_element(s.begin(), s.end()) <= StepTone::kAmplitude + 1e-6);
        // No sample jumps further than the sine itself moves in one sample.
        const double largestStep = StepTone::kAmplitude * step + 1e-6;
        for (int i = 1; i < n; ++i) {
            QVERIFY(std::abs(s[i] - s[i - 1]) <= largestStep);
        }
        // The pitch.
        QVERIFY(std::abs(MeasuredFrequency(s, 0, n, rate) - hz) < hz * 0.02);
    }

    void soundingBar_data() {
        QTest::addColumn<GraphMarks>("marks");
        QTest::addColumn<int>("bar"); // -1: none
        QTest::newRow("red marker") << Plain(7, 3, 2, -1) << 7;
        // With no red marker the lowest coloured bar sounds, here green 4 before yellow 6.
        QTest::newRow("no red: first coloured") << Plain(-1, 6, 4, -1) << 4;
        QTest::newRow("green only") << Plain(-1, -1, 9, -1) << 9;
        QTest::newRow("the found step's green 0") << Plain(5, -1, 0, -1) << 5;
        QTest::newRow("a hidden bar is not coloured") << Plain(-1, -1, -1, 3) << -1;
        QTest::newRow("nothing marked") << Plain(-1, -1, -1, -1) << -1;
        // The test passes 10 as the number of bars, so red 11 is ignored and the choice falls to
        // green 2.
        QTest::newRow("red beyond the bars") << Plain(11, -1, 2, -1) << 2;
        GraphMarks gapped = Plain(-1, -1, -1, -1);
        gapped.IStart = 6;
        gapped.IStep = 4;
        QTest::newRow("gapped: the red element being placed") << gapped << 6;
        GraphMarks halves = Plain(-1, -1, -1, -1);
        halves.ILeft = 3;
        halves.IMiddle = 5;
        halves.IRight = 8;
        QTest::newRow("section halves: first coloured") << halves << 3;
        GraphMarks merged = halves;
        merged.IMiddle = std::nullopt;
        merged.ILeft = 4;
        QTest::newRow("merged section: first red") << merged << 4;
    }
    void soundingBar() {
        QFETCH(GraphMarks, marks);
        QFETCH(int, bar);
        const std::optional<int> found = SoundingBar(marks, 10);
        QCOMPARE(found.value_or(-1), bar);
    }

    void runToEndKeepsAtMostThirtyTonesASecond() {
        // A step every millisecond for three seconds.
        ToneThinner thinner;
        std::vector<double> played;
        // Where tones lie at least 1/30 s apart, this grid of whole milliseconds stretches the gap
        // to 34 ms, which leaves about 88 tones in three seconds. The lower limit of 87 below
        // allows for that.
        for (int ms = 0; ms < 3000; ++ms) {
            if (thinner.Admit(ms / 1000.0, true)) {
                played.push_back(ms / 1000.0);
            }
        }
        // Windows that start at a played tone are enough: a crowded second can be shifted to begin
        // at its first tone without losing one.
        for (std::size_t i = 0; i < played.size(); ++i) {
            const auto inWindow = std::count_if(played.begin() + i, played.end(),
                                                [&](double t) { return t < played[i] + 1.0; });
            QVERIFY(inWindow <= 30);
        }
        // Thinned, not silenced: close to 30 a second.
        QVERIFY(played.size() >= 87);
    }

    void stepModeKeepsEveryTone() {
        ToneThinner thinner;
        int played = 0;
        for (int ms = 0; ms < 100; ++ms) {
            played += thinner.Admit(ms / 1000.0, false) ? 1 : 0;
        }
        QCOMPARE(played, 100);
        // Thinning after a step-mode tone measures from it.
        QVERIFY(!thinner.Admit(0.1, true));
        // The last tone kept was at 0.099 s. The call at 0.1 comes 1 ms later and is refused,
        // while this one comes about 34.3 ms later and passes.
        QVERIFY(thinner.Admit(0.1 + 1.0 / 30, true));
    }
};

// No application object exists while these tests run, so a test added here cannot rely on an event
// loop.
QTEST_APPLESS_MAIN(TestStepTone)
#include "tst_step_tone.moc"
