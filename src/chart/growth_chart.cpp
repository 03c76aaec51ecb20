#include "chart/growth_chart.h"

#include "layout/window_table.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QIODevice>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QSvgGenerator>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <stdexcept>
#include <string>

namespace sortsteps {

namespace {

// Every sort's look, in the table's order, from its row.
const std::array<SortLook, kSortCount>& Looks() {
    static const std::array<SortLook, kSortCount> looks = [] {
        std::array<SortLook, kSortCount> made;
        for (std::size_t s = 0; s < kSortCount; ++s) {
            const SortRow& row = kSortRows[s];
            made[s] = SortLook{row.name, QColor(row.look.red, row.look.green, row.look.blue),
                               row.look.mark, row.look.dashes};
        }
        return made;
    }();
    return looks;
}

// The reference curves are labelled as the window labels its two columns of sort buttons,
// "N Lg(N)" in the colour of its column's buttons (see ReferenceLabelColour).
const QColor kQuadraticLabel(look::kQuadraticButtons.r, look::kQuadraticButtons.g,
                             look::kQuadraticButtons.b);
const QColor kLogLinearLabel(look::kLogarithmicButtons.r, look::kLogarithmicButtons.g,
                             look::kLogarithmicButtons.b);
const QString kFontFamily =
    QString::fromUtf8(look::kFontFamily.data(), static_cast<qsizetype>(look::kFontFamily.size()));
const QColor kReferenceLine(30, 30, 30);
const QColor kGrid(225, 225, 225);
const QColor kAxis(60, 60, 60);

// At most this many marks per line, so that a line of 399 counts stays readable.
constexpr int kMostMarks = 40;

// 1, 2 or 5 times a power of ten, the smallest not below x.
double NiceStep(double x) {
    const double power = std::pow(10.0, std::floor(std::log10(x)));
    const double f = x / power;
    return (f <= 1 ? 1 : f <= 2 ? 2 : f <= 5 ? 5 : 10) * power;
}

// A sort's line: never thinner than two pixels, so that the line shows its colour unblended.
double LineWidth(double s) {
    return std::max(2.0, 2 * s);
}

// The pen of a sort's line: solid, or dashed in proportion to the line's width (the design's
// is 2 pixels; Qt counts dashes in pen widths); flat ends keep the dashes as long as they are
// meant to be.
QPen LinePen(const SortLook& look, double s) {
    const double width = LineWidth(s);
    QPen pen(look.colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    QList<qreal> pattern;
    for (double length : look.dashes) {
        if (length > 0) {
            pattern << length / 2;
        }
    }
    if (!pattern.isEmpty()) {
        pen.setCapStyle(Qt::FlatCap);
        pen.setDashPattern(pattern);
    }
    return pen;
}

// The radius of a mark: never so small that its shape no longer shows.
double MarkRadius(double s) {
    return std::max(3.0, 4 * s);
}

// Sizes scale with the image, from a design for 960 x 600 pixels.
double ScaleOf(QSize size) {
    return std::max(0.5, std::min(size.width() / 960.0, size.height() / 600.0));
}

QFont FontOfSize(double pixels, bool bold = false) {
    QFont font(kFontFamily);
    font.setPixelSize(std::max(6, static_cast<int>(std::lround(pixels))));
    font.setBold(bold);
    return font;
}

// "Steps", "Comparisons", ...
QString MeasureTitle(Measure measure) {
    QString title = QString::fromLatin1(NameOf(measure).data(), NameOf(measure).size());
    title[0] = title[0].toUpper();
    return title;
}

QString TitleOf(bool log, Measure measure) {
    const QString title =
        MeasureTitle(measure) + QStringLiteral(" of each sort against the element count");
    return log ? title + QStringLiteral(" (logarithmic axes)") : title;
}

QString AxisTitle(const QString& what, bool log) {
    return log ? what + QStringLiteral(" (logarithmic)") : what;
}

void DrawMarker(QPainter& painter, QPointF c, double r, Marker marker, const QColor& colour,
                double penWidth) {
    painter.save();
    painter.setPen(QPen(colour, penWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(colour);
    const auto polygon = [&](std::initializer_list<QPointF> corners) {
        painter.drawPolygon(QPolygonF(corners));
    };
    switch (marker) {
    case Marker::Circle:
        painter.drawEllipse(c, r, r);
        break;
    case Marker::Square:
        painter.drawRect(QRectF(c.x() - r * 0.85, c.y() - r * 0.85, r * 1.7, r * 1.7));
        break;
    case Marker::TriangleUp:
        polygon({c + QPointF(0, -r * 1.15), c + QPointF(r, r * 0.75), c + QPointF(-r, r * 0.75)});
        break;
    case Marker::TriangleDown:
        polygon({c + QPointF(0, r * 1.15), c + QPointF(r, -r * 0.75), c + QPointF(-r, -r * 0.75)});
        break;
    case Marker::Diamond:
        polygon({c + QPointF(0, -r * 1.2), c + QPointF(r, 0), c + QPointF(0, r * 1.2),
                 c + QPointF(-r, 0)});
        break;
    case Marker::Cross:
        painter.drawLine(c + QPointF(-r, -r), c + QPointF(r, r));
        painter.drawLine(c + QPointF(-r, r), c + QPointF(r, -r));
        break;
    case Marker::Plus:
        painter.drawLine(c + QPointF(-r * 1.2, 0), c + QPointF(r * 1.2, 0));
        painter.drawLine(c + QPointF(0, -r * 1.2), c + QPointF(0, r * 1.2));
        break;
    case Marker::Star:
        for (int k = 0; k < 3; ++k) {
            const double a = k * std::numbers::pi / 3 + std::numbers::pi / 2;
            const QPointF d(std::cos(a) * r * 1.2, std::sin(a) * r * 1.2);
            painter.drawLine(c - d, c + d);
        }
        break;
    case Marker::TriangleLeft:
        polygon({c + QPointF(-r * 1.15, 0), c + QPointF(r * 0.75, -r), c + QPointF(r * 0.75, r)});
        break;
    case Marker::TriangleRight:
        polygon({c + QPointF(r * 1.15, 0), c + QPointF(-r * 0.75, -r), c + QPointF(-r * 0.75, r)});
        break;
    case Marker::Hexagon: {
        QPolygonF corners;
        for (int k = 0; k < 6; ++k) {
            const double a = k * std::numbers::pi / 3;
            corners << c + QPointF(std::cos(a) * r * 1.1, std::sin(a) * r * 1.1);
        }
        painter.drawPolygon(corners);
        break;
    }
    case Marker::Bar:
        painter.drawRect(QRectF(c.x() - r * 1.2, c.y() - r * 0.45, r * 2.4, r * 0.9));
        break;
    }
    painter.restore();
}

// The points of a reference curve across the count axis.
QPolygonF ReferenceCurve(const ChartGeometry& g, double (*curve)(double)) {
    constexpr int kSamples = 200;
    const double from = std::max(g.x.low, 1.0);
    QPolygonF points;
    for (int s = 0; s <= kSamples; ++s) {
        const double t = static_cast<double>(s) / kSamples;
        const double n =
            g.x.log ? from * std::pow(g.x.high / from, t) : from + (g.x.high - from) * t;
        points << g.Map(n, curve(n));
    }
    return points;
}

struct ReferenceLabel {
    QString text;
    QColor colour;
    double (*curve)(double);
};

const std::array<ReferenceLabel, 2>& ReferenceLabels() {
    static const std::array<ReferenceLabel, 2> labels{{
        {QStringLiteral("N * N"), kQuadraticLabel, QuadraticReference},
        {QStringLiteral("N Lg(N)"), kLogLinearLabel, LogLinearReference},
    }};
    return labels;
}

double ReferenceLabelWidth(const QFontMetricsF& metrics) {
    double width = 0;
    for (const ReferenceLabel& label : ReferenceLabels()) {
        width = std::max(width, metrics.horizontalAdvance(label.text));
    }
    return width + metrics.height() * 1.2;
}

// A sort's title without its " Sort", as a note names it.
QString ShortTitle(const SortEntry& sort) {
    QString title = QString::fromUtf8(sort.title.data(), static_cast<int>(sort.title.size()));
    if (title.endsWith(QStringLiteral(" Sort"))) {
        title.chop(5);
    }
    return title;
}

// Whether a line or a reference curve of the chart passes within reach of the rectangle.
bool CoversData(const ChartGeometry& g, const std::vector<ChartLine>& lines, const QRectF& area,
                double reach) {
    const QRectF zone = area.adjusted(-reach, -reach, reach, reach);
    const auto crosses = [&zone, reach](const QPolygonF& polyline) {
        for (int p = 0; p + 1 < polyline.size(); ++p) {
            // Segments are short beside the legend; points along them will do.
            const QPointF a = polyline[p];
            const QPointF b = polyline[p + 1];
            const int samples =
                1 + static_cast<int>(std::ceil(QLineF(a, b).length() / std::max(1.0, reach)));
            for (int k = 0; k <= samples; ++k) {
                if (zone.contains(a + (b - a) * (static_cast<double>(k) / samples))) {
                    return true;
                }
            }
        }
        return polyline.size() == 1 && zone.contains(polyline.front());
    };
    for (const ChartLine& line : lines) {
        QPolygonF polyline;
        for (const QPointF& p : line.points) {
            polyline << g.Map(p.x(), p.y());
        }
        if (crosses(polyline)) {
            return true;
        }
    }
    for (const ReferenceLabel& label : ReferenceLabels()) {
        QPolygonF curve = ReferenceCurve(g, label.curve);
        // Only the part inside the plot is drawn.
        QPolygonF inside;
        for (const QPointF& p : curve) {
            if (g.plot.contains(p)) {
                inside << p;
            }
        }
        if (crosses(inside)) {
            return true;
        }
    }
    return false;
}

// Whether two lines run within distance pixels of each other at most of their counts.
bool RunClose(const ChartGeometry& g, const ChartLine& a, const ChartLine& b, double distance) {
    const std::size_t points = std::min(a.points.size(), b.points.size());
    std::size_t close = 0;
    for (std::size_t p = 0; p < points; ++p) {
        const double gap =
            QLineF(g.Map(a.points[p].x(), a.points[p].y()), g.Map(b.points[p].x(), b.points[p].y()))
                .length();
        close += gap < distance ? 1 : 0;
    }
    return points > 0 && 2 * close > points;
}

void PaintText(QPainter& painter, const ChartText& t) {
    const double width = QFontMetricsF(t.font).horizontalAdvance(t.text);
    painter.save();
    painter.translate(t.at);
    painter.rotate(t.rotation);
    painter.setFont(t.font);
    painter.setPen(t.colour);
    const double x = t.anchor == ChartText::Anchor::Start    ? 0
                     : t.anchor == ChartText::Anchor::Middle ? -width / 2
                                                             : -width;
    painter.drawText(QPointF(x, 0), t.text);
    painter.restore();
}

QByteArray SvgNumber(double value) {
    return QByteArray::number(value, 'f', 2);
}

// The chart's texts as SVG text elements.
QByteArray SvgTexts(const std::vector<ChartText>& texts) {
    QByteArray svg = "<g font-family=\"" + kFontFamily.toUtf8() + ", sans-serif\">\n";
    for (const ChartText& t : texts) {
        const char* anchor = t.anchor == ChartText::Anchor::Start    ? "start"
                             : t.anchor == ChartText::Anchor::Middle ? "middle"
                                                                     : "end";
        svg += "<text x=\"" + SvgNumber(t.at.x()) + "\" y=\"" + SvgNumber(t.at.y()) +
               "\" text-anchor=\"" + anchor + "\" font-size=\"" +
               QByteArray::number(t.font.pixelSize()) + "px\"" +
               (t.font.bold() ? " font-weight=\"bold\"" : "") + " fill=\"" +
               t.colour.name().toLatin1() + "\"";
        if (t.rotation != 0) {
            svg += " transform=\"rotate(" + SvgNumber(t.rotation) + " " + SvgNumber(t.at.x()) +
                   " " + SvgNumber(t.at.y()) + ")\"";
        }
        svg += ">" + t.text.toHtmlEscaped().toUtf8() + "</text>\n";
    }
    return svg + "</g>\n";
}

} // namespace

const SortLook& LookOf(std::string_view name) {
    const std::size_t s = SortIndex(name);
    // Every line the chart draws is a sort of the table; a name of none is a fault of the caller.
    if (s == kSortCount) {
        throw std::invalid_argument("no sort is named " + std::string(name));
    }
    return Looks()[s];
}

std::vector<ChartLine> LinesOf(const std::vector<StepRow>& rows, Measure measure) {
    std::vector<ChartLine> lines;
    std::map<const SortEntry*, std::size_t> lineOf;
    for (const StepRow& row : rows) {
        const auto [place, added] = lineOf.try_emplace(row.sort, lines.size());
        if (added) {
            lines.push_back(ChartLine{row.sort, {}});
        }
        lines[place->second].points.emplace_back(row.count,
                                                 static_cast<double>(MeasureOf(row, measure)));
    }
    return lines;
}

double ChartAxis::Fraction(double value) const {
    if (log) {
        const double v = std::max(value, low * 1e-3);
        return (std::log10(v) - std::log10(low)) / (std::log10(high) - std::log10(low));
    }
    return (value - low) / (high - low);
}

std::vector<double> ChartAxis::Ticks() const {
    std::vector<double> ticks;
    if (log) {
        for (double power = std::pow(10.0, std::floor(std::log10(low))); power <= high;
             power *= 10) {
            for (double f : {1.0, 2.0, 5.0}) {
                const double tick = f * power;
                if (tick >= low * (1 - 1e-9) && tick <= high * (1 + 1e-9)) {
                    ticks.push_back(tick);
                }
            }
        }
        // The end of the axis, the largest count, gets its tick too; a tick too close before
        // it would crowd its label and gives way.
        if (ticks.empty() || ticks.back() < high * (1 - 1e-9)) {
            while (!ticks.empty() && Fraction(ticks.back()) > 1 - 0.06) {
                ticks.pop_back();
            }
            ticks.push_back(high);
        }
        return ticks;
    }
    const double step = NiceStep((high - low) / 5);
    for (double tick = std::ceil(low / step) * step; tick <= high * (1 + 1e-9); tick += step) {
        ticks.push_back(tick);
    }
    return ticks;
}

ChartAxis CountAxis(int lowest, int highest, bool log) {
    if (log) {
        if (lowest == highest) {
            return {lowest / 2.0, highest * 2.0, true};
        }
        return {static_cast<double>(lowest), static_cast<double>(highest), true};
    }
    const double step = NiceStep(highest / 8.0);
    return {0, std::ceil(highest / step) * step, false};
}

ChartAxis StepAxis(double fewest, double most, bool log) {
    most = std::max(most, 1.0);
    if (log) {
        // From and to powers of ten, so that the axis shows its decades whole.
        const double low = std::pow(10.0, std::floor(std::log10(std::clamp(fewest, 1.0, most))));
        return {low, std::max(low * 10, std::pow(10.0, std::ceil(std::log10(most)))), true};
    }
    const double step = NiceStep(most / 5);
    return {0, std::ceil(most / step) * step, false};
}

double QuadraticReference(double n) {
    return n * (n - 1) / 2;
}

double LogLinearReference(double n) {
    return n * std::log2(n);
}

QString TickLabel(double value) {
    QString digits = QString::number(static_cast<qlonglong>(std::llround(value)));
    for (int at = digits.size() - 3; at > 0; at -= 3) {
        digits.insert(at, QLatin1Char(','));
    }
    return digits;
}

QPointF ChartGeometry::Map(double count, double steps) const {
    return {plot.left() + x.Fraction(count) * plot.width(),
            plot.bottom() - y.Fraction(steps) * plot.height()};
}

std::vector<QString> CoincidingSorts(const std::vector<ChartLine>& lines) {
    std::vector<QString> notes;
    std::vector<bool> named(lines.size(), false);
    for (std::size_t a = 0; a < lines.size(); ++a) {
        if (named[a] || lines[a].points.empty()) {
            continue;
        }
        QStringList same{ShortTitle(*lines[a].sort)};
        for (std::size_t b = a + 1; b < lines.size(); ++b) {
            if (!named[b] && lines[b].points == lines[a].points) {
                named[b] = true;
                same << ShortTitle(*lines[b].sort);
            }
        }
        if (same.size() > 1) {
            notes.push_back(same.join(QStringLiteral(" = ")));
        }
    }
    return notes;
}

std::vector<QString> SortsWithoutComparisons(const std::vector<ChartLine>& lines, Measure measure) {
    std::vector<QString> notes;
    if (measure != Measure::Comparisons) {
        return notes;
    }
    for (const ChartLine& line : lines) {
        if (!line.points.empty() && std::all_of(line.points.begin(), line.points.end(),
                                                [](const QPointF& p) { return p.y() == 0; })) {
            notes.push_back(QString::fromUtf8(line.sort->title.data(),
                                              static_cast<qsizetype>(line.sort->title.size())) +
                            QStringLiteral(": 0 comparisons at every count"));
        }
    }
    return notes;
}

ChartGeometry LayOutChart(const std::vector<ChartLine>& lines, QSize size, bool log,
                          Measure measure) {
    ChartGeometry g;
    g.size = size;
    g.measure = measure;
    const double s = ScaleOf(size);

    int lowest = 0;
    int highest = 0;
    double fewest = 0;
    double most = 0;
    for (const ChartLine& line : lines) {
        for (const QPointF& p : line.points) {
            const int count = static_cast<int>(p.x());
            lowest = lowest == 0 ? count : std::min(lowest, count);
            highest = std::max(highest, count);
            fewest = fewest == 0 ? p.y() : std::min(fewest, p.y());
            most = std::max(most, p.y());
        }
    }
    if (highest == 0) {
        lowest = highest = 2;
    }
    g.x = CountAxis(lowest, highest, log);
    // The axis shows both reference curves whole, whichever sorts are drawn.
    const double from = std::max(g.x.low, 2.0);
    fewest = std::min({fewest, QuadraticReference(from), LogLinearReference(from)});
    most = std::max({most, QuadraticReference(g.x.high), LogLinearReference(g.x.high)});
    g.y = StepAxis(fewest, most, log);

    const QFontMetricsF title(FontOfSize(16 * s, true));
    const QFontMetricsF text(FontOfSize(12 * s));
    const QFontMetricsF labelText(FontOfSize(12 * s, true));
    const double margin = 12 * s;
    double labelWidth = 0;
    for (double tick : g.y.Ticks()) {
        labelWidth = std::max(labelWidth, text.horizontalAdvance(TickLabel(tick)));
    }
    const double left = margin + text.height() + margin * 0.5 + labelWidth + margin * 0.5;
    const double top = margin + title.height() + margin;
    const double referenceWidth = ReferenceLabelWidth(labelText);
    const double bottom = margin * 0.5 + text.height() + margin * 0.5 + text.height() + margin;

    // The legend: one row per sort, then a row per note.
    g.notes = CoincidingSorts(lines);
    for (QString& note : SortsWithoutComparisons(lines, measure)) {
        g.notes.push_back(std::move(note));
    }
    const double rowHeight = std::round(std::max(text.height(), 10 * s) + 4 * s);
    const double sample = std::round(34 * s);
    const double pad = std::round(8 * s);
    double titleWidth = 0;
    for (const ChartLine& line : lines) {
        titleWidth =
            std::max(titleWidth, text.horizontalAdvance(QString::fromUtf8(
                                     line.sort->title.data(), int(line.sort->title.size()))));
    }
    double noteWidth = 0;
    for (const QString& note : g.notes) {
        noteWidth = std::max(noteWidth, text.horizontalAdvance(note));
    }
    const std::size_t legendRows = lines.size() + g.notes.size();
    const double columnWidth = std::max(sample + pad + titleWidth, noteWidth);
    const auto legendSize = [&](std::size_t columns) {
        const std::size_t perColumn = (legendRows + columns - 1) / columns;
        return QSizeF(pad + (columnWidth + pad) * static_cast<double>(columns),
                      pad + rowHeight * static_cast<double>(perColumn) + pad);
    };
    const auto placeRows = [&](std::size_t columns) {
        const std::size_t perColumn = (legendRows + columns - 1) / columns;
        g.legendRows.clear();
        g.legendMarks.clear();
        g.noteRows.clear();
        for (std::size_t r = 0; r < legendRows; ++r) {
            const QRectF row(g.legend.left() + pad +
                                 (columnWidth + pad) * static_cast<double>(r / perColumn),
                             g.legend.top() + pad + rowHeight * static_cast<double>(r % perColumn),
                             columnWidth, rowHeight);
            if (r < lines.size()) {
                g.legendRows.push_back(row);
                g.legendMarks.emplace_back(row.left() + sample / 2, std::round(row.center().y()));
            } else {
                g.noteRows.push_back(row);
            }
        }
    };
    const double labelsRight = margin * 1.5 + referenceWidth + margin;
    const auto plotWithin = [&](double right, double below) {
        return QRectF(left, top, std::max(1.0, size.width() - left - right),
                      std::max(1.0, size.height() - top - bottom - below));
    };

    // The legend stands in the plot's top-left corner, which steps that grow with the count
    // leave empty. Where it would still cover a line (a small image, whose text does not
    // shrink with it), it stands outside the plot: right of it, beyond the reference labels,
    // or under it in as many columns as fit, whichever leaves the larger plot.
    g.plot = plotWithin(labelsRight, 0);
    g.legend =
        QRectF(QPointF(std::round(g.plot.left() + margin), std::round(g.plot.top() + margin)),
               legendSize(1));
    std::size_t columns = 1;
    if (CoversData(g, lines, g.legend, std::max(LineWidth(s) / 2, MarkRadius(s)))) {
        const QSizeF single = legendSize(1);
        const QRectF besidePlot = plotWithin(labelsRight + single.width() + margin, 0);
        while (columns < legendRows &&
               legendSize(columns + 1).width() <= size.width() - 2 * margin) {
            ++columns;
        }
        const QSizeF wide = legendSize(columns);
        const QRectF underPlot = plotWithin(labelsRight, wide.height() + margin * 0.5);
        if (besidePlot.width() * besidePlot.height() >= underPlot.width() * underPlot.height()) {
            g.plot = besidePlot;
            g.legend =
                QRectF(QPointF(std::round(g.plot.right() + labelsRight), std::round(g.plot.top())),
                       single);
            columns = 1;
        } else {
            g.plot = underPlot;
            g.legend = QRectF(
                QPointF(std::round(margin), std::round(g.plot.bottom() + bottom - margin * 0.5)),
                wide);
        }
    }
    placeRows(columns);

    // The labels of the reference curves, beside the plot where each curve leaves it; the
    // lower one is pushed down if they would overlap.
    double previousBottom = -1e9;
    for (std::size_t l = 0; l < ReferenceLabels().size(); ++l) {
        const ReferenceLabel& label = ReferenceLabels()[l];
        const double end =
            std::clamp(g.Map(g.x.high, label.curve(g.x.high)).y(), g.plot.top(), g.plot.bottom());
        const double height = text.height() * 1.2;
        const double labelTop = std::max(end - height / 2, previousBottom + 2 * s);
        g.referenceLabels[l] =
            QRectF(g.plot.right() + margin * 1.5, labelTop, referenceWidth, height);
        previousBottom = g.referenceLabels[l].bottom();
    }

    // Marks: lines that run within a mark of each other at most counts take turns.
    const double near = 2 * MarkRadius(s);
    std::vector<std::size_t> group(lines.size());
    for (std::size_t a = 0; a < lines.size(); ++a) {
        group[a] = a;
        for (std::size_t b = 0; b < a; ++b) {
            if (group[b] == b && RunClose(g, lines[a], lines[b], near)) {
                group[a] = b;
                break;
            }
        }
    }
    for (std::size_t a = 0; a < lines.size(); ++a) {
        // Members of a group: lines grouped with its first line, in order.
        int members = 0;
        int place = 0;
        for (std::size_t b = 0; b < lines.size(); ++b) {
            if (group[b] == group[a]) {
                place = b < a ? place + 1 : place;
                ++members;
            }
        }
        const int points = static_cast<int>(lines[a].points.size());
        const int stride = std::max(1, (points + kMostMarks - 1) / kMostMarks);
        const int step = std::max(stride, members);
        g.marks.push_back({place * step / members, step});
    }
    return g;
}

QColor ReferenceLabelColour(std::size_t label) {
    return ReferenceLabels().at(label).colour;
}

void PaintChart(QPainter& painter, const ChartGeometry& g, const std::vector<ChartLine>& lines,
                std::vector<ChartText>* texts) {
    const double s = ScaleOf(g.size);
    const QFont textFont = FontOfSize(12 * s);
    const QFontMetricsF text(textFont);
    const double margin = 12 * s;
    // Texts are painted at once, or handed over to be placed by their anchors.
    const auto place = [&](ChartText t) {
        if (texts != nullptr) {
            texts->push_back(std::move(t));
        } else {
            PaintText(painter, t);
        }
    };
    // The baseline of a text of font whose middle (or top) is at y.
    const auto middleLine = [](const QFont& font, double y) {
        const QFontMetricsF metrics(font);
        return y + (metrics.ascent() - metrics.descent()) / 2;
    };
    const auto topLine = [](const QFont& font, double y) {
        return y + QFontMetricsF(font).ascent();
    };
    using Anchor = ChartText::Anchor;

    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(g.size)), Qt::white);

    // A title wider than the image is set smaller.
    QFont titleFont = FontOfSize(16 * s, true);
    const double titleWidth =
        QFontMetricsF(titleFont).horizontalAdvance(TitleOf(g.x.log, g.measure));
    if (titleWidth > g.size.width() - 2 * margin) {
        titleFont = FontOfSize(16 * s * (g.size.width() - 2 * margin) / titleWidth, true);
    }
    place({TitleOf(g.x.log, g.measure), titleFont, Qt::black,
           QPointF(g.size.width() / 2.0, topLine(titleFont, margin)), Anchor::Middle});

    // Grid, ticks and their labels.
    for (double tick : g.x.Ticks()) {
        const double px = g.Map(tick, g.y.low).x();
        painter.setPen(QPen(kGrid, 1));
        painter.drawLine(QPointF(px, g.plot.top()), QPointF(px, g.plot.bottom()));
        place({TickLabel(tick), textFont, kAxis,
               QPointF(px, topLine(textFont, g.plot.bottom() + margin * 0.5)), Anchor::Middle});
    }
    for (double tick : g.y.Ticks()) {
        const double py = g.Map(g.x.low, tick).y();
        painter.setPen(QPen(kGrid, 1));
        painter.drawLine(QPointF(g.plot.left(), py), QPointF(g.plot.right(), py));
        place({TickLabel(tick), textFont, kAxis,
               QPointF(g.plot.left() - margin * 0.5, middleLine(textFont, py)), Anchor::End});
    }
    painter.setPen(QPen(kAxis, std::max(1.0, s)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(g.plot);

    // Axis titles.
    place(
        {AxisTitle(QStringLiteral("Element count"), g.x.log), textFont, Qt::black,
         QPointF(g.plot.center().x(), topLine(textFont, g.plot.bottom() + margin + text.height())),
         Anchor::Middle});
    place({AxisTitle(MeasureTitle(g.measure), g.y.log), textFont, Qt::black,
           QPointF(margin + text.ascent(), g.plot.center().y()), Anchor::Middle, -90});

    // The sorts' lines, with their marks.
    const double radius = MarkRadius(s);
    painter.save();
    painter.setClipRect(g.plot.adjusted(-radius * 2, -radius * 2, radius * 2, radius * 2));
    // Every line first, then the reference curves, then every mark, so that neither a line
    // nor a curve hides a mark.
    std::vector<QPolygonF> polylines;
    for (const ChartLine& line : lines) {
        QPolygonF polyline;
        for (const QPointF& p : line.points) {
            polyline << g.Map(p.x(), p.y());
        }
        painter.setPen(LinePen(LookOf(line.sort->name), s));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(polyline);
        polylines.push_back(polyline);
    }

    // Reference curves, dashed, over the lines that follow them closely: each short dash on a
    // thin white edge of its own, so that it shows across a line of any colour, with long gaps
    // that leave the lines beneath their colours.
    {
        painter.save();
        painter.setClipRect(g.plot);
        const double dashWidth = 1.5 * s;
        const double edgeWidth = dashWidth + 1.5 * s;
        const QList<qreal> dashes{5 * s, 7 * s};
        const auto scaled = [&dashes](double width) {
            QList<qreal> pattern;
            for (qreal length : dashes) {
                pattern << length / width;
            }
            return pattern;
        };
        QPen edge(Qt::white, edgeWidth, Qt::CustomDashLine, Qt::FlatCap, Qt::RoundJoin);
        edge.setDashPattern(scaled(edgeWidth));
        QPen dashed(kReferenceLine, dashWidth, Qt::CustomDashLine, Qt::FlatCap, Qt::RoundJoin);
        dashed.setDashPattern(scaled(dashWidth));
        for (const ReferenceLabel& label : ReferenceLabels()) {
            const QPolygonF curve = ReferenceCurve(g, label.curve);
            painter.setPen(edge);
            painter.drawPolyline(curve);
            painter.setPen(dashed);
            painter.drawPolyline(curve);
        }
        painter.restore();
    }

    for (std::size_t l = 0; l < lines.size(); ++l) {
        const SortLook& look = LookOf(lines[l].sort->name);
        const MarkSpacing spacing = l < g.marks.size() ? g.marks[l] : MarkSpacing{};
        for (int p = spacing.first; p < polylines[l].size(); p += spacing.step) {
            DrawMarker(painter, polylines[l][p], radius, look.marker, look.colour, 1.5 * s);
        }
    }
    painter.restore();

    const QFont labelFont = FontOfSize(12 * s, true);
    for (std::size_t l = 0; l < ReferenceLabels().size(); ++l) {
        const QRectF& box = g.referenceLabels[l];
        painter.fillRect(box, Qt::black);
        place({ReferenceLabels()[l].text, labelFont, ReferenceLabels()[l].colour,
               QPointF(box.center().x(), middleLine(labelFont, box.center().y())), Anchor::Middle});
    }

    // Legend: one row per sort, its sample line with its mark, then its title; then the notes.
    painter.setPen(QPen(kAxis, 1));
    painter.setBrush(Qt::white);
    painter.drawRect(g.legend);
    for (std::size_t r = 0; r < lines.size(); ++r) {
        const SortLook& look = LookOf(lines[r].sort->name);
        const QRectF& row = g.legendRows[r];
        const QPointF mark = g.legendMarks[r];
        const double half = mark.x() - row.left();
        QPen pen = LinePen(look, s);
        if (pen.style() == Qt::SolidLine) {
            pen.setCapStyle(Qt::FlatCap);
        }
        painter.setPen(pen);
        painter.drawLine(QPointF(row.left(), mark.y()), QPointF(mark.x() + half, mark.y()));
        DrawMarker(painter, mark, radius, look.marker, look.colour, 1.5 * s);
        const std::string_view title = lines[r].sort->title;
        place({QString::fromUtf8(title.data(), static_cast<int>(title.size())), textFont, Qt::black,
               QPointF(row.left() + 2 * half + 8 * s, middleLine(textFont, row.center().y())),
               Anchor::Start});
    }
    for (std::size_t n = 0; n < g.notes.size(); ++n) {
        place({g.notes[n], textFont, Qt::black,
               QPointF(g.noteRows[n].left(), middleLine(textFont, g.noteRows[n].center().y())),
               Anchor::Start});
    }
}

QImage RenderChartImage(const std::vector<ChartLine>& lines, QSize size, bool log,
                        Measure measure) {
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    PaintChart(painter, LayOutChart(lines, size, log, measure), lines);
    painter.end();
    return image;
}

bool WriteChartPng(QIODevice& device, const std::vector<ChartLine>& lines, QSize size, bool log,
                   Measure measure) {
    return RenderChartImage(lines, size, log, measure).save(&device, "PNG");
}

bool WriteChartSvg(QIODevice& device, const std::vector<ChartLine>& lines, QSize size, bool log,
                   Measure measure) {
    QByteArray svg;
    QBuffer buffer(&svg);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    // At the resolution of CSS pixels a browser shows the chart at the asked size.
    generator.setResolution(96);
    generator.setTitle(TitleOf(false, measure));
    generator.setDescription(
        measure == Measure::Steps
            ? QStringLiteral("Made by sortsteps-chart: the steps each sort takes on the arrays "
                             "the window shows after start-up.")
            : QStringLiteral("Made by sortsteps-chart: the %1 each sort makes on the arrays the "
                             "window shows after start-up.")
                  .arg(QString::fromLatin1(NameOf(measure).data(), NameOf(measure).size())));
    std::vector<ChartText> texts;
    QPainter painter;
    if (!painter.begin(&generator)) {
        return false;
    }
    PaintChart(painter, LayOutChart(lines, size, log, measure), lines, &texts);
    if (!painter.end()) {
        return false;
    }
    // Qt's generator places a text by where it starts in the font Qt measured; written here,
    // each text is placed by its anchor, so that it stays centred (or right-aligned) in
    // whatever font a viewer has.
    const qsizetype end = svg.lastIndexOf("</svg>");
    if (end < 0) {
        return false;
    }
    svg.insert(end, SvgTexts(texts));
    return device.write(svg) == svg.size();
}

} // namespace sortsteps
