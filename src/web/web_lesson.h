#pragma once

#include "display/step_history.h"
#include "display/zoom.h"
#include "layout/palette_table.h"
#include "options/array_options.h"
#include "sorting/counted_run.h"
#include "sorting/random_source.h"
#include "sorting/shapes.h"
#include "sorting/sort_table.h"
#include "sorting/step_protocol.h"
#include "sorting/values.h"

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sortsteps::web {

// What a link to a prepared lesson asks for. count, seed, values and shape mean what the
// options --count, --seed, --values and --shape mean in every program; sort names a sort to
// start at once, palette the colours ("default" or "colour-blind"), zoom the page's zoom ("fit"
// or a step of the zoom keys), sound and panel (empty, "on" or "off") the tones and the lesson
// panel, predict (the same, or "1" and "0") predict mode. Each is refused when given twice. Other
// parameters are left alone, as web hosts and mail programs add their own.
struct LinkLesson {
    options::ArrayOptions array;
    const SortEntry* sort = nullptr;
    const look::PaletteColours* palette = &look::kDefaultColours;
    ZoomChoice zoom{Zoom::kActual, true}; // the page fits unless the link gives a zoom
    bool sound = false;
    bool panel = false;
    bool predict = false; // predict mode from the start: "predict", "predict=1" or "=on"
    std::string error;    // one line saying what is wrong; empty for a good link
};

// Reads a link's query, with or without its leading "?"; a bad value gives the error and
// otherwise the start-up lesson.
LinkLesson ReadLink(std::string_view query);

// An error of the command line's in a link's words: its parameters without the options' dashes
// ("count must be ...").
std::string InLinkWords(std::string_view error);

// text as the page may show it: control characters and the marks and overrides of writing
// direction shown by their codes.
std::string ShownInPage(std::string_view text);

// The palette a link or the palette key names.
const look::PaletteColours* PaletteNamed(std::string_view name);

// One line of a picture area, as the window draws it: from (x, y1) to (x, y2) in twips, width
// pixels wide with flat ends.
struct PictureLine {
    double x = 0;
    int width = 1;
    double y1 = 0, y2 = 0;
    look::Rgb colour;
};

// What the graph area and the marker strip show: the bars, the split lines of a step and its
// red, yellow and green markers (none where hidden).
struct GraphPicture {
    std::vector<PictureLine> bars; // elements 1 to n
    std::array<std::optional<PictureLine>, 2> splits;
    std::array<std::optional<PictureLine>, 3> markers;
};

// The graph after a full redraw: every bar in the neutral colour, no split lines or markers.
// twipsPerPixel is the layout's factor at the zoom, splitWidth the split lines' pixels at it.
GraphPicture NeutralPicture(const Values& values, int heightScale, double twipsPerPixel,
                            const look::PaletteColours& palette);

// The graph showing one step, its bars laid out as by the full redraw that began the run.
GraphPicture StepPicture(const Values& values, const GraphMarks& marks, int heightScale,
                         double twipsPerPixel, int splitWidth, const look::PaletteColours& palette);

// The bar (1 to n) whose centre is nearest to x twips from the graph's left edge: a tap or
// click on the graph chooses it, however narrow the bars are drawn.
int NearestBar(int count, double x, double twipsPerPixel);

// A lesson on the page: the array, the program's single generator, and the run of a sort
// recorded to its end, so that the page steps through it without a nested wait.
class Lesson {
public:
    explicit Lesson(const options::ArrayOptions& array);

    const Values& Array() const { return values_; }
    int Count() const { return UpperBound(values_); }
    // Given values may be small numbers, drawn taller; a fill or a count change ends this.
    int HeightScale() const { return heightScale_; }

    // The Fill button: new values for the same count, from the generator, in the link's shape.
    void Fill();
    // A new count from the scroll bar: the array re-dimensioned and filled.
    void ApplyCount(int count);

    // Runs sort on the array to its end, recording every step with its listing line, and its
    // counts at every step; the array is sorted afterwards.
    void Record(const SortEntry& sort);
    std::shared_ptr<const CountedRun> Counts() const { return counts_; }
    // The shape of every fill from now on.
    void SetShape(Shape shape) { shape_ = shape; }
    Shape CurrentShape() const { return shape_; }
    const SortEntry* Sort() const { return sort_; }
    // The array as the run found it.
    const Values& RunStart() const { return runStart_; }
    const StepHistory& Steps() const { return steps_; }
    // What the legend and the step lines show when the last run has ended (a run starts from
    // what the one before it left).
    const LegendRows& FinalLegend() const { return legend_; }
    const StepLines& FinalLines() const { return lines_; }

private:
    RandomSource random_;
    Shape shape_ = Shape::Random; // of every fill, as in the window
    Values values_;
    Values runStart_;
    int heightScale_ = 1;
    const SortEntry* sort_ = nullptr;
    StepHistory steps_;
    std::shared_ptr<const CountedRun> counts_;
    LegendRows legend_;
    StepLines lines_;
};

} // namespace sortsteps::web
