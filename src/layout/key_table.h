#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace sortsteps {

// What a key of the window does. A key for a button acts exactly like a click on it.
enum class WindowAction {
    Next,
    Back,
    Finish,
    Pause,
    ShowSteps,
    Fill,
    Sort,
    AutoPlay,
    Faster,
    Slower,
    ZoomIn,
    ZoomOut,
    ZoomFit,
    ZoomActual,
    KeyList,
    Palette,
    Sound,
    Lesson,
    ReadLesson,
    Presenter,
    Predict,
    ChooseLeft,
    ChooseRight,
    ChooseBar,
    CopyPicture,
    SaveSteps,
};

namespace look {

// One row of the key table as plain data: the action, what it does in a few words for the key
// list, its keys in the portable notation ("Right", "PgDown", "Ctrl++"), the button it clicks by
// its object name (none for actions that have no button) and, for a sort, one line on how it
// sorts for its button's tooltip and the sort's name (which a sort without a button starts by).
struct KeyLook {
    WindowAction action;
    std::string_view what;
    std::vector<std::string_view> keys;
    std::string_view button = {};
    std::string_view description = {};
    std::string_view sort = {};
    // Acts ahead of the other rows of its keys while it can act (predict mode's choice keys,
    // which Left and Right stand for while a question waits).
    bool ahead = false;
};

// Every key of the window, in the order of the key list.
const std::vector<KeyLook>& KeyLooks();

// An action's name for the page's key handling ("next", "zoom-in").
std::string_view ActionName(WindowAction action);

// A key as the key list names it: the portable notation with the page keys spelt out and Return
// as most keyboards label it ("Page Down", "Enter").
std::string KeyDisplayName(std::string_view key);

// A button's tooltip: its sort's line, if any, and its keys ("Keys: Right, Page Down, N").
std::string KeyTip(const KeyLook& row);

} // namespace look
} // namespace sortsteps
