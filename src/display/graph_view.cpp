/*
 * Keeps one line per array element in the graph area and changes those lines in place, with
 * markers for the step's red, yellow and green bars in a strip of their own. DrawGraph sets
 * position, height and neutral colour; PaintStep then recolours and resizes the bars for one step,
 * relying on the positions already set. Both call processEvents_ between bars, so handlers can
 * run, and change this object, in the middle of a loop. shp_bar and roles_ share one 1-based
 * index, with entry 0 as the invisible template. Splits, markers and student marks take their x
 * from the bars, so the bars must be placed first.
 */
#include "display/graph_view.h"

#include "display/bar_layout.h"
#include "display/graph_colours.h"
#include "display/step_colouring.h"
#include "sorting/rounding.h"

#include <algorithm>
#include <cmath>

namespace sortsteps {

namespace {

// The student's choice, black on either palette's ground and over any bar.
const QColor kChoiceColour{0, 0, 0};

// Callers keep the address of the returned line, so the area must own it and leave it where it is
// for as long as the view is used.
LineShape& AddLine(PictureArea& area, double x1, double y1, double x2, double y2,
                   const QColor& colour, int width, bool dashed, bool visible) {
    LineShape& line = area.AddLine();
    line.SetEnds(x1, y1, x2, y2);
    line.SetColour(colour);
    line.SetWidth(width);
    line.SetDashed(dashed);
    line.SetVisible(visible);
    return line;
}

} // namespace

GraphView::GraphView(PictureArea& graph, PictureArea& markers, std::function<void()> processEvents)
    : graph_(graph), markers_(markers), processEvents_(std::move(processEvents)),
      palette_(PaletteFor(PaletteId::Default)) {
    const QColor defaultColour = graph.palette().color(QPalette::WindowText);
    const TwipLine& t = kTemplateBar;
    // The template takes index 0, which lets bar i stand for DisplayArray[i] without an offset.
    shp_bar.push_back(&AddLine(graph, t.x1, t.y1, t.x2, t.y2, defaultColour, 1, false, false));
    lin_Split1 = &AddLine(graph, kSplit1X, 0, kSplit1X, 1, kSplitColour, 1, true, false);
    lin_Split2 = &AddLine(graph, kSplit2X, 0, kSplit2X, 1, kSplitColour, 1, true, false);
    const auto marker = [&markers](double x, const QColor& colour) {
        return &AddLine(markers, x, 0, x, kMarkerHeight, colour, kMarkerWidth, false, true);
    };
    lin_Red = marker(kRedMarkerX, palette_.redMarker);
    lin_Green = marker(kGreenMarkerX, palette_.greenMarker);
    lin_Yellow = marker(kYellowMarkerX, palette_.yellowMarker);
    // One role for the template, so that roles_ is as long as shp_bar from the start.
    roles_.resize(1);
}

// Until this has run, shp_bar holds the template alone, so the count in DrawGraph and PaintStep
// comes out below 1 and no bar is drawn. It appends, so a second call would add another kMaxBars
// bars.
void GraphView::CreateBars() {
    for (int i = 1; i <= kMaxBars; ++i) {
        LineShape& bar = graph_.AddCopyOf(*shp_bar[0]);
        bar.SetVisible(false);
        shp_bar.push_back(&bar);
    }
    roles_.resize(shp_bar.size());
}

// Starts at 1 to leave the template hidden. A count of 0 hides every bar, and one beyond the bars
// made shows them all.
void GraphView::ShowBars(int count) {
    for (int i = 1; i < static_cast<int>(shp_bar.size()); ++i) {
        shp_bar[i]->SetVisible(i <= count);
    }
}

void GraphView::SetSplitWidth(int pixels) {
    lin_Split1->SetWidth(pixels);
    lin_Split2->SetWidth(pixels);
}

void GraphView::DrawGraph(const Values& DisplayArray, double twipsPerPixel) {
    // Counts the nesting also when a close unwinds the redraw.
    struct Depth {
        int& depth;
        // A handler run by processEvents_ may call DrawGraph again: depth then goes from 1 to 2,
        // and deepest stays 2 after both calls have returned.
        explicit Depth(int& d, int& deepest) : depth(d) { deepest = std::max(deepest, ++depth); }
        ~Depth() { --depth; }
    } depth(drawDepth_, deepestNesting_);
    restart_ = false;
    // Limited by the array's last index and by the bars made, so neither is read past its end. An
    // empty array gives no bars, but the lines below are still hidden.
    const int count = std::min(UpperBound(DisplayArray), static_cast<int>(shp_bar.size()) - 1);
    if (count >= 1) {
        BarLayout layout =
            ComputeBarLayout(count, graph_.WidthTwips(), graph_.HeightTwips(), twipsPerPixel);
        for (int i = 1; i <= count; ++i) {
            LineShape& bar = *shp_bar[i];
            bar.SetColour(palette_.neutral);
            // No step role means neutral; SetPalette reads this to recolour the bar later.
            roles_[i] = {true, std::nullopt};
            bar.SetWidth(layout.barWidth);
            bar.SetX(BarCentre(layout, i));
            bar.SetY1(layout.graphHeight);
            // y grows downwards, so a taller bar has a smaller y: with a foot at 6000, a value of
            // 40 and a scale of 100, the top is at 2000.
            bar.SetY2(layout.graphHeight - DisplayArray[i] * heightScale_);
            processEvents_();
            // A handler run just now re-dimensioned the array (a count applied during an idle
            // redraw) and has drawn it whole; going on would read past its end.
            if (UpperBound(DisplayArray) != count) {
                break;
            }
            // Bars placed so far used the old layout, so all are placed again; i = 0 becomes 1
            // through the loop's increment. The count still holds, as the check above has just
            // passed.
            if (restart_) {
                restart_ = false;
                layout = ComputeBarLayout(count, graph_.WidthTwips(), graph_.HeightTwips(),
                                          restartTwipsPerPixel_);
                i = 0;
            }
        }
    }
    restart_ = false;
    for (LineShape* line : {lin_Split1, lin_Split2, lin_Red, lin_Yellow, lin_Green}) {
        line->SetVisible(false);
    }
    // The marks belong to a step.
    shownCount_ = 0;
    // With shownCount_ at 0 no element counts as drawn, so this call hides the student's lines.
    PlaceStudentMarks();
}

// Places all bars in one go, without running events and without touching colours or roles_, so the
// bars of a shown step keep their colours.
void GraphView::LayOut(const Values& DisplayArray, double twipsPerPixel) {
    const int count = std::min(UpperBound(DisplayArray), static_cast<int>(shp_bar.size()) - 1);
    if (count < 1) {
        return;
    }
    const BarLayout layout =
        ComputeBarLayout(count, graph_.WidthTwips(), graph_.HeightTwips(), twipsPerPixel);
    for (int i = 1; i <= count; ++i) {
        LineShape& bar = *shp_bar[i];
        bar.SetWidth(layout.barWidth);
        bar.SetX(BarCentre(layout, i));
        bar.SetY1(layout.graphHeight);
        bar.SetY2(layout.graphHeight - DisplayArray[i]);
    }
    PlaceStudentMarks();
}

// Leaves a request that DrawGraph picks up after the current bar. If no redraw is running it has
// no effect, because DrawGraph clears the flag when it starts.
void GraphView::RestartDrawing(double twipsPerPixel) {
    restart_ = true;
    restartTwipsPerPixel_ = twipsPerPixel;
}

// Sets just the colour and the top of each bar; x, width and foot stay as the last DrawGraph or
// LayOut left them.
void GraphView::PaintStep(const Values& DisplayArray, int NumElements, const GraphMarks& marks) {
    const int count =
        std::min({NumElements, UpperBound(DisplayArray), static_cast<int>(shp_bar.size()) - 1});
    PlaceSplit(*lin_Split1, marks.ISplit1, false, count);
    PlaceSplit(*lin_Split2, marks.ISplit2, true, count);
    PlaceMarker(*lin_Red, marks.IRed, count);
    PlaceMarker(*lin_Yellow, marks.IYellow, count);
    PlaceMarker(*lin_Green, marks.IGreen, count);
    // Must come before PlaceStudentMarks, which uses it to decide which elements can carry a mark.
    shownCount_ = count;
    PlaceStudentMarks();
    if (count < 1) {
        return;
    }
    const double h = static_cast<double>(RoundHalfEven(graph_.HeightTwips()));
    // Section mode changes a bar's colour and height together; the other modes let events in
    // between the two.
    const bool oncePerBar = ModeOf(marks) == ColouringMode::Section;
    for (int i = 1; i <= count; ++i) {
        LineShape& bar = *shp_bar[i];
        const BarColour role = ColourOf(i, marks);
        bar.SetColour(StepColour(palette_, role, graph_.BackColour()));
        // Kept so that SetPalette can recolour the bar without the step's marks.
        roles_[i] = {true, role};
        if (!oncePerBar) {
            processEvents_();
        }
        bar.SetY2(h - DisplayArray[i] * heightScale_);
        processEvents_();
    }
}

// May run from a handler in the middle of a redraw: bars already drawn are recoloured from their
// roles, and the loop reads palette_ afresh for the rest.
void GraphView::SetPalette(const GraphPalette& palette) {
    palette_ = palette;
    lin_Red->SetColour(palette_.redMarker);
    lin_Yellow->SetColour(palette_.yellowMarker);
    lin_Green->SetColour(palette_.greenMarker);
    for (std::size_t i = 1; i < shp_bar.size(); ++i) {
        const BarRole& role = roles_[i];
        // A bar not yet drawn has no role to translate and gets its colour when it is first drawn.
        if (role.drawn) {
            shp_bar[i]->SetColour(role.step ? StepColour(palette_, *role.step, graph_.BackColour())
                                            : palette_.neutral);
        }
    }
    PlaceStudentMarks();
}

void GraphView::PlaceMarker(LineShape& line, int index, int NumElements) {
    // Only a bar that is drawn can carry a marker. The insertion sort names index 0 when an
    // element goes to the front (there is no element before it): no bar is green then, and the
    // green marker is hidden rather than placed under the invisible template.
    if (index < 1 || index > NumElements) {
        line.SetVisible(false);
        return;
    }
    const LineShape& bar = *shp_bar[index];
    line.SetVisible(true);
    line.SetWidth(bar.Width());
    // The student's judged marks take the strip's lower half.
    const double bottom = student_ ? markers_.HeightTwips() / 2 : markers_.HeightTwips();
    line.SetEnds(bar.X1(), 0, bar.X2(), bottom);
}

// Equal marks return early and change nothing.
void GraphView::ShowStudentMarks(const std::optional<StudentMarks>& marks) {
    if (marks == student_) {
        return;
    }
    // The step's markers change length just when the student's marks appear or go: in a strip 120
    // twips high they end at 60 with marks and at 120 without. Hidden markers can be skipped,
    // since PlaceMarker works out the end when it shows them.
    const bool bandChanged = marks.has_value() != student_.has_value();
    student_ = marks;
    if (bandChanged) {
        for (LineShape* line : {lin_Red, lin_Yellow, lin_Green}) {
            if (line->Visible()) {
                line->SetY2(student_ ? markers_.HeightTwips() / 2 : markers_.HeightTwips());
            }
        }
    }
    PlaceStudentMarks();
}

// Makes lines on demand and reuses them, so the pool grows to the largest number of marks shown at
// once. The caller sets position, width and visibility.
LineShape& GraphView::PooledLine(std::vector<LineShape*>& pool, PictureArea& area, std::size_t k) {
    while (pool.size() <= k) {
        pool.push_back(&AddLine(area, 0, 0, 0, 0, kChoiceColour, 1, false, false));
    }
    return *pool[k];
}

void GraphView::PlaceStudentMarks() {
    if (cursorLine_ == nullptr && !student_) {
        return; // never shown: nothing was made
    }
    // Once this line exists the early return above no longer applies, so a later call without
    // marks still gets to the code that hides the old ones.
    if (cursorLine_ == nullptr) {
        cursorLine_ = &AddLine(graph_, 0, 0, 0, 0, kChoiceColour, 1, true, false);
    }
    const int count = std::min(shownCount_, static_cast<int>(shp_bar.size()) - 1);
    const auto drawn = [count](int e) { return e >= 1 && e <= count; };
    const StudentMarks none;
    const StudentMarks& marks = student_ ? *student_ : none;
    if (drawn(marks.cursor)) {
        const LineShape& bar = *shp_bar[marks.cursor];
        const double x = (bar.X1() + bar.X2()) / 2;
        cursorLine_->SetEnds(x, 0, x, graph_.HeightTwips());
        // A quarter of the bar's width, held to 1 to 3 pixels: 20 gives 5 and so 3, while 2 gives
        // 0 and so 1.
        cursorLine_->SetWidth(std::clamp(bar.Width() / 4, 1, 3));
        cursorLine_->SetVisible(true);
    } else {
        cursorLine_->SetVisible(false);
    }
    // The chosen bars' tabs at the top of the graph, drawn over any bar that reaches it.
    std::size_t t = 0;
    const double tab = std::min(240.0, graph_.HeightTwips());
    for (const int e : marks.chosen) {
        if (drawn(e)) {
            const LineShape& bar = *shp_bar[e];
            LineShape& line = PooledLine(tabLines_, graph_, t++);
            line.SetEnds(bar.X1(), 0, bar.X2(), tab);
            line.SetWidth(bar.Width());
            line.SetVisible(true);
        }
    }
    // t now counts the tabs in use; the lines after them are left from an earlier call with more
    // choices.
    for (; t < tabLines_.size(); ++t) {
        tabLines_[t]->SetVisible(false);
    }
    std::size_t v = 0;
    const double h = markers_.HeightTwips();
    for (const auto& [e, verdict] : marks.judged) {
        if (!drawn(e)) {
            continue;
        }
        const LineShape& bar = *shp_bar[e];
        LineShape& line = PooledLine(verdictLines_, markers_, v++);
        // In a strip 120 twips high a missed bar's mark runs from 90 to 120 and the others from 70
        // to 120. With the dashes for a wrong one, the three verdicts differ in shape as well as
        // in colour.
        const double top = verdict == Verdict::Missed ? h * 3 / 4 : h / 2 + h / 12;
        line.SetEnds(bar.X1(), top, bar.X2(), h);
        line.SetWidth(bar.Width());
        line.SetDashed(verdict == Verdict::Wrong);
        line.SetColour(verdict == Verdict::Right   ? palette_.greenMarker
                       : verdict == Verdict::Wrong ? palette_.redMarker
                                                   : palette_.yellowMarker);
        line.SetVisible(true);
    }
    for (; v < verdictLines_.size(); ++v) {
        verdictLines_[v]->SetVisible(false);
    }
}

// Returns the 1-based bar at a horizontal pixel position, or 0 if none is near enough. The centres
// come from the lines themselves, so the bars must have been placed.
int GraphView::BarAt(double xPixels, int NumElements) const {
    const int count = std::min(NumElements, static_cast<int>(shp_bar.size()) - 1);
    if (count < 1 || graph_.width() <= 0) {
        return 0;
    }
    const double x = xPixels * graph_.WidthTwips() / graph_.width();
    // The nearest bar's centre, within half the spacing of bars.
    const auto centre = [this](int i) { return (shp_bar[i]->X1() + shp_bar[i]->X2()) / 2; };
    // A single bar has no neighbour to measure from, so the whole width stands in for the spacing.
    const double spacing = count > 1 ? centre(2) - centre(1) : graph_.WidthTwips();
    // With centres at 200, 300, 400 and x = 430, 2.3 rounds to 2 and gives bar 3. The floor of 1
    // prevents a division by zero when centres coincide.
    const int guess = static_cast<int>(std::lround((x - centre(1)) / std::max(1.0, spacing))) + 1;
    const int i = std::clamp(guess, 1, count);
    // The clamp can pick a distant end bar, hence this check. At a spacing of 100 the reach is 65
    // twips, and for closely set bars it does not fall below 30.
    return std::abs(x - centre(i)) <= std::max(spacing, 30.0) / 2 + 15 ? i : 0;
}

void GraphView::PlaceSplit(LineShape& line, int index, bool rightSide, int NumElements) {
    // A split line needs the spacing of bars 1 and 2; NumElements + 1 stands right of the last.
    if (index < 1 || index > NumElements + 1 || NumElements < 2) {
        line.SetVisible(false);
        return;
    }
    line.SetVisible(true);
    // With bars 1 and 2 at 200 and 300, index 3 gives 350 on the left side and 450 on the right.
    const float x = SplitPosition(shp_bar[1]->X1(), shp_bar[2]->X1(), index, rightSide);
    line.SetEnds(x, 0, x, graph_.HeightTwips());
    line.SetColour(kSplitColour);
}

} // namespace sortsteps
