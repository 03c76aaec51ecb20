#pragma once

#include <QRgb>

#include <vector>

namespace sortsteps {

class frm_SortMain;

// Every colour the window paints on purpose: its background, the picture areas, the bars of a
// redraw and of every colouring of a step in the palette it shows, the split, marker and legend
// lines, the label texts and the outlines, read from the controls and the display's own
// palette. A picture of the window in fewer colours (an animated GIF) keeps these exactly.
std::vector<QRgb> WindowColours(frm_SortMain& window);

} // namespace sortsteps
