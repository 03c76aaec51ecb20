// Predict mode on a real X server with a window manager, by keys alone: Q, the key 2 for a
// Bubble Sort, and for each question Left and Right to the bars and Enter to mark them, then N.
// Some answers are the trace's marks, some are not; the marks under the judged bars, the
// panel's "Predicted" row and its closing line read what they must.

#include "display/graph_colours.h"
#include "display/lesson_panel.h"
#include "lesson/predict.h"
#include "sorting/listings.h"
#include "x11_pictures.h"

using namespace x11;

namespace {

// The designed client area's width: the panel stands beside it.
constexpr int kLayoutWidth = 15135;
const QSize kPanelSize(LessonPlace::kWidth / 15, qRound(LessonPlace::kHeight / 15.0));
const QPoint kPanelAt = Px(kLayoutWidth + LessonPlace::kGap, LessonPlace::kTop);

// The trace's steps as a history, for the questions asked before them.
StepHistory HistoryOf(const std::vector<TracedStep>& steps) {
    StepHistory history;
    for (std::size_t k = 0; k + 1 < steps.size(); ++k) {
        Values values(steps[k].values.begin(), steps[k].values.end());
        history.Record(values, steps[k].marks, {}, {}, steps[k].line);
    }
    return history;
}

// Step k's bars in their colours and heights, read a little right of each bar's centre, where
// the choice cursor (a dashed line through a bar's centre) never stands.
QString CheckStepBars(const QImage& client, const TracedStep& step) {
    const int count = static_cast<int>(step.values.size()) - 1;
    const BarLayout layout = LayoutOf(count);
    for (int i = 1; i <= count; ++i) {
        const int x = BarColumn(layout, i) + layout.barWidth / 3;
        const int y = static_cast<int>((kGraphY + layout.graphHeight - step.values[i] / 2) / 15);
        const QRgb want = StepColour(ColourOf(i, step.marks), kGraphBackground).rgb();
        if (step.values[i] >= 90 && client.pixel(x, y) != want) {
            return QString("bar %1: %2").arg(i).arg(ColourText(client.pixel(x, y)));
        }
    }
    return {};
}

// The strip's lowest rows under bar e: a judged bar's mark.
QRgb VerdictPixel(const QImage& client, int count, int e) {
    return client.pixel(BarColumn(LayoutOf(count), e), (kStripTop + kStripHeight) / 15 - 2);
}

// A part of the panel as the panel itself paints the view there.
QImage PanelPart(const LessonView& view, const QRectF& band) {
    LessonPanel panel(nullptr, [](const std::string&, std::string&) { return std::nullopt; });
    panel.Show(view);
    return panel.Picture(kPanelSize).copy(band.toAlignedRect());
}

// Pixel for pixel (a grab's unused alpha byte aside).
bool Same(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                return false;
            }
        }
    }
    return true;
}

// The same part of the panel on the screen.
QImage Part(const QImage& client, const QRectF& band) {
    return client.copy(band.toAlignedRect().translated(kPanelAt));
}

} // namespace

class TestX11Predict : public QObject {
    Q_OBJECT
    XServer x;

private slots:
    void initTestCase() { QVERIFY2(x.Start(true, {1600, 1024}), "Xvfb and openbox did not start"); }

    void keysAloneAnswerAndScore() {
        const QStringList values{"--values", "6000,1000,5000,2000,4000,3000"};
        const std::vector<TracedStep> steps = Trace(QStringList{"bubble", "--lines"} + values);
        const int count = 6;
        const std::vector<Question> questions = QuestionsOf(HistoryOf(steps), count);
        QVERIFY(questions.size() >= 4);
        Program p(x);
        QVERIFY(p.Start(QStringList{"--panel"} + values));
        p.Key("q");
        p.Key("2");
        QString finding = p.WaitFor([&](const QImage& c) { return CheckStepBars(c, steps[0]); });
        QVERIFY2(finding.isEmpty(), qPrintable("step 1: " + finding));

        // The first four questions: the first and third answered with the trace's marks, the
        // second and fourth with a bar the step does not mark.
        const GraphPalette& colours = PaletteFor(PaletteId::Default);
        int right = 0, asked = 0;
        std::size_t shown = 0;
        for (const Question& q : std::vector<Question>(questions.begin(), questions.begin() + 4)) {
            // On to the step the question follows.
            for (; shown + 1 < q.step; ++shown) {
                p.Key("n");
                finding =
                    p.WaitFor([&](const QImage& c) { return CheckStepBars(c, steps[shown + 1]); });
                QVERIFY2(finding.isEmpty(),
                         qPrintable(QString("step %1: ").arg(shown + 2) + finding));
            }
            const bool answerRight = asked % 2 == 0;
            std::vector<int> marks = q.answer;
            if (!answerRight) {
                int other = 1;
                while (std::count(q.answer.begin(), q.answer.end(), other) +
                           std::count(q.given.begin(), q.given.end(), other) >
                       0) {
                    ++other;
                }
                marks = {other};
            }
            for (const int e : marks) {
                // To the first bar, whatever bar the cursor stands on, then on to e.
                for (int k = 1; k < count; ++k) {
                    p.Key("Left");
                }
                for (int k = 1; k < e; ++k) {
                    p.Key("Right");
                }
                p.Key("Return");
            }
            p.Key("n");
            ++shown;
            ++asked;
            right += answerRight ? 1 : 0;
            const Judgement judged = Judge(q, marks);
            QCOMPARE(judged.right, answerRight);
            finding = p.WaitFor([&](const QImage& c) {
                QString bars = CheckStepBars(c, steps[shown]);
                if (!bars.isEmpty()) {
                    return bars;
                }
                for (const JudgedBar& bar : judged.bars) {
                    const QColor want = bar.verdict == Verdict::Right   ? colours.greenMarker
                                        : bar.verdict == Verdict::Wrong ? colours.redMarker
                                                                        : colours.yellowMarker;
                    if (VerdictPixel(c, count, bar.element) != want.rgb()) {
                        return QString("under bar %1: %2")
                            .arg(bar.element)
                            .arg(ColourText(VerdictPixel(c, count, bar.element)));
                    }
                }
                return QString();
            });
            QVERIFY2(
                finding.isEmpty(),
                qPrintable(QString("answer %1 at step %2: ").arg(asked).arg(shown + 1) + finding));
        }
        QCOMPARE(right, 2);

        // Finish asks no more; the score of the four answers stays, and closes the run.
        p.Key("f");
        LessonView view{"Bubble Sort", ListingOf("bubble"), 0, {}, {}};
        view.counts = {{"Steps", "", ""},
                       {"Comparisons", "", ""},
                       {"Exchanges", "", ""},
                       {"Predicted", QString::fromStdString(ScoreText(right, asked)), ""}};
        view.predict = true;
        view.predictLines = {QString::fromStdString(FinalScoreText("Bubble Sort", right, asked))};
        LessonPanel bands(nullptr, [](const std::string&, std::string&) { return std::nullopt; });
        const QRectF scoreRow = bands.CountRowBand(4, kPanelSize);
        const QRectF closing = bands.PredictBand(kPanelSize);
        const QImage wantRow = PanelPart(view, scoreRow);
        const QImage wantClosing = PanelPart(view, closing);
        finding = p.WaitFor([&](const QImage& c) {
            if (!Same(Part(c, scoreRow), wantRow)) {
                return QString("the Predicted row does not read %1")
                    .arg(QString::fromStdString(ScoreText(right, asked)));
            }
            if (!Same(Part(c, closing), wantClosing)) {
                return QString("the closing line is not the final score");
            }
            return QString();
        });
        QVERIFY2(finding.isEmpty(), qPrintable("after F: " + finding));
    }
};

QTEST_MAIN(TestX11Predict)
#include "tst_x11_predict.moc"
