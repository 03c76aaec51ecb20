#include "chart/growth_chart.h"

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

namespace sortsteps {

namespace {

const std::array<SortLook, 8> kLooks{{
    {"simple", QColor(0, 140, 0), Marker::Circle, true},
    {"bubble", QColor(205, 30, 30), Marker::Square, true},
    {"bubble-exit", QColor(240, 125, 0), Marker::TriangleUp, true},
    {"selection", QColor(120, 175, 0), Marker::Diamond, true},
    {"insertion", QColor(140, 70, 10), Marker::TriangleDown, true},
    {"shell", QColor(0, 165, 220), Marker::Cross, false},
    {"quick", QColor(0, 70, 235), Marker::Plus, false},
    {"merge", QColor(20, 20, 120), Marker::Star, false},
}};

// The reference curves are labelled as the window labels its two columns of sort buttons.
const QColor kQuadraticLabel(0, 255, 0);
const QColor kLogLinearLabel(0, 0, 255);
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

// Sizes scale with the image, from a design for 960 x 600 pixels.
double ScaleOf(QSize size) {
    return std::max(0.5, std::min(size.width() / 960.0, size.height() / 600.0));
}

QFont FontOfSize(double pixels, bool bold = false) {
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(std::max(6, static_cast<int>(std::lround(pixels))));
    font.setBold(bold);
    return font;
}

QString TitleOf(bool log) {
    return log ? QStringLiteral("Steps of each sort against the element count (logarithmic axes)")
               : QStringLiteral("Steps of each sort against the element count");
}

QString AxisTitle(const char* what, bool log) {
    return log ? QString::fromLatin1(what) + QStringLiteral(" (logarithmic)")
               : QString::fromLatin1(what);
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

} // namespace

const SortLook& LookOf(std::string_view name) {
    for (const SortLook& look : kLooks) {
        if (look.name == name) {
            return look;
        }
    }
    return kLooks.front();
}

std::vector<ChartLine> LinesOf(const std::vector<StepRow>& rows) {
    std::vector<ChartLine> lines;
    std::map<const SortEntry*, std::size_t> lineOf;
    for (const StepRow& row : rows) {
        const auto [place, added] = lineOf.try_emplace(row.sort, lines.size());
        if (added) {
            lines.push_back(ChartLine{row.sort, {}});
        }
        lines[place->second].points.emplace_back(row.count, static_cast<double>(row.steps));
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

ChartGeometry LayOutChart(const std::vector<ChartLine>& lines, QSize size, bool log) {
    ChartGeometry g;
    g.size = size;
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
    const double margin = 12 * s;
    double labelWidth = 0;
    for (double tick : g.y.Ticks()) {
        labelWidth = std::max(labelWidth, text.horizontalAdvance(TickLabel(tick)));
    }
    const double left = margin + text.height() + margin * 0.5 + labelWidth + margin * 0.5;
    const double top = margin + title.height() + margin;
    const double right =
        margin * 1.5 + ReferenceLabelWidth(QFontMetricsF(FontOfSize(12 * s, true))) + margin;
    const double bottom = margin * 0.5 + text.height() + margin * 0.5 + text.height() + margin;
    g.plot = QRectF(left, top, std::max(1.0, size.width() - left - right),
                    std::max(1.0, size.height() - top - bottom));

    // The legend stands in the plot's top-left corner, which steps that grow with the count
    // leave empty.
    const double rowHeight = std::round(std::max(text.height(), 10 * s) + 4 * s);
    const double sample = std::round(34 * s);
    const double pad = std::round(8 * s);
    double titleWidth = 0;
    for (const ChartLine& line : lines) {
        titleWidth =
            std::max(titleWidth, text.horizontalAdvance(QString::fromUtf8(
                                     line.sort->title.data(), int(line.sort->title.size()))));
    }
    const QPointF corner(std::round(g.plot.left() + margin), std::round(g.plot.top() + margin));
    g.legend = QRectF(corner, QSizeF(pad + sample + pad + titleWidth + pad,
                                     pad + rowHeight * static_cast<double>(lines.size()) + pad));
    for (std::size_t r = 0; r < lines.size(); ++r) {
        const QRectF row(corner.x() + pad, corner.y() + pad + rowHeight * static_cast<double>(r),
                         sample + pad + titleWidth, rowHeight);
        g.legendRows.push_back(row);
        g.legendMarks.emplace_back(row.left() + sample / 2, std::round(row.center().y()));
    }
    return g;
}

void PaintChart(QPainter& painter, const ChartGeometry& g, const std::vector<ChartLine>& lines) {
    const double s = ScaleOf(g.size);
    const QFont textFont = FontOfSize(12 * s);
    const QFontMetricsF text(textFont);
    const double margin = 12 * s;

    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(g.size)), Qt::white);

    // A title wider than the image is set smaller.
    QFont titleFont = FontOfSize(16 * s, true);
    const double titleWidth = QFontMetricsF(titleFont).horizontalAdvance(TitleOf(g.x.log));
    if (titleWidth > g.size.width() - 2 * margin) {
        titleFont = FontOfSize(16 * s * (g.size.width() - 2 * margin) / titleWidth, true);
    }
    painter.setPen(Qt::black);
    painter.setFont(titleFont);
    painter.drawText(QRectF(0, margin, g.size.width(), QFontMetricsF(titleFont).height()),
                     Qt::AlignHCenter | Qt::AlignTop, TitleOf(g.x.log));

    // Grid, ticks and their labels.
    painter.setFont(textFont);
    for (double tick : g.x.Ticks()) {
        const double px = g.Map(tick, g.y.low).x();
        painter.setPen(QPen(kGrid, 1));
        painter.drawLine(QPointF(px, g.plot.top()), QPointF(px, g.plot.bottom()));
        painter.setPen(kAxis);
        painter.drawText(
            QRectF(px - 60 * s, g.plot.bottom() + margin * 0.5, 120 * s, text.height()),
            Qt::AlignHCenter | Qt::AlignTop, TickLabel(tick));
    }
    for (double tick : g.y.Ticks()) {
        const double py = g.Map(g.x.low, tick).y();
        painter.setPen(QPen(kGrid, 1));
        painter.drawLine(QPointF(g.plot.left(), py), QPointF(g.plot.right(), py));
        painter.setPen(kAxis);
        painter.drawText(
            QRectF(0, py - text.height() / 2, g.plot.left() - margin * 0.5, text.height()),
            Qt::AlignRight | Qt::AlignVCenter, TickLabel(tick));
    }
    painter.setPen(QPen(kAxis, std::max(1.0, s)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(g.plot);

    // Axis titles.
    painter.setPen(Qt::black);
    painter.drawText(QRectF(g.plot.left(), g.size.height() - margin - text.height(), g.plot.width(),
                            text.height()),
                     Qt::AlignHCenter | Qt::AlignTop, AxisTitle("Element count", g.x.log));
    painter.save();
    painter.translate(margin, g.plot.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-g.plot.height() / 2, 0, g.plot.height(), text.height()),
                     Qt::AlignHCenter | Qt::AlignTop, AxisTitle("Steps", g.y.log));
    painter.restore();

    // The sorts' lines, with their marks.
    const double radius = 4 * s;
    painter.save();
    painter.setClipRect(g.plot.adjusted(-radius * 2, -radius * 2, radius * 2, radius * 2));
    for (const ChartLine& line : lines) {
        const SortLook& look = LookOf(line.sort->name);
        QPolygonF polyline;
        for (const QPointF& p : line.points) {
            polyline << g.Map(p.x(), p.y());
        }
        painter.setPen(QPen(look.colour, LineWidth(s), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(polyline);
        const std::size_t stride =
            std::max<std::size_t>(1, (polyline.size() + kMostMarks - 1) / kMostMarks);
        for (std::size_t p = 0; p < static_cast<std::size_t>(polyline.size()); p += stride) {
            DrawMarker(painter, polyline[static_cast<int>(p)], radius, look.marker, look.colour,
                       1.5 * s);
        }
    }
    painter.restore();

    // Reference curves, dashed, over the lines that follow them closely, each labelled beside
    // the plot where it leaves it.
    painter.save();
    painter.setClipRect(g.plot);
    QPen dashed(kReferenceLine, 1.5 * s, Qt::DashLine, Qt::FlatCap, Qt::RoundJoin);
    painter.setPen(dashed);
    for (const ReferenceLabel& label : ReferenceLabels()) {
        painter.drawPolyline(ReferenceCurve(g, label.curve));
    }
    painter.restore();
    const QFont labelFont = FontOfSize(12 * s, true);
    double previousBottom = -1e9;
    std::array<double, 2> ends{};
    for (std::size_t l = 0; l < ReferenceLabels().size(); ++l) {
        const ReferenceLabel& label = ReferenceLabels()[l];
        ends[l] =
            std::clamp(g.Map(g.x.high, label.curve(g.x.high)).y(), g.plot.top(), g.plot.bottom());
    }
    for (std::size_t l = 0; l < ReferenceLabels().size(); ++l) {
        const ReferenceLabel& label = ReferenceLabels()[l];
        const double height = text.height() * 1.2;
        // The upper curve's label first; the lower one is pushed down if they would overlap.
        const double top = std::max(ends[l] - height / 2, previousBottom + 2 * s);
        const QRectF box(g.plot.right() + margin * 1.5, top,
                         ReferenceLabelWidth(QFontMetricsF(labelFont)), height);
        previousBottom = box.bottom();
        painter.fillRect(box, Qt::black);
        painter.setPen(label.colour);
        painter.setFont(labelFont);
        painter.drawText(box, Qt::AlignCenter, label.text);
    }

    // Legend: one row per sort, its sample line with its mark, then its title.
    painter.setFont(textFont);
    painter.setPen(QPen(kAxis, 1));
    painter.setBrush(Qt::white);
    painter.drawRect(g.legend);
    for (std::size_t r = 0; r < lines.size(); ++r) {
        const SortLook& look = LookOf(lines[r].sort->name);
        const QRectF& row = g.legendRows[r];
        const QPointF mark = g.legendMarks[r];
        const double half = mark.x() - row.left();
        painter.setPen(QPen(look.colour, LineWidth(s), Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(row.left(), mark.y()), QPointF(mark.x() + half, mark.y()));
        DrawMarker(painter, mark, radius, look.marker, look.colour, 1.5 * s);
        painter.setPen(Qt::black);
        const std::string_view title = lines[r].sort->title;
        painter.drawText(QRectF(row.left() + 2 * half + 8 * s, row.top(),
                                row.width() - 2 * half - 8 * s, row.height()),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromUtf8(title.data(), static_cast<int>(title.size())));
    }
}

QImage RenderChartImage(const std::vector<ChartLine>& lines, QSize size, bool log) {
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    PaintChart(painter, LayOutChart(lines, size, log), lines);
    painter.end();
    return image;
}

bool WriteChartPng(QIODevice& device, const std::vector<ChartLine>& lines, QSize size, bool log) {
    return RenderChartImage(lines, size, log).save(&device, "PNG");
}

bool WriteChartSvg(QIODevice& device, const std::vector<ChartLine>& lines, QSize size, bool log) {
    QSvgGenerator generator;
    generator.setOutputDevice(&device);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    // At the resolution of CSS pixels a browser shows the chart at the asked size.
    generator.setResolution(96);
    generator.setTitle(QStringLiteral("Steps of each sort against the element count"));
    generator.setDescription(
        QStringLiteral("Made by sortsteps-chart: the steps each sort takes on the arrays the "
                       "window shows after start-up."));
    QPainter painter;
    if (!painter.begin(&generator)) {
        return false;
    }
    PaintChart(painter, LayOutChart(lines, size, log), lines);
    return painter.end();
}

} // namespace sortsteps
