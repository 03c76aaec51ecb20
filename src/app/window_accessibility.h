#pragma once

namespace sortsteps {

// Makes the window explorable by assistive technologies: the window is named by the program (its
// caption stays "Next"), the fillers without meaning (the legend's sample lines, the framing
// rectangles, the focus frame) are left out of its accessible children, the graph is a list of
// its bars ("Element 3 of 10, 4800", with the legend role that marks it in the step on screen),
// and the count bar's value is the element count itself. Installed once, before any control is
// first asked for.
void InstallWindowAccessibility();

} // namespace sortsteps
