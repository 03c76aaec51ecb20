/*
 * Reads a lesson's settings from a link's query, holds its array and recorded run, and computes
 * the bars, split lines and markers of a picture. ReadLink gives the array options that a Lesson
 * can be built from; Record then runs a sort on the values while a recorder stores its steps, and
 * StepPicture draws the values and marks of such a step. Elements are numbered from 1: slot 0 of
 * the values is no element, and UpperBound gives the count. Filling and sorting share the lesson's
 * one random generator, so the order of calls matters to the values drawn.
 */
#include "web/web_lesson.h"

#include "display/bar_layout.h"
#include "display/step_colouring.h"
#include "display/zoom.h"
#include "layout/window_table.h"
#include "options/command_line.h"
#include "sorting/array_limits.h"
#include "sorting/rounding.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace sortsteps::web {

namespace {

// Returns 0 to 15, or -1 for a character that is no hex digit, which Decoded uses as its test
// before it computes anything.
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
            // For "%2C" this is 2 * 16 + 12 = 44, the comma. A percent sign without two hex digits
            // after it never gets here and is kept as it stands, so "50%" stays "50%".
            out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            // Skips the two digits; the loop's own step passes the percent sign. The result is not
            // decoded again, so "%2525" gives "%25".
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

// The match is exact, case included. The pointer refers to one of the two constant palettes, so
// the caller owns nothing, and null means the name is unknown.
const look::PaletteColours* PaletteNamed(std::string_view name) {
    for (const look::PaletteColours* palette :
         {&look::kDefaultColours, &look::kColourBlindColours}) {
        if (palette->name == name) {
            return palette;
        }
    }
    return nullptr;
}

// First sorts the parameters into array options and the page's own, then checks them one after
// another. Each check runs only while the error is still empty, so the first error found is the
// one reported. Names in neither group are ignored.
LinkLesson ReadLink(std::string_view query) {
    if (!query.empty() && query.front() == '?') {
        query.remove_prefix(1);
    }
    // The array's parameters become the options they stand for, so that a link is read exactly
    // as a command line is.
    std::vector<std::string> arguments;
    // The page's own parameters, each given at most once.
    std::map<std::string, std::string> own;
    std::string repeated;
    while (!query.empty()) {
        // Without a further ampersand find returns npos, and min turns that into the end of the
        // query, so the last part needs no case of its own.
        const std::size_t end = std::min(query.find('&'), query.size());
        const std::string_view part = query.substr(0, end);
        // Drops the part and its ampersand: "count=9&seed=4" has end 7 and loses 8 characters,
        // leaving "seed=4". The limit matters for the last part, where end + 1 would pass the end
        // of the text.
        query.remove_prefix(std::min(end + 1, query.size()));
        const std::size_t equals = part.find('=');
        // The part is split at its first equals sign before decoding, so an encoded "%26" or "%3D"
        // stays in the value and cannot separate anything. With no equals sign the whole part is
        // the name.
        const std::string name = Decoded(part.substr(0, equals));
        const std::string value =
            equals == std::string_view::npos ? std::string() : Decoded(part.substr(equals + 1));
        if (name == "count" || name == "seed" || name == "values" || name == "shape") {
            arguments.push_back("--" + name + "=" + value);
        } else if (name == "sort" || name == "palette" || name == "zoom" || name == "sound" ||
                   name == "panel" || name == "predict") {
            // Given twice, a parameter is refused as every other is, not read as its last.
            if (!own.emplace(name, value).second && repeated.empty()) {
                // Only the first repeated name is kept for the message.
                repeated = name;
            }
        }
    }
    // Null means the parameter was not given, which differs from one given with an empty value.
    // The pointer leads into the map, which must not change while it is in use.
    const auto given = [&own](const char* name) {
        const auto found = own.find(name);
        return found == own.end() ? nullptr : &found->second;
    };

    LinkLesson lesson;
    std::vector<options::AcceptedOption> accepted = options::ArrayOptionList();
    accepted.push_back(options::ShapeOption());
    const options::ParsedCommandLine parsed = options::ParseCommandLine(arguments, accepted);
    lesson.error = parsed.error;
    // An error from the parser goes before a repeated parameter of the page's own.
    if (lesson.error.empty() && !repeated.empty()) {
        lesson.error = repeated + " given more than once";
    }
    if (lesson.error.empty()) {
        // ReadArrayOptions gets the error text to fill in, so a refusal here also stops the checks
        // that follow.
        if (const auto array = options::ReadArrayOptions(parsed, lesson.error)) {
            lesson.array = *array;
        }
    }
    if (const std::string* sort = given("sort"); lesson.error.empty() && sort) {
        lesson.sort = FindSort(*sort);
        if (lesson.sort == nullptr) {
            lesson.error = options::UnknownSortError(*sort);
        }
    }
    if (const std::string* palette = given("palette"); lesson.error.empty() && palette) {
        lesson.palette = PaletteNamed(*palette);
        if (lesson.palette == nullptr) {
            lesson.error = "unknown palette " + options::QuotedArgument(*palette) +
                           " (default or colour-blind)";
        }
    }
    if (const std::string* zoom = given("zoom"); lesson.error.empty() && zoom) {
        const std::optional<std::uint64_t> percent = options::ParseUnsigned(*zoom);
        if (*zoom == "fit") {
            // The fit flag decides here; the percentage beside it is only the actual size as a
            // definite value.
            lesson.zoom = ZoomChoice{Zoom::kActual, true};
        } else if (percent && *percent >= Zoom::kSmallest && *percent <= Zoom::kLargest &&
                   *percent % Zoom::kStep == 0) {
            // The range was tested on the unsigned 64-bit number, so the narrowing to int cannot
            // lose anything, however large the number in the link was.
            lesson.zoom = ZoomChoice{static_cast<int>(*percent), false};
        } else {
            lesson.error = "zoom must be fit or " + std::to_string(Zoom::kSmallest) + " to " +
                           std::to_string(Zoom::kLargest) + " in steps of " +
                           std::to_string(Zoom::kStep) + ", not " + options::QuotedArgument(*zoom);
        }
    }
    // Each name is paired with the address of its field, so one loop serves all three switches,
    // and the address also tells which of them is predict mode.
    for (const auto& [name, on] :
         {std::pair{"sound", &lesson.sound}, std::pair{"panel", &lesson.panel},
          std::pair{"predict", &lesson.predict}}) {
        // Predict mode's link is also written as a flag, predict=1.
        const bool predict = on == &lesson.predict;
        if (const std::string* value = given(name); lesson.error.empty() && value) {
            // A bare "sound" or "sound=" counts as on. The value "off" passes without touching the
            // field, which keeps the default of LinkLesson, and 1 and 0 are accepted for predict
            // mode alone.
            if (value->empty() || *value == "on" || (predict && *value == "1")) {
                *on = true;
            } else if (*value != "off" && !(predict && *value == "0")) {
                lesson.error = std::string(name) + " must be on or off, not " +
                               options::QuotedArgument(*value);
            }
        }
    }
    if (!lesson.error.empty()) {
        // The message is copied first because the reset on the next line clears it with everything
        // else. A caller thus gets either all the settings of the link or the defaults with an
        // error, never a half-read mixture.
        const std::string error = InLinkWords(lesson.error);
        lesson = LinkLesson{};
        lesson.error = error;
    }
    return lesson;
}

std::string InLinkWords(std::string_view error) {
    std::string out;
    for (std::size_t i = 0; i < error.size(); ++i) {
        // Two dashes count as an option's only at the start of a word and before a lower-case
        // letter: "--count" becomes "count", while "a--b" and a lone "--" stay as they are.
        const bool option = error.substr(i, 2) == "--" && (i == 0 || error[i - 1] == ' ') &&
                            i + 2 < error.size() && error[i + 2] >= 'a' && error[i + 2] <= 'z';
        if (option) {
            // Passes the first dash, and the loop's own step passes the second.
            ++i;
            continue;
        }
        out += error[i];
    }
    return out;
}

std::string ShownInPage(std::string_view text) {
    // A control character would vanish or move the text around it, a direction mark or
    // override would reorder the notice: each is shown by its code.
    const std::string escaped = options::EscapeControls(text);
    std::string out;
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        // Reads 0 beyond the end, so a sequence cut short at the end of the text fails the
        // comparisons below instead of reading past it.
        const auto byte = [&](std::size_t k) {
            return k < escaped.size() ? static_cast<unsigned char>(escaped[k]) : 0;
        };
        const int third = byte(i + 2);
        // The UTF-8 forms of the direction characters: E2 80 with 8E, 8F or AA to AE is U+200E,
        // U+200F and U+202A to U+202E, and E2 81 with A6 to A9 is U+2066 to U+2069.
        const bool bidi = byte(i) == 0xe2 &&
                          ((byte(i + 1) == 0x80 &&
                            (third == 0x8e || third == 0x8f || (third >= 0xaa && third <= 0xae))) ||
                           (byte(i + 1) == 0x81 && third >= 0xa6 && third <= 0xa9));
        if (bidi) {
            const int code =
                ((byte(i) & 0x0f) << 12) | ((byte(i + 1) & 0x3f) << 6) | (third & 0x3f);
            static constexpr char kHex[] = "0123456789ABCDEF";
            out += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4) {
                out += kHex[(code >> shift) & 0xf];
            }
            // The two continuation bytes belong to the character just written, and copying them
            // alone would leave broken UTF-8.
            i += 2;
            continue;
        }
        out += escaped[i];
    }
    return out;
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

// Bar i is stored at index i - 1, which StepPicture relies on when it recolours the bars.
GraphPicture NeutralPicture(const Values& values, int heightScale, double twipsPerPixel,
                            const look::PaletteColours& palette) {
    GraphPicture picture;
    const int count = UpperBound(values);
    // Returns before a layout is asked for with no bars to place.
    if (count < 1) {
        return picture;
    }
    const BarLayout layout = LayoutOf(values, twipsPerPixel);
    for (int i = 1; i <= count; ++i) {
        // y grows downwards, so a larger value has a smaller y2: in a graph 300 high, value 50 at
        // scale 2 ends at 300 - 100 = 200.
        picture.bars.push_back(
            {BarCentre(layout, i), layout.barWidth, static_cast<double>(layout.graphHeight),
             static_cast<double>(layout.graphHeight - values[i] * heightScale), palette.neutral});
    }
    return picture;
}

// Starts from the neutral picture, which settles the positions and widths, then gives each bar its
// step colour and adds the split lines and markers. Marks that point at no bar are dropped
// quietly, so a step may leave any of them unset.
GraphPicture StepPicture(const Values& values, const GraphMarks& marks, int heightScale,
                         double twipsPerPixel, int splitWidth,
                         const look::PaletteColours& palette) {
    GraphPicture picture = NeutralPicture(values, heightScale, twipsPerPixel, palette);
    const int count = UpperBound(values);
    const double h = static_cast<double>(RoundHalfEven(look::kGraphArea.height));
    for (int i = 1; i <= count; ++i) {
        PictureLine& bar = picture.bars[static_cast<std::size_t>(i - 1)];
        bar.colour = StepRgb(palette, ColourOf(i, marks));
        // The top is worked out again from the graph area's height, rounded half to even, and
        // replaces the one from the neutral picture.
        bar.y2 = h - values[i] * heightScale;
    }
    // A split line needs the spacing of bars 1 and 2; count + 1 stands right of the last bar.
    const auto split = [&](int index, bool rightSide) -> std::optional<PictureLine> {
        // The test for two bars also guards the reads of bars 0 and 1 below.
        if (index < 1 || index > count + 1 || count < 2) {
            return std::nullopt;
        }
        const double x = SplitPosition(picture.bars[0].x, picture.bars[1].x, index, rightSide);
        return PictureLine{x, splitWidth, 0, static_cast<double>(look::kGraphArea.height),
                           look::kSplitRgb};
    };
    // The two splits differ in the side they are placed on, the first left and the second right,
    // and their order is fixed for whoever reads the picture.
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
    // The order is red, yellow, green, and an unset marker still fills its slot.
    picture.markers = {marker(marks.IRed, palette.redMarker),
                       marker(marks.IYellow, palette.yellowMarker),
                       marker(marks.IGreen, palette.greenMarker)};
    return picture;
}

// Computes the layout from the same area and scale as the pictures do, so the answer fits the bars
// as drawn. The position x must be in the unit of the bar centres, and 0 means there is no bar at
// all.
int NearestBar(int count, double x, double twipsPerPixel) {
    if (count < 1) {
        return 0;
    }
    const BarLayout layout =
        ComputeBarLayout(count, look::kGraphArea.width, look::kGraphArea.height, twipsPerPixel);
    int nearest = 1;
    for (int i = 2; i <= count; ++i) {
        // The comparison is strict, so a point midway between two bars goes to the lower number:
        // with centres at 10 and 20, x = 15 gives bar 1. Points beyond either end get the
        // outermost bar.
        if (std::abs(BarCentre(layout, i) - x) < std::abs(BarCentre(layout, nearest) - x)) {
            nearest = i;
        }
    }
    return nearest;
}

Lesson::Lesson(const options::ArrayOptions& array)
    : random_(array.Seed()), shape_(array.shape.value_or(Shape::Random)) {
    values_ = options::ArrayFor(array, random_);
    // Slot 0 is set to a known value because whole arrays, this slot included, are copied and
    // handed on.
    values_[0] = 0;
    // Values given by the user need not suit the graph's height, so a scale is worked out for
    // them.
    if (array.values) {
        heightScale_ = BarHeightScale(values_, kGraphHeight);
    }
}

// Refills the array at its present count. FillShape is told the graph's height, so the scale
// returns to 1 and drops any that was worked out for given values.
void Lesson::Fill() {
    heightScale_ = 1;
    FillShape(values_, shape_, kGraphHeight, random_);
}

// One slot more than the count, since slot 0 is no element: a count of 10 makes 11 slots. The old
// values are all lost, and the count must not be negative.
void Lesson::ApplyCount(int count) {
    values_.assign(static_cast<std::size_t>(count) + 1, 0);
    Fill();
}

// The start array and the counted run are taken before the sort, because the procedure rearranges
// the values in place; afterwards only runStart_ still has the old order. The entry is kept by
// address, so it must outlive the lesson. A further call starts from the array as this one left
// it.
void Lesson::Record(const SortEntry& sort) {
    sort_ = &sort;
    runStart_ = values_;
    steps_.Clear();
    counts_ = std::make_shared<CountedRun>(sort, values_, random_);
    // The recorder begins with the legend and lines the last run left, so the first step shows
    // them until the sort changes them. They are read back after the run for the next one.
    HistoryRecorder steps(steps_, legend_, lines_);
    sort.procedure(values_, steps, random_);
    legend_ = steps.Legend();
    lines_ = steps.Lines();
}

} // namespace sortsteps::web
