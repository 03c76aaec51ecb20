#include "layout/key_table.h"

namespace sortsteps::look {

const std::vector<KeyLook>& KeyLooks() {
    using A = WindowAction;
    static const std::vector<KeyLook> table{
        {A::Next, "Next step", {"Right", "PgDown", "N"}, "cmd_Next"},
        {A::Back, "Step back", {"Left", "PgUp", "Backspace"}},
        {A::Finish, "Run to the end", {"F", "End"}, "cmd_Finish"},
        {A::Pause, "Back to step by step", {"P"}, "cmd_pause"},
        {A::ShowSteps, "Hide or show the steps", {"S"}, "cmd_Show"},
        {A::Fill, "Fill with new values", {"R"}, "cmd_Fill"},
        {A::Sort,
         "Simple Sort",
         {"1"},
         "cmd_Simple",
         "Compares every pair of neighbours in every pass, also where the array is already in "
         "order."},
        {A::Sort,
         "Bubble Sort",
         {"2"},
         "cmd_Bubble",
         "Carries the smallest value left to the front in each pass, stopping where the sorted "
         "front begins."},
        {A::Sort,
         "Bubble Exit Sort",
         {"3"},
         "cmd_BubbleStop",
         "Bubble Sort that stops after the first pass that exchanged nothing."},
        {A::Sort,
         "Selection Sort",
         {"4"},
         "cmd_Selection",
         "Finds the smallest value of the unsorted part and swaps it to the part's front."},
        {A::Sort,
         "Insertion Sort",
         {"5"},
         "cmd_Insertion",
         "Takes each value in turn and inserts it where it belongs among the sorted values before "
         "it."},
        {A::Sort,
         "Merge Sort",
         {"6"},
         "cmd_Merge",
         "Sorts both halves of each section, then merges the two into one sorted section."},
        {A::Sort,
         "Shell Sort",
         {"7"},
         "cmd_Shell",
         "Insertion Sort over elements a gap apart, with the gap shrinking down to 1."},
        {A::Sort,
         "Quick Sort",
         {"8"},
         "cmd_Quick",
         "Splits each section around a randomly chosen pivot, smaller values left and larger "
         "right."},
        {A::AutoPlay, "Auto-play on or off", {"A"}},
        {A::Faster, "Auto-play faster", {"+", "="}},
        {A::Slower, "Auto-play slower", {"-"}},
        {A::ZoomIn, "Zoom in", {"Ctrl++", "Ctrl+="}},
        {A::ZoomOut, "Zoom out", {"Ctrl+-"}},
        {A::ZoomFit, "Zoom to fit the window", {"Ctrl+0"}},
        {A::ZoomActual, "Actual size", {"Ctrl+1"}},
        {A::Palette, "Colour-blind palette on or off", {"C"}},
        {A::Sound, "Sound on or off", {"M"}},
        {A::CopyPicture, "Copy the window's picture", {"Ctrl+C"}},
        {A::SaveSteps, "Save the steps shown so far as an animated GIF", {"Ctrl+S"}},
        {A::KeyList, "This list of keys", {"F1", "?"}},
    };
    return table;
}

std::string_view ActionName(WindowAction action) {
    using A = WindowAction;
    switch (action) {
    case A::Next:
        return "next";
    case A::Back:
        return "back";
    case A::Finish:
        return "finish";
    case A::Pause:
        return "pause";
    case A::ShowSteps:
        return "show-steps";
    case A::Fill:
        return "fill";
    case A::Sort:
        return "sort";
    case A::AutoPlay:
        return "auto-play";
    case A::Faster:
        return "faster";
    case A::Slower:
        return "slower";
    case A::ZoomIn:
        return "zoom-in";
    case A::ZoomOut:
        return "zoom-out";
    case A::ZoomFit:
        return "zoom-fit";
    case A::ZoomActual:
        return "zoom-actual";
    case A::KeyList:
        return "key-list";
    case A::Palette:
        return "palette";
    case A::Sound:
        return "sound";
    case A::CopyPicture:
        return "copy-picture";
    case A::SaveSteps:
        return "save-steps";
    }
    return "";
}

std::string KeyDisplayName(std::string_view key) {
    std::string name(key);
    for (const auto& [portable, spelt] :
         {std::pair{std::string_view("PgDown"), std::string_view("Page Down")},
          std::pair{std::string_view("PgUp"), std::string_view("Page Up")}}) {
        if (const auto at = name.find(portable); at != std::string::npos) {
            name.replace(at, portable.size(), spelt);
        }
    }
    return name;
}

std::string KeyTip(const KeyLook& row) {
    std::string tip = row.keys.size() > 1 ? "Keys: " : "Key: ";
    for (std::size_t i = 0; i < row.keys.size(); ++i) {
        tip += (i > 0 ? ", " : "") + KeyDisplayName(row.keys[i]);
    }
    if (!row.description.empty()) {
        tip = std::string(row.description) + "\n" + tip;
    }
    return tip;
}

} // namespace sortsteps::look
