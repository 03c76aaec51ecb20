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
    CopyPicture,
    SaveSteps,
    Predict,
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
};

// Every key of the window, in the order of the key list.
const std::vector<KeyLook>& KeyLooks();

// An action's name for the page's key handling ("next", "zoom-in").
std::string_view ActionName(WindowAction action);

// A key as the key list names it: the portable notation with the page keys spelt out
// ("Page Down").
std::string KeyDisplayName(std::string_view key);

// A button's tooltip: its sort's line, if any, and its keys ("Keys: Right, Page Down, N").
std::string KeyTip(const KeyLook& row);

// While a question of predict mode waits, these keys choose bars in place of their rows'
// actions: Left and Right move the choice over the bars, Enter and Space mark the bar under it
// or take its mark away; Next's other keys answer.
enum class ChoiceAction { Left, Right, Toggle };
struct ChoiceKeyLook {
    ChoiceAction action;
    std::string_view what;
    std::vector<std::string_view> keys;
};
const std::vector<ChoiceKeyLook>& ChoiceKeyLooks();
// An action's name for the page's key handling ("choice-left").
std::string_view ChoiceActionName(ChoiceAction action);

} // namespace look
} // namespace sortsteps
