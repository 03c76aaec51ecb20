#pragma once

#include "chart/step_counts.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>

#include <string_view>
#include <vector>

class QIODevice;
class QPainter;

namespace sortsteps {

// The mark drawn at the points of one sort's line, so that lines differ without colour too.
enum class Marker { Circle, Square, TriangleUp, Diamond, TriangleDown, Cross, Plus, Star };

// How one sort's line looks: the quadratic sorts in greens and warm hues, the n-log-n sorts in
// blues, like the two columns of the window's buttons.
struct SortLook {
    std::string_view name;
    QColor colour;
    Marker marker;
    bool quadratic;
};

// The look of the sort with this trace name; every sort of the table has one.
const SortLook& LookOf(std::string_view name);

// One sort's steps at every count of the chart.
struct ChartLine {
    const SortEntry* sort = nullptr;
    std::vector<QPointF> points; // (count, steps), in count order
};

// The lines of the rows, one per sort in the order the rows give them.
std::vector<ChartLine> LinesOf(const std::vector<StepRow>& rows);

// One axis: the range it shows and whether it is logarithmic.
struct ChartAxis {
    double low = 0;
    double high = 1;
    bool log = false;

    // Where value lies between low (0) and high (1); values beyond the range lie beyond 0..1.
    double Fraction(double value) const;
    // The values that get a tick and a label, ascending, all within the range.
    std::vector<double> Ticks() const;
};

// The count axis for counts from lowest to highest, and the step axis for steps from fewest
// to most (a linear one always starts at 0).
ChartAxis CountAxis(int lowest, int highest, bool log);
ChartAxis StepAxis(double fewest, double most, bool log);

// The reference curves: n(n-1)/2 and n*log2(n).
double QuadraticReference(double n);
double LogLinearReference(double n);

// A tick label: whole numbers with thousands separated by commas.
QString TickLabel(double value);

// Where everything of the chart stands, in pixels of an image of the given size.
struct ChartGeometry {
    QSize size;
    ChartAxis x;
    ChartAxis y;
    QRectF plot;                      // the area inside the axes
    QRectF legend;                    // the legend's frame
    std::vector<QRectF> legendRows;   // one per line: its sample line and its title
    std::vector<QPointF> legendMarks; // the middle of each row's sample line

    QPointF Map(double count, double steps) const;
};

ChartGeometry LayOutChart(const std::vector<ChartLine>& lines, QSize size, bool log);

// Paints the whole chart onto a device of geometry.size.
void PaintChart(QPainter& painter, const ChartGeometry& geometry,
                const std::vector<ChartLine>& lines);

QImage RenderChartImage(const std::vector<ChartLine>& lines, QSize size, bool log);

// Writes the chart as PNG or SVG onto device; false when the device fails.
bool WriteChartPng(QIODevice& device, const std::vector<ChartLine>& lines, QSize size, bool log);
bool WriteChartSvg(QIODevice& device, const std::vector<ChartLine>& lines, QSize size, bool log);

} // namespace sortsteps
