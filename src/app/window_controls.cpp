/*
 * Pairs the controls that depend on the mode with their enabled states; nothing is applied here,
 * so the caller must walk the list in order.
 */
#include "app/window_controls.h"

#include "layout/window_table.h"

namespace sortsteps {

std::vector<std::pair<QWidget*, bool>> EnabledStates(const WindowControls& ui,
                                                     const ModeStates& states) {
    std::vector<std::pair<QWidget*, bool>> enabled{{ui.scr_NumElement, states.countBar},
                                                   {ui.cmd_Fill, states.fill},
                                                   {ui.cmd_Next, states.next},
                                                   {ui.cmd_Finish, states.finish},
                                                   {ui.cmd_pause, states.pause}};
    // The order lists rows of kSortButtonRows; each row names a sort, whose index finds the
    // button. All sort buttons share one state.
    for (const std::size_t b : look::kSortButtonChangeOrder) {
        enabled.emplace_back(ui.SortButtons[SortIndex(look::kSortButtonRows[b].sort)],
                             states.sortButtons);
    }
    return enabled;
}

} // namespace sortsteps
