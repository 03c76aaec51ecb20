/*
 * Builds the window's one table of keys and turns its rows into text. The table is put together on
 * the first call from fixed rows before and after the sorts, with the sort rows between them drawn
 * from the button layout and the sort table, so a sort's title and description are not repeated
 * here. Callers get a reference to that shared table and can hand a row to the tooltip function,
 * which spells each key through the display-name function. Action names come from a separate
 * switch and do not depend on the table.
 */
#include "layout/key_table.h"

#include "layout/window_table.h"
#include "sorting/sort_table.h"

namespace sortsteps::look {

namespace {

// The row of sort button b, whose key is its place in the buttons' order (1 to 8); its title
// and its line on how it sorts come from the sort table.
KeyLook ButtonSortRow(std::size_t b) {
    static constexpr std::array<std::string_view, 9> kDigits{"1", "2", "3", "4", "5",
                                                             "6", "7", "8", "9"};
    // Stops the build if the buttons outnumber the digits, since b indexes kDigits unchecked.
    static_assert(kSortButtons.size() <= kDigits.size());
    const ButtonLook& button = kSortButtons[b];
    // The button's sort must have a row in the sort table, because entry is dereferenced straight
    // away.
    const SortEntry* entry = FindSort(button.sort);
    // Filled by position, in KeyLook's field order. For b = 5 the button is cmd_Merge, so the key
    // is "6" and the texts are those of "merge".
    return {WindowAction::Sort, entry->title,       {kDigits[b]},
            button.name,        entry->description, entry->name};
}

// The row of a sort without a button: its key is in its row of the sort table.
KeyLook KeySortRow(const SortEntry& entry) {
    // The empty braces are the button's name: no button is clicked, and the sort's name in the
    // last place tells which sort to start. The row holds views, so the characters behind entry
    // must live as long as the table in KeyLooks().
    return {WindowAction::Sort, entry.title, {entry.key}, {}, entry.description, entry.name};
}

// The sort buttons' rows in their order, then a row for every sort beyond them.
std::vector<KeyLook> SortRows() {
    std::vector<KeyLook> rows;
    for (std::size_t b = 0; b < kSortButtons.size(); ++b) {
        rows.push_back(ButtonSortRow(b));
    }
    for (const SortEntry& entry : SortTable()) {
        // An empty key means no row from this loop. A sort that has a button and also a key here
        // would be listed twice.
        if (!entry.key.empty()) {
            rows.push_back(KeySortRow(entry));
        }
    }
    return rows;
}

} // namespace

const std::vector<KeyLook>& KeyLooks() {
    using A = WindowAction;
    // Built once, on the first call, and constant from then on; the language makes that first
    // initialization thread-safe, and the returned reference stays valid until the program's
    // statics are destroyed.
    static const std::vector<KeyLook> table = [] {
        // The last text in a row must match the button's object name in kControlButtons letter for
        // letter, as in "cmd_pause" with its small p. Step back has no button and leaves it out.
        std::vector<KeyLook> rows{
            {A::Next, "Next step", {"Right", "PgDown", "N"}, "cmd_Next"},
            {A::Back, "Step back", {"Left", "PgUp", "Backspace"}},
            {A::Finish, "Run to the end", {"F", "End"}, "cmd_Finish"},
            {A::Pause, "Back to step by step", {"P"}, "cmd_pause"},
            {A::ShowSteps, "Hide or show the steps", {"S"}, "cmd_Show"},
            {A::Fill, "Fill with new values", {"R"}, "cmd_Fill"},
        };
        // Kept in a variable because begin() and end() must come from the same vector; two calls
        // of SortRows() would give two.
        const std::vector<KeyLook> sorts = SortRows();
        rows.insert(rows.end(), sorts.begin(), sorts.end());
        // Left and Right occur here a second time, after Step back and Next step. The final true
        // in the three choice rows sets ahead, which settles which row wins, so their place in the
        // list does not matter. The empty braces before it skip button, description and sort.
        rows.insert(
            rows.end(),
            {
                {A::AutoPlay, "Auto-play on or off", {"A"}},
                {A::Faster, "Auto-play faster", {"+", "="}},
                {A::Slower, "Auto-play slower", {"-"}},
                {A::ZoomIn, "Zoom in", {"Ctrl++", "Ctrl+="}},
                {A::ZoomOut, "Zoom out", {"Ctrl+-"}},
                {A::ZoomFit, "Zoom to fit the window", {"Ctrl+0"}},
                {A::ZoomActual, "Actual size", {"Ctrl+1"}},
                {A::Palette, "Colour-blind palette on or off", {"C"}},
                {A::Sound, "Sound on or off", {"M"}},
                {A::Lesson,
                 "Lesson panel on or off: pseudo-code, counts, the array's shape",
                 {"L"}},
                {A::ReadLesson, "Read out the lesson panel's line and counts", {"Ctrl+L"}},
                {A::Presenter,
                 "Presenter view on or off: the lesson panel in a window of its own",
                 {"V"}},
                {A::Predict,
                 "Predict mode on or off: mark the bars the next step will mark",
                 {"Q"}},
                {A::ChooseLeft,
                 "While a question waits: the choice one bar left",
                 {"Left"},
                 {},
                 {},
                 {},
                 true},
                {A::ChooseRight,
                 "While a question waits: the choice one bar right",
                 {"Right"},
                 {},
                 {},
                 {},
                 true},
                {A::ChooseBar,
                 "While a question waits: mark or unmark the bar chosen",
                 {"Return", "Space"},
                 {},
                 {},
                 {},
                 true},
                {A::CopyPicture, "Copy the window's picture", {"Ctrl+C"}},
                {A::SaveSteps, "Save the steps shown so far as an animated GIF", {"Ctrl+S"}},
                {A::KeyList, "This list of keys", {"F1", "?"}},
            });
        return rows;
    }();
    return table;
}

std::string_view ActionName(WindowAction action) {
    using A = WindowAction;
    // Without a default, a compiler can warn when a new action has no name here. All sorts share
    // "sort"; the row's sort field tells them apart.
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
    case A::Lesson:
        return "lesson";
    case A::ReadLesson:
        return "read-lesson";
    case A::Presenter:
        return "presenter";
    case A::Predict:
        return "predict";
    case A::ChooseLeft:
        return "choose-left";
    case A::ChooseRight:
        return "choose-right";
    case A::ChooseBar:
        return "choose-bar";
    case A::CopyPicture:
        return "copy-picture";
    case A::SaveSteps:
        return "save-steps";
    }
    // Reached only by a value that is none of the enumerators.
    return "";
}

std::string KeyDisplayName(std::string_view key) {
    std::string name(key);
    for (const auto& [portable, spelt] :
         {std::pair{std::string_view("PgDown"), std::string_view("Page Down")},
          std::pair{std::string_view("PgUp"), std::string_view("Page Up")},
          std::pair{std::string_view("Return"), std::string_view("Enter")}}) {
        // Matches anywhere in the key, so a modifier in front is kept: "Ctrl+PgUp" would become
        // "Ctrl+Page Up". A key with none of these names comes back unchanged.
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
    // The description goes on a line above the keys; a row without one, such as Pause, gives just
    // "Key: P".
    if (!row.description.empty()) {
        tip = std::string(row.description) + "\n" + tip;
    }
    return tip;
}

} // namespace sortsteps::look
