/*
 * Holds a wanted palette back during a redraw; a later Show call then puts it on screen.
 */
#include "app/palette_switch.h"

namespace sortsteps {

void PaletteSwitch::Want(PaletteId palette) {
    wanted_ = palette;
    if (!Redrawing()) {
        Show();
    }
}

void PaletteSwitch::Show() {
    if (shown_ == wanted_) {
        return;
    }
    shown_ = wanted_;
    show_(PaletteFor(shown_));
}

} // namespace sortsteps
