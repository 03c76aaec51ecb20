#include "layout/key_table.h"

#include "sorting/sort_table.h"

namespace sortsteps::look {

namespace {

// The row of the sort button for the sort of this name: its title and its line on how it
// sorts come from the sort table.
KeyLook SortRow(std::string_view sort, std::string_view key, std::string_view button) {
    const SortEntry* entry = FindSort(sort);
    return {WindowAction::Sort, entry->title, {key}, button, entry->description};
}

} // namespace

const std::vector<KeyLook>& KeyLooks() {
    using A = WindowAction;
    static const std::vector<KeyLook> table{
        {A::Next, "Next step", {"Right", "PgDown", "N"}, "cmd_Next"},
        {A::Back, "Step back", {"Left", "PgUp", "Backspace"}},
        {A::Finish, "Run to the end", {"F", "End"}, "cmd_Finish"},
        {A::Pause, "Back to step by step", {"P"}, "cmd_pause"},
        {A::ShowSteps, "Hide or show the steps", {"S"}, "cmd_Show"},
        {A::Fill, "Fill with new values", {"R"}, "cmd_Fill"},
        SortRow("simple", "1", "cmd_Simple"),
        SortRow("bubble", "2", "cmd_Bubble"),
        SortRow("bubble-exit", "3", "cmd_BubbleStop"),
        SortRow("selection", "4", "cmd_Selection"),
        SortRow("insertion", "5", "cmd_Insertion"),
        SortRow("merge", "6", "cmd_Merge"),
        SortRow("shell", "7", "cmd_Shell"),
        SortRow("quick", "8", "cmd_Quick"),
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
