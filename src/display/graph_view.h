#pragma once

#include "display/graph_colours.h"
#include "display/picture_area.h"
#include "sorting/array_limits.h"
#include "sorting/step_protocol.h"
#include "sorting/values.h"

#include <functional>
#include <optional>
#include <vector>

namespace sortsteps {

// The graph area and the marker strip under it: lays out the bars of the whole array, and
// shows one step of a sort on them. Between bars it hands control to processEvents, so that
// clicks, resizes and closing are handled in the middle of a redraw; processEvents may unwind
// with an exception, which leaves the bars partly redrawn.
class GraphView {
public:
    static constexpr int kMaxBars = kMostElements;

    // Where the lines stand before the first step, in twips: the bar template (whose ends a bar
    // never drawn keeps), the two split lines and the three markers of the strip.
    struct TwipLine {
        double x1, y1, x2, y2;
    };
    static constexpr TwipLine kTemplateBar{1800, 1920, 1815, 1935};
    static constexpr double kSplit1X = 0;
    static constexpr double kSplit2X = 360;
    static constexpr double kRedMarkerX = 840;
    static constexpr double kGreenMarkerX = 1320;
    static constexpr double kYellowMarkerX = 1680;
    static constexpr double kMarkerHeight = 240;
    static constexpr int kMarkerWidth = 5;

    // Creates the lines the two areas hold from the start: the bar template, the two split
    // lines in the graph and the three marker lines in the strip.
    GraphView(PictureArea& graph, PictureArea& markers, std::function<void()> processEvents);

    // Creates bars 1 to 400, hidden, as copies of the template.
    void CreateBars();

    // Lays out and draws every element of DisplayArray in the neutral colour and hides the
    // split and marker lines. twipsPerPixel is the screen's factor at the time of the call.
    void DrawGraph(const Values& DisplayArray, double twipsPerPixel);

    // True while a DrawGraph runs (it may be suspended in event processing).
    bool Drawing() const { return drawDepth_ > 0; }
    // Makes the running DrawGraph start over from the first bar with this factor, in place of
    // a redraw nested inside it: a flood of resizes would otherwise nest without limit.
    void RestartDrawing(double twipsPerPixel);
    // The deepest nesting of DrawGraph calls seen so far.
    int DeepestNesting() const { return deepestNesting_; }

    // Places and sizes bars 1 to the array's end for twipsPerPixel, keeping their colours, with
    // no event processing: a zoom's new layout under a step that is drawn again at once.
    void LayOut(const Values& DisplayArray, double twipsPerPixel);

    // Places the split and marker lines of one step and recolours and re-heights bars 1 to
    // NumElements by the step's colouring mode.
    void PaintStep(const Values& DisplayArray, int NumElements, const GraphMarks& marks);

    // Bar i visible exactly when i <= count.
    void ShowBars(int count);

    // The colours of the bars and marker lines. A change recolours what is on the graph at once,
    // each bar by the role it has now (neutral after a full redraw, or its colour in the step).
    void SetPalette(const GraphPalette& palette);
    const GraphPalette& Palette() const { return palette_; }

    // Every bar is drawn scale times as tall as its value (see BarHeightScale), from the next
    // redraw or step on; 1 as laid out.
    void SetHeightScale(int scale) { heightScale_ = scale; }
    int HeightScale() const { return heightScale_; }

    // The width of the two split lines in pixels (1 as laid out; a zoom scales it).
    void SetSplitWidth(int pixels);

    // Predict mode's marks beside the sort's: the choice cursor, a dashed line through the
    // graph; each bar the student chose, a tab at the top of the graph; and the last answer
    // judged, under the sort's markers, which then take the strip's upper half: a right bar
    // solid in the green marker's colour, a wrong one dashed in the red's, a missed one short
    // in the yellow's. Empty (as at the start) the sort's markers take the whole strip.
    enum class Verdict { Right, Wrong, Missed };
    struct StudentMarks {
        int cursor = 0; // 0: none
        std::vector<int> chosen;
        std::vector<std::pair<int, Verdict>> judged;
        bool operator==(const StudentMarks&) const = default;
    };
    void ShowStudentMarks(const std::optional<StudentMarks>& marks);
    const std::optional<StudentMarks>& ShownStudentMarks() const { return student_; }
    // The bar under x pixels of the graph or the marker strip (0 where none is drawn).
    int BarAt(double xPixels, int NumElements) const;

    std::vector<LineShape*> shp_bar; // element 0 is the template and is never shown
    LineShape* lin_Split1;
    LineShape* lin_Split2;
    LineShape* lin_Red;
    LineShape* lin_Green;
    LineShape* lin_Yellow;

private:
    void PlaceMarker(LineShape& line, int index, int NumElements);
    void PlaceSplit(LineShape& line, int index, bool rightSide, int NumElements);

    PictureArea& graph_;
    PictureArea& markers_;
    std::function<void()> processEvents_;
    int drawDepth_ = 0;
    int deepestNesting_ = 0;
    bool restart_ = false;
    double restartTwipsPerPixel_ = 0;
    int heightScale_ = 1;
    GraphPalette palette_;
    // What each bar shows, so that a new palette can recolour it: its colour in the last shown
    // step, or none for the neutral colour of a full redraw. Element 0 is the template's.
    struct BarRole {
        bool drawn = false; // never drawn: the template's colour, whatever the palette
        std::optional<BarColour> step;
    };
    std::vector<BarRole> roles_;

    void PlaceStudentMarks();
    LineShape& PooledLine(std::vector<LineShape*>& pool, PictureArea& area, std::size_t k);
    std::optional<StudentMarks> student_;
    int shownCount_ = 0; // the bars of the step on screen
    LineShape* cursorLine_ = nullptr;
    // Made as they are first needed: the chosen bars' tabs and the judged bars' marks.
    std::vector<LineShape*> tabLines_;
    std::vector<LineShape*> verdictLines_;
};

} // namespace sortsteps
