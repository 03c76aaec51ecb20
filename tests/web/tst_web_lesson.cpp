// The page's core as the desktop compiler builds it: a link read as the command line is, the
// lesson's arrays and runs as the window makes them, and the pictures of a step where the
// window hides a line.

#include "app/announcer.h"
#include "app/window_keys.h"
#include "layout/key_table.h"
#include "layout/window_table.h"
#include "lesson/lesson_run.h"
#include "sorting/fill.h"
#include "sorting/listings.h"
#include "sorting/recording_steps.h"
#include "sorting/shapes.h"
#include "sorting/sort_table.h"
#include "web/page_data.h"
#include "web/web_lesson.h"

#include "display/bar_layout.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <functional>
#include <vector>

using namespace sortsteps;
using namespace sortsteps::web;

class TstWebLesson : public QObject {
    Q_OBJECT

private slots:
    void readsALink_data();
    void readsALink();
    void readsALinksShape_data();
    void readsALinksShape();
    void lessonIsTheWindows();
    void shapedLessonFillsInItsShape();
    void stepPictureHidesWhatTheWindowHides();
    void jsonTextEscapes();
    void keysAreTheWindows();
    void linkErrorsInThePagesWords_data();
    void linkErrorsInThePagesWords();
    void linksOwnParameters();
    void engineTellsWhatTheWindowTells();
    void predictModeAsThePageIsTold();
    void aTapChoosesTheNearestBar();
};

void TstWebLesson::readsALink_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("count");   // -1: none given
    QTest::addColumn<qint64>("seed"); // the generator's first state
    QTest::addColumn<QString>("values");
    QTest::addColumn<QString>("sort");
    QTest::addColumn<QString>("palette");
    QTest::addColumn<bool>("error");

    QTest::newRow("nothing") << "" << -1 << 5489LL << ""
                             << ""
                             << "default" << false;
    QTest::newRow("count and seed") << "?count=100&seed=7" << 100 << 7LL << ""
                                    << ""
                                    << "default" << false;
    QTest::newRow("values, commas escaped")
        << "values=6000%2C5000%2C1" << -1 << 5489LL << "6000,5000,1"
        << ""
        << "default" << false;
    QTest::newRow("sort and palette") << "sort=quick&palette=colour-blind" << -1 << 5489LL << ""
                                      << "quick"
                                      << "colour-blind" << false;
    QTest::newRow("a host's own parameter") << "fbclid=x1&count=20" << 20 << 5489LL << ""
                                            << ""
                                            << "default" << false;
    // A bad part spoils the whole link: the page shows start-up's lesson and says why.
    QTest::newRow("count off the bar") << "count=15&sort=quick" << -1 << 5489LL << ""
                                       << ""
                                       << "default" << true;
    QTest::newRow("value too large") << "values=1,7000" << -1 << 5489LL << ""
                                     << ""
                                     << "default" << true;
    QTest::newRow("no such sort") << "sort=bogo&count=20" << -1 << 5489LL << ""
                                  << ""
                                  << "default" << true;
    QTest::newRow("no such palette") << "palette=pink" << -1 << 5489LL << ""
                                     << ""
                                     << "default" << true;
}

void TstWebLesson::readsALink() {
    QFETCH(QString, query);
    QFETCH(int, count);
    QFETCH(qint64, seed);
    QFETCH(QString, values);
    QFETCH(QString, sort);
    QFETCH(QString, palette);
    QFETCH(bool, error);

    const LinkLesson link = ReadLink(query.toStdString());
    QCOMPARE(!link.error.empty(), error);
    QCOMPARE(link.array.count.value_or(-1), count);
    QCOMPARE(static_cast<qint64>(link.array.Seed()), seed);
    QStringList given;
    if (link.array.values) {
        for (std::size_t i = 1; i < link.array.values->size(); ++i) {
            given << QString::number((*link.array.values)[i]);
        }
    }
    QCOMPARE(given.join(','), values);
    QCOMPARE(link.sort != nullptr
                 ? QString::fromUtf8(link.sort->name.data(), int(link.sort->name.size()))
                 : QString(),
             sort);
    QCOMPARE(QString::fromUtf8(link.palette->name.data(), int(link.palette->name.size())), palette);
}

void TstWebLesson::readsALinksShape_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("shape"); // empty: none given
    QTest::addColumn<bool>("error");

    QTest::newRow("none") << "count=20"
                          << "" << false;
    QTest::newRow("ascending") << "shape=ascending&count=20"
                               << "ascending" << false;
    QTest::newRow("nearly sorted") << "sort=bubble&shape=nearly-sorted"
                                   << "nearly-sorted" << false;
    QTest::newRow("no such shape") << "shape=spiral"
                                   << "" << true;
    QTest::newRow("with values") << "values=3,2,1&shape=descending"
                                 << "" << true;
}

void TstWebLesson::readsALinksShape() {
    QFETCH(QString, query);
    QFETCH(QString, shape);
    QFETCH(bool, error);

    const LinkLesson link = ReadLink(query.toStdString());
    QCOMPARE(!link.error.empty(), error);
    const std::string_view name = link.array.shape ? NameOf(*link.array.shape) : "";
    QCOMPARE(QString::fromUtf8(name.data(), int(name.size())), shape);
}

// Start-up's array, a fill and a quick sort's run are what the window makes from the same
// generator: the sort's pivots come after the fills' draws.
void TstWebLesson::lessonIsTheWindows() {
    Lesson lesson{options::ArrayOptions{}};
    RandomSource random;
    Values values = StartupArray(kStartupElements, random);
    QCOMPARE(lesson.Array(), values);
    QCOMPARE(lesson.HeightScale(), 1);

    lesson.Fill();
    FillValues(values, kGraphHeight, random);
    QCOMPARE(lesson.Array(), values);

    const SortEntry& quick = *FindSort("quick");
    lesson.Record(quick);
    RecordingSteps expected(true);
    quick.procedure(values, expected, random);
    const auto steps = expected.ShownSteps();
    QCOMPARE(lesson.Steps().Size(), steps.size());
    for (std::size_t k = 0; k < steps.size(); ++k) {
        const RecordedStep step = lesson.Steps().At(k);
        QVERIFY2(step.values == steps[k].values && step.marks == steps[k].marks &&
                     step.lines == steps[k].lines,
                 qPrintable(QStringLiteral("step %1").arg(k + 1)));
    }
    QCOMPARE(lesson.Array(), values);
    QCOMPARE(lesson.FinalLegend(), expected.Legend());
    QCOMPARE(lesson.FinalLines(), expected.Lines());

    // Small given values are drawn taller, as in the window; a count change ends it.
    options::ArrayOptions given;
    given.values = Values{0, 3, 1, 2};
    Lesson small{given};
    QCOMPARE(small.HeightScale(), kGraphHeight / 3);
    small.ApplyCount(20);
    QCOMPARE(small.Count(), 20);
    QCOMPARE(small.HeightScale(), 1);
}

// A link's shape makes start-up's array and every fill and count change after it, as --shape
// does in the window: nearly sorted, whose exchanges draw from the generator, follows it draw
// for draw.
void TstWebLesson::shapedLessonFillsInItsShape() {
    const LinkLesson link = ReadLink("shape=nearly-sorted&count=30&seed=3");
    QVERIFY(link.error.empty());
    Lesson lesson{link.array};
    RandomSource random(3);
    Values values = StartupArray(30, Shape::NearlySorted, random);
    QCOMPARE(lesson.Array(), values);

    lesson.Fill();
    FillShape(values, Shape::NearlySorted, kGraphHeight, random);
    QCOMPARE(lesson.Array(), values);

    lesson.ApplyCount(20);
    values.assign(21, 0);
    FillShape(values, Shape::NearlySorted, kGraphHeight, random);
    QCOMPARE(lesson.Array(), values);

    // The best case on the page as in the window: an ascending array ends Bubble Exit Sort after
    // its first pass.
    Lesson ascending{ReadLink("shape=ascending").array};
    ascending.Record(*FindSort("bubble-exit"));
    QCOMPARE(ascending.Steps().Size(), std::size_t(50));
}

void TstWebLesson::stepPictureHidesWhatTheWindowHides() {
    const Values values{0, 100, 200, 300, 400};
    const auto& palette = look::kDefaultColours;
    // The insertion sort names element 0 when a value goes to the front: no green marker.
    GraphMarks marks;
    marks.IRed = 4;
    marks.IGreen = 0;
    marks.iHide = 2;
    marks.ISplit1 = 5; // right of the last bar
    marks.ISplit2 = 6; // beyond it: hidden
    const GraphPicture picture = StepPicture(values, marks, 1, 15.0, 1, palette);
    QCOMPARE(picture.bars.size(), std::size_t(4));
    QVERIFY(picture.markers[0].has_value());
    QCOMPARE(picture.markers[0]->x, picture.bars[3].x);
    QCOMPARE(picture.markers[0]->width, picture.bars[3].width);
    QVERIFY(!picture.markers[1].has_value());
    QVERIFY(!picture.markers[2].has_value());
    QVERIFY(picture.splits[0].has_value());
    QVERIFY(picture.splits[0]->x > picture.bars[3].x);
    QVERIFY(!picture.splits[1].has_value());
    QCOMPARE(picture.bars[1].colour, look::kGraphBackground);
    QCOMPARE(picture.bars[3].colour, palette.red);
    QCOMPARE(picture.bars[0].colour, palette.blue);
    QCOMPARE(picture.bars[2].y2, double(kGraphHeight - 300));

    // One bar has no spacing to place a split line by.
    GraphMarks one;
    one.ISplit1 = 1;
    QVERIFY(!StepPicture(Values{0, 50}, one, 1, 15.0, 1, palette).splits[0].has_value());
}

void TstWebLesson::jsonTextEscapes() {
    // Quotes and backslashes escaped, control characters as \u escapes.
    QCOMPARE(JsonText("say \"5\" \\ 6\n\x01"),
             std::string("\"say \\\"5\\\" \\\\ 6\\u000a\\u0001\""));
}

// The page names, matches and tells the keys as the window does: the same keys, spelt the same.
void TstWebLesson::keysAreTheWindows() {
    const auto& looks = look::KeyLooks();
    QCOMPARE(looks.size(), KeyTable().size());
    for (std::size_t r = 0; r < looks.size(); ++r) {
        QCOMPARE(looks[r].keys.size(), KeyTable()[r].keys.size());
        for (std::size_t k = 0; k < looks[r].keys.size(); ++k) {
            QCOMPARE(QString::fromStdString(look::KeyDisplayName(looks[r].keys[k])),
                     KeyName(KeyTable()[r].keys[k]));
        }
    }
    const auto& next = looks.front();
    QCOMPARE(look::KeyTip(next), std::string("Keys: Right, Page Down, N"));
}

// One rule for every parameter given twice; the command line's words without its dashes; and
// what the page may show of a parameter's text: control and direction characters by their code.
void TstWebLesson::linkErrorsInThePagesWords_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("error");
    QTest::newRow("sort twice") << "sort=quick&sort=merge"
                                << "sort given more than once";
    QTest::newRow("palette twice") << "palette=default&palette=default"
                                   << "palette given more than once";
    QTest::newRow("count twice") << "count=10&count=20"
                                 << "count given more than once";
    QTest::newRow("count off the bar") << "count=15"
                                       << "count must be 10 to 400 in steps of 10, not \"15\"";
    QTest::newRow("values and count") << "values=1,2&count=10"
                                      << "values and count exclude each other";
    QTest::newRow("zoom off its steps")
        << "zoom=110"
        << "zoom must be fit or 50 to 300 in steps of 25, not \"110\"";
    QTest::newRow("panel neither on nor off") << "panel=yes"
                                              << "panel must be on or off, not \"yes\"";
    QTest::newRow("predict neither on nor off") << "predict=2"
                                                << "predict must be on or off, not \"2\"";
}

void TstWebLesson::linkErrorsInThePagesWords() {
    QFETCH(QString, query);
    QFETCH(QString, error);
    const LinkLesson link = ReadLink(query.toStdString());
    QCOMPARE(QString::fromStdString(link.error), error);
    QVERIFY(link.sort == nullptr);
    // An override that would turn the notice around, a bell and a direction mark.
    QCOMPARE(QString::fromStdString(ShownInPage("\xe2\x80\xaekciuq \x07 \xe2\x80\x8f.")),
             QString("\\u202Ekciuq \\x07 \\u200F."));
    QCOMPARE(QString::fromStdString(ShownInPage("sortieren \xc3\xa4")),
             QString::fromUtf8("sortieren \xc3\xa4"));
}

void TstWebLesson::linksOwnParameters() {
    const LinkLesson on = ReadLink("zoom=150&sound&panel=on");
    QVERIFY(on.error.empty());
    QCOMPARE(on.zoom, (ZoomChoice{150, false}));
    QVERIFY(on.sound && on.panel);
    const LinkLesson off = ReadLink("zoom=fit&sound=off");
    QVERIFY(off.error.empty());
    QVERIFY(off.zoom.fit && !off.sound && !off.panel && !off.predict);
    for (const char* query : {"predict=1", "predict", "predict=on"}) {
        QVERIFY2(ReadLink(query).predict && ReadLink(query).error.empty(), query);
    }
    for (const char* query : {"predict=0", "predict=off"}) {
        QVERIFY2(!ReadLink(query).predict && ReadLink(query).error.empty(), query);
    }
}

// The engine the page runs on tells what the window's announcer tells for the same moves:
// the title with the first step, each new step, "Step k of m" for a step shown again, and only
// the end of a run to the end; for a run of every sort.
void TstWebLesson::engineTellsWhatTheWindowTells() {
    for (const SortEntry& sort : SortTable()) {
        options::ArrayOptions array;
        array.count = 10;
        Lesson lesson(array);
        lesson.Record(sort);
        const StepHistory& steps = lesson.Steps();
        QVERIFY(steps.Size() >= 3);
        const QString title = QString::fromUtf8(sort.title.data(), int(sort.title.size()));

        QStringList window;
        Announcer announcer(
            Announcer::Labels{}, [&window](const QString& text) { window << text; },
            [] { return true; });
        announcer.WindowReady();
        const auto live = [&](std::size_t k, bool toEnd) {
            const RecordedStep s = steps.At(k);
            announcer.StepShown(s.values, s.marks, s.legend, s.lines, 10, toEnd);
        };
        announcer.SortStarted(title);
        live(0, false);
        live(1, false);
        announcer.StepRevisited(steps.At(0), 10, 0, 2);
        announcer.StepRevisited(steps.At(1), 10, 1, 2);
        live(2, false);
        announcer.Paused(3, steps.Size());
        for (std::size_t k = 3; k < steps.Size(); ++k) {
            live(k, true);
        }
        announcer.RunEnded(title, steps.Size());
        announcer.CountApplied(20);

        QStringList page;
        std::int64_t now = 0;
        LessonRun run([&now] { return now; });
        const auto take = [&] {
            if (const std::string said = run.TakeSpeech(); !said.empty()) {
                page << QString::fromStdString(said);
            }
        };
        run.Start(std::string(sort.title), &steps, 10, ListingOf(sort.name), lesson.Counts());
        take();
        // P during auto-play, before a step came by itself.
        const auto pauseAutoPlay = [&run] {
            run.ToggleAutoPlay();
            run.Pause();
        };
        for (const std::function<void()>& move : std::vector<std::function<void()>>{
                 [&run] { run.Next(); }, [&run] { run.Back(); }, [&run] { run.Next(); },
                 [&run] { run.Next(); }, pauseAutoPlay, [&run] { run.Finish(); }}) {
            move();
            take();
        }
        now = 1'000'000;
        run.Frame();
        take();
        run.CountApplied(20);
        take();
        QCOMPARE(window.size(), 8);
        QVERIFY(window.front().startsWith(title + ". "));
        QCOMPARE(page, window);
    }
}

// Predict mode as the page is told it: the question and the choice while it waits, then the
// verdicts of the answer on its step, each bar the step marks in the colour it marks it and a
// wrong one in the text's, with their words and the score; the keys while a question waits.
void TstWebLesson::predictModeAsThePageIsTold() {
    Lesson lesson(options::ArrayOptions{});
    const SortEntry& sort = *FindSort("bubble");
    lesson.Record(sort);
    LessonRun run([] { return std::int64_t(0); });
    run.TogglePredict();
    run.Start(std::string(sort.title), &lesson.Steps(), lesson.Count(), ListingOf(sort.name),
              lesson.Counts());
    const auto json = [&] {
        const RecordedStep step = lesson.Steps().At(run.Shown());
        return QJsonDocument::fromJson(
                   QByteArray::fromStdString(PredictJson(run, &step.marks, look::kDefaultColours)))
            .object();
    };
    QJsonObject p = json();
    QVERIFY(p["on"].toBool() && p["asking"].toBool());
    // Bubble Sort compares 49 and 50, then 48 and 49: the second step marks both anew.
    QCOMPARE(p["question"].toString(), QString("Which 2 elements will be marked next?"));
    QCOMPARE(p["cursor"].toInt(), 49);
    run.ToggleBar(48);
    run.ToggleBar(3);
    QCOMPARE(json()["chosen"].toArray(), (QJsonArray{3, 48}));
    run.Next();
    p = json();
    QCOMPARE(p["verdicts"].toArray(),
             (QJsonArray{QJsonArray{3, "wrong", "#000000"}, QJsonArray{48, "right", "#00ff00"},
                         QJsonArray{49, "missed", "#ff0000"}}));
    QCOMPARE(p["judgement"].toString(), QString("Not quite, the step marks elements 48 and 49."));
    QCOMPARE(p["verdictWords"].toString(),
             QString("Right: element 48. Wrong: element 3. Missed: element 49."));
    QCOMPARE(p["score"].toString(), QString("0 of 1"));
    run.Back();
    QVERIFY(json()["verdicts"].toArray().isEmpty());

    // While a question waits the choice keys come first; else Right is Next's and Enter and
    // Space are none of the page's.
    const auto action = [](const char* key, bool choosing) {
        const int row = PageKeyRow(key, false, choosing);
        return row < 0 ? QString()
                       : QString::fromUtf8(look::ActionName(look::KeyLooks()[row].action));
    };
    QCOMPARE(action("ArrowLeft", true), QString("choose-left"));
    QCOMPARE(action("ArrowRight", true), QString("choose-right"));
    QCOMPARE(action("Enter", true), QString("choose-bar"));
    QCOMPARE(action(" ", true), QString("choose-bar"));
    QCOMPARE(action("n", true), QString("next"));
    QCOMPARE(action("PageUp", true), QString("back"));
    QCOMPARE(action("ArrowRight", false), QString("next"));
    QCOMPARE(action("ArrowLeft", false), QString("back"));
    QCOMPARE(action("Enter", false), QString());
    QCOMPARE(action(" ", false), QString());
    QCOMPARE(action("q", false), QString("predict"));
}

// The bar nearest to a point of the graph, at 50 and 400 bars, at 100 % and at the smallest
// zoom: its own centre, a little beside it, the graph's far edges.
void TstWebLesson::aTapChoosesTheNearestBar() {
    for (const int count : {50, 400}) {
        for (const double twipsPerPixel : {15.0, 30.0}) {
            const BarLayout layout = ComputeBarLayout(count, look::kGraphArea.width,
                                                      look::kGraphArea.height, twipsPerPixel);
            for (const int k : {1, 2, count / 2, count}) {
                const double gap = BarCentre(layout, 2) - BarCentre(layout, 1);
                QCOMPARE(NearestBar(count, BarCentre(layout, k), twipsPerPixel), k);
                QCOMPARE(NearestBar(count, BarCentre(layout, k) + gap * 0.4, twipsPerPixel), k);
                QCOMPARE(NearestBar(count, BarCentre(layout, k) - gap * 0.4, twipsPerPixel), k);
            }
            QCOMPARE(NearestBar(count, 0, twipsPerPixel), 1);
            QCOMPARE(NearestBar(count, look::kGraphArea.width, twipsPerPixel), count);
        }
    }
}

QTEST_GUILESS_MAIN(TstWebLesson)
#include "tst_web_lesson.moc"
