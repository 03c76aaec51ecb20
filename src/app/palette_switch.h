#pragma once

#include "display/graph_colours.h"

#include <functional>

namespace sortsteps {

// The palette of the colours that carry meaning that is wanted, and the one on screen. A change
// shows at once, except during a redraw: a step being drawn takes it with the next step, and a
// full redraw once it has ended, so that no picture mixes the two.
class PaletteSwitch {
public:
    explicit PaletteSwitch(std::function<void(const GraphPalette&)> show)
        : show_(std::move(show)) {}

    void Want(PaletteId palette);
    PaletteId Wanted() const { return wanted_; }
    PaletteId Shown() const { return shown_; }
    // Shows the wanted palette, if it is not shown yet.
    void Show();

    // Counts the redraws under way, for as long as the redraw runs (also when it unwinds).
    int& StepRedraws() { return stepRedraws_; }
    int& FullRedraws() { return fullRedraws_; }
    bool Redrawing() const { return stepRedraws_ > 0 || fullRedraws_ > 0; }
    bool RedrawingStep() const { return stepRedraws_ > 0; }

private:
    std::function<void(const GraphPalette&)> show_;
    PaletteId wanted_ = PaletteId::Default;
    PaletteId shown_ = PaletteId::Default;
    int stepRedraws_ = 0;
    int fullRedraws_ = 0;
};

} // namespace sortsteps
