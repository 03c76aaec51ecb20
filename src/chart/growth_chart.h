#pragma once

#include "chart/step_counts.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>

#include <array>
#include <string_view>
#include <vector>

class QIODevice;
class QPainter;

namespace sortsteps {

// The mark drawn at the points of one sort's line (a column of its sort's row).
using Marker = ChartMark;

// How one sort's line looks, from its sort's row (ChartLook). Lines that run on top of each
// other (Bubble, Bubble Exit and Selection Sort) stay apart by their dashes: each dashed line
// leaves gaps through which the one drawn before it shows.
struct SortLook {
    std::string_view name;
    QColor colour;
    Marker marker;
    // On and off lengths in pixels of a chart at its design size, from the line's start; none
    // for a solid line.
    std::array<double, 4> dashes;
};

// The look of the sort with this trace name; every sort of the table has one.
const SortLook& LookOf(std::string_view name);

// One sort's steps (or other measure) at every count of the chart.
struct ChartLine {
    const SortEntry* sort = nullptr;
    std::vector<QPointF> points; // (count, steps), in count order
};

// The lines of the rows, one per sort in the order the rows give them, of the measure's figures.
std::vector<ChartLine> LinesOf(const std::vector<StepRow>& rows, Measure measure = Measure::Steps);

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

// Which points of a line get a mark: every step-th from first on. Lines that run close
// together take turns, so that their marks do not sit on each other.
struct MarkSpacing {
    int first = 0;
    int step = 1;
};

// The sorts whose lines have the same steps at every count, as the legend names them:
// "Bubble = Selection".
std::vector<QString> CoincidingSorts(const std::vector<ChartLine>& lines);

// The legend's notes of the sorts that compare no two values at any count of a chart of
// comparisons ("Radix Sort: 0 comparisons at every count"), whose line lies on the axis.
std::vector<QString> SortsWithoutComparisons(const std::vector<ChartLine>& lines, Measure measure);

// Where everything of the chart stands, in pixels of an image of the given size.
struct ChartGeometry {
    QSize size;
    ChartAxis x;
    ChartAxis y;
    QRectF plot;                      // the area inside the axes
    QRectF legend;                    // the legend's frame: in the plot's top-left corner, or
                                      // beside the plot where that would cover the data
    std::vector<QRectF> legendRows;   // one per line: its sample line and its title
    std::vector<QPointF> legendMarks; // the middle of each row's sample line
    std::vector<QString> notes;       // below the rows: the sorts that coincide
    std::vector<QRectF> noteRows;
    std::vector<MarkSpacing> marks;        // one per line
    std::array<QRectF, 2> referenceLabels; // "N * N" and "N Lg(N)" beside the plot
    Measure measure = Measure::Steps;      // what the lines show: the title and the y axis

    QPointF Map(double count, double steps) const;
};

ChartGeometry LayOutChart(const std::vector<ChartLine>& lines, QSize size, bool log,
                          Measure measure = Measure::Steps);

// The colours of the reference curves' labels: the window's labels of its two columns of sort
// buttons, on black; "N Lg(N)" takes the colour of its column's buttons, as the window's own
// blue on black is too dark to read (2.4 : 1).
QColor ReferenceLabelColour(std::size_t label);

// A text of the chart, placed by its anchor: the point on its baseline where it starts, where
// its middle is or where it ends, so that it stays in place in whatever font shows it.
struct ChartText {
    enum class Anchor { Start, Middle, End };
    QString text;
    QFont font;
    QColor colour;
    QPointF at;
    Anchor anchor = Anchor::Start;
    double rotation = 0; // degrees clockwise about at
};

// Paints the whole chart onto a device of geometry.size. With texts, the texts are handed
// over there instead of painted.
void PaintChart(QPainter& painter, const ChartGeometry& geometry,
                const std::vector<ChartLine>& lines, std::vector<ChartText>* texts = nullptr);

QImage RenderChartImage(const std::vector<ChartLine>& lines, QSize size, bool log,
                        Measure measure = Measure::Steps);

// Writes the chart as PNG or SVG onto device; false when the device fails.
bool WriteChartPng(QIODevice& device, const std::vector<ChartLine>& lines, QSize size, bool log,
                   Measure measure = Measure::Steps);
bool WriteChartSvg(QIODevice& device, const std::vector<ChartLine>& lines, QSize size, bool log,
                   Measure measure = Measure::Steps);

} // namespace sortsteps
