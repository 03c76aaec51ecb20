#pragma once

#include "app/run_modes.h"
#include "display/focus_frame.h"
#include "display/picture_area.h"
#include "display/text_label.h"
#include "sorting/sort_table.h"

#include <QPushButton>
#include <QScrollBar>

#include <array>
#include <utility>
#include <vector>

namespace sortsteps {

// The window's controls, by the names users and tests know them by. The window creates them
// and places them from their twips; who holds this may click and read them.
struct WindowControls {
    PictureArea* Picture1 = nullptr;
    PictureArea* Picture2 = nullptr;
    TextLabel* lbl_SortType = nullptr;
    TextLabel* lbl_1 = nullptr;
    TextLabel* lbl_2 = nullptr;
    TextLabel* lbl_3 = nullptr;
    LineControl* lin_exred = nullptr;
    LineControl* lin_exyellow = nullptr;
    LineControl* lin_exgreen = nullptr;
    LineControl* lin_exblue = nullptr;
    TextLabel* lbl_red = nullptr;
    TextLabel* lbl_yellow = nullptr;
    TextLabel* lbl_green = nullptr;
    TextLabel* lbl_blue = nullptr;
    QPushButton* cmd_Simple = nullptr;
    QPushButton* cmd_Bubble = nullptr;
    QPushButton* cmd_BubbleStop = nullptr;
    QPushButton* cmd_Selection = nullptr;
    QPushButton* cmd_Insertion = nullptr;
    QPushButton* cmd_Merge = nullptr;
    QPushButton* cmd_Shell = nullptr;
    QPushButton* cmd_Quick = nullptr;
    TextLabel* Label2 = nullptr;
    TextLabel* Label3 = nullptr;
    QPushButton* cmd_Fill = nullptr;
    QPushButton* cmd_Next = nullptr;
    QPushButton* cmd_Finish = nullptr;
    QPushButton* cmd_pause = nullptr;
    QPushButton* cmd_Show = nullptr;
    QScrollBar* scr_NumElement = nullptr;
    TextLabel* Label1 = nullptr;
    TextLabel* lbl_NumElements = nullptr;
    // Round the focused button or scroll bar while the keyboard is in use.
    FocusFrame* focusFrame = nullptr;

    // The button of each of the window's sorts, in the table's order (its first kButtonSorts
    // entries).
    std::array<QPushButton*, kButtonSorts> SortButtons{};
};

// The controls a mode sets, each with its enabled state in states, in the order the changes
// are made.
std::vector<std::pair<QWidget*, bool>> EnabledStates(const WindowControls& ui,
                                                     const ModeStates& states);

} // namespace sortsteps
