/*
 * Gives a test both sides of its comparison: DescribeAll passes each recorded call to Describe,
 * while expected lines are written by hand with the same Legend, Text and Step helpers. Because
 * both sides share these formatters, a change of layout moves them together and only a real
 * difference in the calls shows. Array and RandomArray build inputs with the extra element 0 in
 * front, which ValuesText drops again when it prints.
 */
#pragma once

// Turns recorded step protocol calls into one readable line each, so that a whole expected run
// can be compared with QCOMPARE and a mismatch names the first call that differs.

#include "sorting/recording_steps.h"

#include <QMetaType>
#include <QString>

#include <QStringList>
#include <random>

#include <optional>
#include <string>

namespace sortsteps::testing {

// Quotes keep an empty row ("") apart from an absent one, which prints as a bare dash.
inline QString Row(const LegendText& text) {
    return text ? QLatin1Char('"') + QString::fromStdString(*text) + QLatin1Char('"')
                : QStringLiteral("-");
}

inline QString Opt(const std::optional<int>& value) {
    return value ? QString::number(*value) : QStringLiteral("-");
}

inline QString ValuesText(const Values& values) {
    QStringList parts;
    // Starts at 1 to leave out the extra element, so {0,2,1} prints as [2,1]; an empty array gives
    // [].
    for (std::size_t i = 1; i < values.size(); ++i) {
        parts << QString::number(values[i]);
    }
    return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
}

inline QString Legend(const LegendText& red, const LegendText& yellow, const LegendText& green,
                      const LegendText& blue) {
    // One arg call with all four rows fills the markers in a single pass, so a percent sign inside
    // a row is not taken for a marker.
    return QStringLiteral("Legend %1 %2 %3 %4").arg(Row(red), Row(yellow), Row(green), Row(blue));
}

inline QString NoLegend() {
    return Legend(std::nullopt, std::nullopt, std::nullopt, std::nullopt);
}

inline QString Text(const std::string& line1, const std::string& line2, const std::string& line3) {
    return QStringLiteral("Text \"%1\" \"%2\" \"%3\"")
        .arg(QString::fromStdString(line1), QString::fromStdString(line2),
             QString::fromStdString(line3));
}

inline QString NoText() {
    return Text("", "", "");
}

inline QString Marks(const GraphMarks& m) {
    // Each single arg call fills the lowest marker still open, so the six plain marks must come in
    // this order before the last call fills %7 to %11.
    return QStringLiteral("split=%1,%2 red=%3 yellow=%4 green=%5 hide=%6 start=%7 step=%8 "
                          "left=%9 middle=%10 right=%11")
        .arg(m.ISplit1)
        .arg(m.ISplit2)
        .arg(m.IRed)
        .arg(m.IYellow)
        .arg(m.IGreen)
        .arg(m.iHide)
        .arg(Opt(m.IStart), Opt(m.IStep), Opt(m.ILeft), Opt(m.IMiddle), Opt(m.IRight));
}

// The marks of a step with no optional argument given.
inline GraphMarks Plain(int split1, int split2, int red, int yellow, int green, int hide) {
    return GraphMarks{split1, split2, red, yellow, green, hide};
}

// A plain-mode step; values as elements 1..n.
inline QString Step(int split1, int split2, int red, int yellow, int green, int hide,
                    const QString& values) {
    return QStringLiteral("Step ") + Marks(Plain(split1, split2, red, yellow, green, hide)) +
           QLatin1Char(' ') + values;
}

inline QString Step(const GraphMarks& m, const QString& values) {
    return QStringLiteral("Step ") + Marks(m) + QLatin1Char(' ') + values;
}

inline QString Describe(const RecordingSteps::Call& call) {
    if (const auto* legend = std::get_if<RecordingSteps::LegendCall>(&call)) {
        return Legend(legend->rows[0], legend->rows[1], legend->rows[2], legend->rows[3]);
    }
    if (const auto* text = std::get_if<RecordingSteps::TextCall>(&call)) {
        return Text(text->lines[0], text->lines[1], text->lines[2]);
    }
    // Whatever is neither legend nor text must be a step; std::get throws if the variant holds
    // another type.
    const auto& step = std::get<RecordingSteps::StepCall>(call);
    return Step(step.marks, ValuesText(step.values));
}

inline QStringList DescribeAll(const RecordingSteps& recording) {
    QStringList lines;
    for (const auto& call : recording.Calls()) {
        lines << Describe(call);
    }
    return lines;
}

// A value array from elements 1..n; element 0 is the extra 0.
inline Values Array(std::initializer_list<int> elements) {
    // The braces make one element of value 0, so Array({1,9}) becomes {0,1,9}.
    Values values{0};
    for (int e : elements) {
        values.push_back(static_cast<Value>(e));
    }
    return values;
}

// An array of n pseudo-random values from 0 to maxValue, with element 0 in front.
inline Values RandomArray(int n, int maxValue, unsigned seed) {
    // The engine's sequence is fixed by the standard but the distribution's mapping is not, so the
    // values can differ between standard libraries.
    std::mt19937 engine(seed);
    std::uniform_int_distribution<int> pick(0, maxValue);
    Values v{0};
    for (int i = 0; i < n; ++i) {
        v.push_back(static_cast<Value>(pick(engine)));
    }
    return v;
}

} // namespace sortsteps::testing

// Has to stand outside the namespace; it lets Values be used as a test data column and fetched
// with QFETCH.
Q_DECLARE_METATYPE(sortsteps::Values)
