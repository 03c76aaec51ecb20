/*
 * Holds the model behind the page: it reads a link into array, sort and palette, works out the
 * pictures to draw, and runs a sort to its end while recording every step. A lesson keeps the
 * array, the random generator, the recorded steps and the last legend and lines together.
 * Recording changes that array in place, so a copy of the starting values is taken first. The
 * pictures are computed afresh from values and marks on each request.
 */
#include "web/web_lesson.h"

#include "display/bar_layout.h"
#include "display/step_colouring.h"
#include "layout/window_table.h"
#include "options/command_line.h"
#include "sorting/array_limits.h"
#include "sorting/rounding.h"

#include <algorithm>

namespace sortsteps::web {

namespace {

// The value of a hex digit in either case, or -1 for any other character, which the decoder uses
// to spot a malformed escape.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// A query's part as the browser sends it: "+" for a blank, "%2C" for a comma.
std::string Decoded(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
                   HexDigit(text[i + 2]) >= 0) {
            // For "%2C" this is 2 * 16 + 12 = 44, the comma; the loop's own step then passes the
            // percent sign and the line below its two digits. A percent sign without two hex
            // digits after it is kept as it stands.
            out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

// The name must match exactly. The result points at one of the shared palettes, so the caller does
// not own it, and it is null for an unknown name.
const look::PaletteColours* PaletteNamed(std::string_view name) {
    for (const look::PaletteColours* palette :
         {&look::kDefaultColours, &look::kColourBlindColours}) {
        if (palette->name == name) {
            return palette;
        }
    }
    return nullptr;
}

LinkLesson ReadLink(std::string_view query) {
    if (!query.empty() && query.front() == '?') {
        query.remove_prefix(1);
    }
    // The array's parameters become the options they stand for, so that a link is read exactly
    // as a command line is.
    std::vector<std::string> arguments;
    std::string sort, palette;
    bool sortGiven = false, paletteGiven = false;
    while (!query.empty()) {
        // Without a further "&" find returns npos, which min turns into the rest of the query. For
        // "a=1&b=2" the first part ends at 3 and four characters are removed; the second also ends
        // at 3, and clamping the removal to the three left empties the query and ends the loop.
        const std::size_t end = std::min(query.find('&'), query.size());
        const std::string_view part = query.substr(0, end);
        query.remove_prefix(std::min(end + 1, query.size()));
        const std::size_t equals = part.find('=');
        // The part is split at "&" and "=" before decoding, so an encoded "&" or "=" inside a
        // value stays part of it. Without "=" the whole part is the name and the value is empty.
        const std::string name = Decoded(part.substr(0, equals));
        const std::string value =
            equals == std::string_view::npos ? std::string() : Decoded(part.substr(equals + 1));
        // Parameters with other names are ignored. If sort or palette is repeated, the last one
        // counts.
        if (name == "count" || name == "seed" || name == "values" || name == "shape") {
            arguments.push_back("--" + name + "=" + value);
        } else if (name == "sort") {
            sort = value;
            // Kept apart from the text so that "sort=" with nothing after it is still looked up,
            // not taken as absent.
            sortGiven = true;
        } else if (name == "palette") {
            palette = value;
            paletteGiven = true;
        }
    }

    LinkLesson lesson;
    std::vector<options::AcceptedOption> accepted = options::ArrayOptionList();
    accepted.push_back(options::ShapeOption());
    const options::ParsedCommandLine parsed = options::ParseCommandLine(arguments, accepted);
    lesson.error = parsed.error;
    // Each stage runs only while there is no error, so the first problem found is the one
    // reported: options, then array, then sort, then palette.
    if (lesson.error.empty()) {
        if (const auto array = options::ReadArrayOptions(parsed, lesson.error)) {
            lesson.array = *array;
        }
    }
    if (lesson.error.empty() && sortGiven) {
        lesson.sort = FindSort(sort);
        if (lesson.sort == nullptr) {
            lesson.error = options::UnknownSortError(sort);
        }
    }
    if (lesson.error.empty() && paletteGiven) {
        lesson.palette = PaletteNamed(palette);
        if (lesson.palette == nullptr) {
            lesson.error = "unknown palette \"" + palette + "\" (default or colour-blind)";
        }
    }
    if (!lesson.error.empty()) {
        // A link with an error yields the defaults and the message, never a half-applied mix. The
        // text is copied out first because the reset clears it; the reset also drops the null
        // palette pointer that a failed lookup leaves.
        const std::string error = lesson.error;
        lesson = LinkLesson{};
        lesson.error = error;
    }
    return lesson;
}

namespace {

BarLayout LayoutOf(const Values& values, double twipsPerPixel) {
    return ComputeBarLayout(UpperBound(values), look::kGraphArea.width, look::kGraphArea.height,
                            twipsPerPixel);
}

look::Rgb StepRgb(const look::PaletteColours& palette, BarColour colour) {
    return ColourIn(palette, colour, look::kGraphBackground);
}

} // namespace

GraphPicture NeutralPicture(const Values& values, int heightScale, double twipsPerPixel,
                            const look::PaletteColours& palette) {
    GraphPicture picture;
    const int count = UpperBound(values);
    // With no elements there is nothing to lay out, and the picture stays without bars.
    if (count < 1) {
        return picture;
    }
    const BarLayout layout = LayoutOf(values, twipsPerPixel);
    for (int i = 1; i <= count; ++i) {
        // y grows downwards, so a taller bar has a smaller y2: with a graph height of 3000 and a
        // scale of 2, the value 100 ends at 2800. Bar i lands at index i - 1.
        picture.bars.push_back(
            {BarCentre(layout, i), layout.barWidth, static_cast<double>(layout.graphHeight),
             static_cast<double>(layout.graphHeight - values[i] * heightScale), palette.neutral});
    }
    return picture;
}

GraphPicture StepPicture(const Values& values, const GraphMarks& marks, int heightScale,
                         double twipsPerPixel, int splitWidth,
                         const look::PaletteColours& palette) {
    // Positions, widths and feet are taken over from the neutral picture; only the colour and the
    // top of each bar are set again below.
    GraphPicture picture = NeutralPicture(values, heightScale, twipsPerPixel, palette);
    const int count = UpperBound(values);
    const double h = static_cast<double>(RoundHalfEven(look::kGraphArea.height));
    for (int i = 1; i <= count; ++i) {
        PictureLine& bar = picture.bars[static_cast<std::size_t>(i - 1)];
        bar.colour = StepRgb(palette, ColourOf(i, marks));
        bar.y2 = h - values[i] * heightScale;
    }
    // A split line needs the spacing of bars 1 and 2; count + 1 stands right of the last bar.
    const auto split = [&](int index, bool rightSide) -> std::optional<PictureLine> {
        // An index outside 1 to count + 1 means no line. This check comes before bars 0 and 1 are
        // read, so both are sure to exist.
        if (index < 1 || index > count + 1 || count < 2) {
            return std::nullopt;
        }
        const double x = SplitPosition(picture.bars[0].x, picture.bars[1].x, index, rightSide);
        return PictureLine{x, splitWidth, 0, static_cast<double>(look::kGraphArea.height),
                           look::kSplitRgb};
    };
    // The order is fixed: first split, then second, with the flag choosing the side of the bar on
    // which each stands.
    picture.splits = {split(marks.ISplit1, false), split(marks.ISplit2, true)};
    // Only a drawn bar carries a marker; it spans the strip, as wide as its bar.
    const auto marker = [&](int index, look::Rgb colour) -> std::optional<PictureLine> {
        if (index < 1 || index > count) {
            return std::nullopt;
        }
        const PictureLine& bar = picture.bars[static_cast<std::size_t>(index - 1)];
        return PictureLine{bar.x, bar.width, 0, static_cast<double>(look::kMarkerStrip.height),
                           colour};
    };
    picture.markers = {marker(marks.IRed, palette.redMarker),
                       marker(marks.IYellow, palette.yellowMarker),
                       marker(marks.IGreen, palette.greenMarker)};
    return picture;
}

namespace {

// Keeps every step of a run with the legend and lines standing at it.
class HistorySteps : public StepProtocol {
public:
    // Holds references to the lesson's own history, legend and lines, so it must not outlive them.
    // As it writes straight into them, the last legend and lines are still there once the run is
    // over.
    HistorySteps(StepHistory& history, LegendRows& legend, StepLines& lines)
        : history_(history), legend_(legend), lines_(lines) {}

    void SetLegend(const LegendText& red, const LegendText& yellow, const LegendText& green,
                   const LegendText& blue) override {
        legend_ = {red, yellow, green, blue};
    }
    void ShowStepText(const std::string& line1, const std::string& line2,
                      const std::string& line3) override {
        lines_ = {line1, line2, line3};
    }

protected:
    void ShowStep(const Values& values, const GraphMarks& marks) override {
        // Stores the step with the legend and lines set most recently, so a sort has to set its
        // texts before it shows the step they describe.
        history_.Record(values, marks, legend_, lines_);
    }

private:
    StepHistory& history_;
    LegendRows& legend_;
    StepLines& lines_;
};

} // namespace

Lesson::Lesson(const options::ArrayOptions& array)
    : random_(array.Seed()), shape_(array.shape.value_or(Shape::Random)) {
    // The same generator makes the array here and later serves refills and the sorts, so with one
    // seed the results depend on the order of those calls.
    values_ = options::ArrayFor(array, random_);
    values_[0] = 0;
    // Values given by the user may be of any size, so their bars get a scale worked out from the
    // graph height.
    if (array.values) {
        heightScale_ = BarHeightScale(values_, kGraphHeight);
    }
}

void Lesson::Fill() {
    // Back to 1, dropping any scale chosen for given values: the fill is handed the graph height
    // directly.
    heightScale_ = 1;
    FillShape(values_, shape_, kGraphHeight, random_);
}

void Lesson::ApplyCount(int count) {
    // One entry more than the count, because elements are numbered from 1: a count of 10 gives 11
    // entries.
    values_.assign(static_cast<std::size_t>(count) + 1, 0);
    Fill();
}

void Lesson::Record(const SortEntry& sort) {
    sort_ = &sort;
    // Must come before the sort runs, which works on values_ itself. Without a refill in between,
    // a second run starts from what the first one left. The old steps are cleared, but legend and
    // lines stand until the sort sets new ones.
    runStart_ = values_;
    steps_.Clear();
    HistorySteps steps(steps_, legend_, lines_);
    sort.procedure(values_, steps, random_);
}

} // namespace sortsteps::web
