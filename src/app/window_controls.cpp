#include "app/window_controls.h"

namespace sortsteps {

namespace {

// The sort buttons change in the order the program has always changed them in (Shell before
// Merge, unlike their places on the form and in the sort table): screen readers are told of
// the changes in this order.
constexpr std::array<QPushButton * WindowControls::*, 8> kSortButtonOrder{
    &WindowControls::cmd_Simple,    &WindowControls::cmd_Bubble,    &WindowControls::cmd_BubbleStop,
    &WindowControls::cmd_Selection, &WindowControls::cmd_Insertion, &WindowControls::cmd_Shell,
    &WindowControls::cmd_Merge,     &WindowControls::cmd_Quick};

} // namespace

std::vector<std::pair<QWidget*, bool>> EnabledStates(const WindowControls& ui,
                                                     const ModeStates& states) {
    std::vector<std::pair<QWidget*, bool>> enabled{{ui.scr_NumElement, states.countBar},
                                                   {ui.cmd_Fill, states.fill},
                                                   {ui.cmd_Next, states.next},
                                                   {ui.cmd_Finish, states.finish},
                                                   {ui.cmd_pause, states.pause}};
    for (QPushButton* WindowControls::*button : kSortButtonOrder) {
        enabled.emplace_back(ui.*button, states.sortButtons);
    }
    return enabled;
}

} // namespace sortsteps
