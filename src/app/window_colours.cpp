/*
 * Gathers the colours from the window's controls, its graph and the palette it shows, then reduces
 * them to a list of distinct RGB values. Everything is read at the time of the call, so the
 * palette has to be set on the window beforehand.
 */
#include "app/window_colours.h"

#include "app/frm_sortmain.h"
#include "display/graph_colours.h"

#include <algorithm>

namespace sortsteps {

std::vector<QRgb> WindowColours(frm_SortMain& w) {
    // The palette the window shows, whichever it is.
    const GraphPalette& palette = PaletteFor(w.Palette().Shown());
    std::vector<QColor> colours = {
        w.palette().color(QPalette::Window),
        w.palette().color(QPalette::WindowText),
        Qt::black, // outlines of the framing rectangles and the buttons
        w.Ui().Picture1->BackColour(),
        w.Ui().Picture2->BackColour(),
        palette.neutral,
        kSplitColour,
    };
    for (const BarColour bar : {BarColour::Red, BarColour::Yellow, BarColour::Green,
                                BarColour::Blue, BarColour::Hidden}) {
        // The bar colours are worked out against the background of Picture1, the same one listed
        // above.
        colours.push_back(StepColour(palette, bar, w.Ui().Picture1->BackColour()));
    }
    GraphView& graph = w.Graph();
    // Read from the markers themselves, so a change of their colour needs no change here.
    for (const LineShape* marker : {graph.lin_Red, graph.lin_Yellow, graph.lin_Green}) {
        colours.push_back(marker->Colour());
    }
    // By name: the light controls carry no meta-object of their own to find them by type.
    for (const LineControl* sample :
         {w.Ui().lin_exred, w.Ui().lin_exyellow, w.Ui().lin_exgreen, w.Ui().lin_exblue}) {
        colours.push_back(sample->Colour());
    }
    for (const TextLabel* label :
         {w.Ui().lbl_SortType, w.Ui().lbl_1, w.Ui().lbl_2, w.Ui().lbl_3, w.Ui().lbl_red,
          w.Ui().lbl_yellow, w.Ui().lbl_green, w.Ui().lbl_blue, w.Ui().Label1, w.Ui().Label2,
          w.Ui().Label3, w.Ui().lbl_NumElements}) {
        colours.push_back(label->TextColour());
    }
    std::vector<QRgb> rgb;
    for (const QColor& colour : colours) {
        // rgb() makes each value opaque, so colours that differ only in transparency count as one.
        const QRgb value = colour.rgb();
        // Keeps the first of equal values and the order of the list: black outlines and black
        // label text give one entry. A linear search is enough for so short a list.
        if (std::find(rgb.begin(), rgb.end(), value) == rgb.end()) {
            rgb.push_back(value);
        }
    }
    return rgb;
}

} // namespace sortsteps
