#pragma once

// What the window's graph should show, from the layout and the step protocol, checked against
// a grab of the client area.

#include "display/bar_layout.h"
#include "display/graph_colours.h"
#include "display/step_colouring.h"
#include "sorting/fill.h"
#include "sorting/random_source.h"
#include "x_session.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <vector>

namespace x11 {

using namespace sortsteps;

inline const QColor kGraphBackground{128, 255, 255};
inline constexpr int kGraphX = 240, kGraphY = 120, kGraphW = 14775, kGraphH = 6375;
inline constexpr int kStripTop = 6480, kStripHeight = 375;

// One UpdateGraph call or the final Done of a trace.
struct TracedStep {
    GraphMarks marks;
    std::vector<int> values; // 1-based: element 0 unused
    int line = 0;            // the step's listing line, when traced with --lines
};

// The steps of a trace run with these arguments (a sort, then its options), and its final
// values last.
inline std::vector<TracedStep> Trace(const QStringList& arguments) {
    QProcess p;
    p.start(SORTSTEPS_TRACE, arguments);
    p.waitForFinished(30000);
    std::vector<TracedStep> steps;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        const QString call = o.value("call").toString();
        if (call != "UpdateGraph" && call != "Done") {
            continue;
        }
        TracedStep s;
        s.values.push_back(0);
        for (const QJsonValue v : o.value("values").toArray()) {
            s.values.push_back(v.toInt());
        }
        if (call == "UpdateGraph") {
            GraphMarks& m = s.marks;
            m.ISplit1 = o.value("ISplit1").toInt();
            m.ISplit2 = o.value("ISplit2").toInt();
            m.IRed = o.value("IRed").toInt();
            m.IYellow = o.value("IYellow").toInt();
            m.IGreen = o.value("IGreen").toInt();
            m.iHide = o.value("iHide").toInt();
            const auto optional = [&](const char* key, std::optional<int>& field) {
                if (o.contains(key)) {
                    field = o.value(key).toInt();
                }
            };
            optional("IStart", m.IStart);
            optional("IStep", m.IStep);
            optional("ILeft", m.ILeft);
            optional("IMiddle", m.IMiddle);
            optional("IRight", m.IRight);
            s.line = o.value("line").toInt();
        }
        steps.push_back(s);
    }
    return steps;
}

// The steps of one sort of the start-up array, and its final values last.
inline std::vector<TracedStep> Trace(const QString& sort) {
    return Trace(QStringList{sort});
}

inline BarLayout LayoutOf(int count) {
    return ComputeBarLayout(count, kGraphW, kGraphH, kTwipsPerPixel);
}

// The client-area column of bar i's centre.
inline int BarColumn(const BarLayout& layout, int i) {
    return static_cast<int>((kGraphX + BarCentre(layout, i)) / kTwipsPerPixel);
}

// Each bar in its colour at half its height and the graph's background just above its top.
inline QString CheckBars(const QImage& client, const std::vector<int>& values,
                         const std::function<QColor(int)>& colour) {
    const int count = static_cast<int>(values.size()) - 1;
    const BarLayout layout = LayoutOf(count);
    for (int i = 1; i <= count; ++i) {
        const int x = BarColumn(layout, i);
        const int v = values[i];
        const auto at = [&](int yTwips) {
            return client.pixel(x, static_cast<int>((kGraphY + yTwips) / kTwipsPerPixel));
        };
        if (v >= 90 && at(layout.graphHeight - v / 2) != colour(i).rgb()) {
            return QString("bar %1: %2 at half height")
                .arg(i)
                .arg(ColourText(at(layout.graphHeight - v / 2)));
        }
        if (v <= layout.graphHeight - 90 &&
            at(layout.graphHeight - v - 45) != kGraphBackground.rgb()) {
            return QString("above bar %1: %2")
                .arg(i)
                .arg(ColourText(at(layout.graphHeight - v - 45)));
        }
    }
    return {};
}

// The marker strip's row through its middle.
inline QRgb StripPixel(const QImage& client, int x) {
    return client.pixel(x, (kStripTop + kStripHeight / 2) / 15);
}

// White pixels of the split colour in the graph's column x.
inline int SplitPixels(const QImage& client, int x) {
    int n = 0;
    for (int y = kGraphY / 15; y < (kGraphY + kGraphH) / 15 - 1; ++y) {
        n += client.pixel(x, y) == kSplitColour.rgb() ? 1 : 0;
    }
    return n;
}

// A shown step: bar colours and heights, the split lines and the red marker.
inline QString CheckStep(const QImage& client, const TracedStep& step) {
    const int count = static_cast<int>(step.values.size()) - 1;
    QString finding = CheckBars(client, step.values, [&](int i) {
        return StepColour(ColourOf(i, step.marks), kGraphBackground);
    });
    if (!finding.isEmpty()) {
        return finding;
    }
    const BarLayout layout = LayoutOf(count);
    const double c1 = BarCentre(layout, 1), c2 = BarCentre(layout, 2);
    for (const auto& [index, right] :
         {std::pair{step.marks.ISplit1, false}, std::pair{step.marks.ISplit2, true}}) {
        if (index < 1) {
            continue;
        }
        const int x = static_cast<int>((kGraphX + SplitPosition(c1, c2, index, right)) / 15);
        if (SplitPixels(client, x) + SplitPixels(client, x - 1) < 20) {
            return QString("no split line at bar %1").arg(index);
        }
    }
    if (step.marks.IRed >= 1 &&
        StripPixel(client, BarColumn(layout, step.marks.IRed)) != qRgb(255, 0, 0)) {
        return QString("red marker at bar %1: %2")
            .arg(step.marks.IRed)
            .arg(ColourText(StripPixel(client, BarColumn(layout, step.marks.IRed))));
    }
    return {};
}

// The array start-up shows: values 51 to 100 of the generator in its starting state.
inline std::vector<int> StartUpValues() {
    RandomSource fresh;
    for (int i = 0; i < 50; ++i) {
        fresh.Next();
    }
    std::vector<int> values{0};
    for (int i = 1; i <= 50; ++i) {
        values.push_back(ScaledValue(kGraphH, fresh.Next()));
    }
    return values;
}

inline QString CheckStartUp(const QImage& client) {
    const QString bars = CheckBars(client, StartUpValues(), [](int) { return kNeutralBarColour; });
    if (!bars.isEmpty()) {
        return bars;
    }
    // The window's own colour between the frames, and the control buttons' colour.
    const struct {
        QPoint at;
        QColor colour;
    } samples[] = {{Px(120, 6900), {0, 192, 192}},
                   {Px(12600, 7080) + QPoint(4, 4), {255, 128, 128}},
                   {Px(8880, 7080) + QPoint(4, 4), {0, 255, 0}},
                   {Px(10680, 7080) + QPoint(4, 4), {128, 128, 255}}};
    for (const auto& s : samples) {
        if (client.pixel(s.at) != s.colour.rgb()) {
            return QString("%1,%2: %3")
                .arg(s.at.x())
                .arg(s.at.y())
                .arg(ColourText(client.pixel(s.at)));
        }
    }
    return {};
}

// The centres of the buttons clicked, in client pixels.
inline const QPoint kQuick = Px(10680 + 727, 8280 + 247);
inline const QPoint kNext = Px(12600 + 1207, 7680 + 247);
inline const QPoint kFinish = Px(12600 + 1207, 8280 + 247);
inline const QPoint kPause = Px(12600 + 1207, 8880 + 247);
inline const QPoint kFill = Px(12600 + 1207, 7080 + 247);
// The scroll bar's right arrow.
inline const QPoint kCountUp = Px(12600 + 2415, 10200 + 247) - QPoint(6, 0);

} // namespace x11
