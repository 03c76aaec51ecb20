#include "app/window_keys.h"

#include "sorting/sort_table.h"

#include <QKeySequence>
#include <QStringList>

namespace sortsteps {

namespace {

QKeyCombination Ctrl(Qt::Key key) {
    return QKeyCombination(Qt::ControlModifier, key);
}

// The row of the sort button for the sort of this name: its title and its line on how it
// sorts come from the sort table.
KeyRow SortRow(std::string_view sort, Qt::Key key, const char* button) {
    const SortEntry* entry = FindSort(sort);
    return {WindowAction::Sort, entry->title, {key}, button, entry->description};
}

} // namespace

const std::vector<KeyRow>& KeyTable() {
    using A = WindowAction;
    static const std::vector<KeyRow> table{
        {A::Next, "Next step", {Qt::Key_Right, Qt::Key_PageDown, Qt::Key_N}, "cmd_Next"},
        {A::Back, "Step back", {Qt::Key_Left, Qt::Key_PageUp, Qt::Key_Backspace}},
        {A::Finish, "Run to the end", {Qt::Key_F, Qt::Key_End}, "cmd_Finish"},
        {A::Pause, "Back to step by step", {Qt::Key_P}, "cmd_pause"},
        {A::ShowSteps, "Hide or show the steps", {Qt::Key_S}, "cmd_Show"},
        {A::Fill, "Fill with new values", {Qt::Key_R}, "cmd_Fill"},
        SortRow("simple", Qt::Key_1, "cmd_Simple"),
        SortRow("bubble", Qt::Key_2, "cmd_Bubble"),
        SortRow("bubble-exit", Qt::Key_3, "cmd_BubbleStop"),
        SortRow("selection", Qt::Key_4, "cmd_Selection"),
        SortRow("insertion", Qt::Key_5, "cmd_Insertion"),
        SortRow("merge", Qt::Key_6, "cmd_Merge"),
        SortRow("shell", Qt::Key_7, "cmd_Shell"),
        SortRow("quick", Qt::Key_8, "cmd_Quick"),
        {A::AutoPlay, "Auto-play on or off", {Qt::Key_A}},
        {A::Faster, "Auto-play faster", {Qt::Key_Plus, Qt::Key_Equal}},
        {A::Slower, "Auto-play slower", {Qt::Key_Minus}},
        {A::ZoomIn, "Zoom in", {Ctrl(Qt::Key_Plus), Ctrl(Qt::Key_Equal)}},
        {A::ZoomOut, "Zoom out", {Ctrl(Qt::Key_Minus)}},
        {A::ZoomFit, "Zoom to fit the window", {Ctrl(Qt::Key_0)}},
        {A::ZoomActual, "Actual size", {Ctrl(Qt::Key_1)}},
        {A::Palette, "Colour-blind palette on or off", {Qt::Key_C}},
        {A::Sound, "Sound on or off", {Qt::Key_M}},
        {A::Lesson, "Lesson panel on or off: pseudo-code, counts, the array's shape", {Qt::Key_L}},
        {A::ReadLesson, "Read out the lesson panel's line and counts", {Ctrl(Qt::Key_L)}},
        {A::CopyPicture, "Copy the window's picture", {Ctrl(Qt::Key_C)}},
        {A::SaveSteps, "Save the steps shown so far as an animated GIF", {Ctrl(Qt::Key_S)}},
        {A::KeyList, "This list of keys", {Qt::Key_F1, Qt::Key_Question}},
    };
    return table;
}

const KeyRow* FindKey(QKeyCombination pressed) {
    // The keypad belongs to the screen reader (Orca reviews the screen with it), so a key of
    // the keypad matches no row.
    if (pressed.keyboardModifiers() & Qt::KeypadModifier) {
        return nullptr;
    }
    const Qt::KeyboardModifiers modifiers = pressed.keyboardModifiers() & ~Qt::ShiftModifier;
    for (const KeyRow& row : KeyTable()) {
        for (const QKeyCombination key : row.keys) {
            if (key.key() == pressed.key() && key.keyboardModifiers() == modifiers) {
                return &row;
            }
        }
    }
    return nullptr;
}

bool IsRemoteKey(QKeyCombination pressed) {
    switch (pressed.key()) {
    case Qt::Key_Right:
    case Qt::Key_Left:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

QString KeyName(QKeyCombination key) {
    QString name;
    if (key.keyboardModifiers() & Qt::ControlModifier) {
        name = QStringLiteral("Ctrl+");
    }
    switch (key.key()) {
    case Qt::Key_PageDown:
        return name + QStringLiteral("Page Down");
    case Qt::Key_PageUp:
        return name + QStringLiteral("Page Up");
    default:
        return name + QKeySequence(key.key()).toString(QKeySequence::PortableText);
    }
}

QString KeyNames(const KeyRow& row) {
    QStringList names;
    for (const QKeyCombination key : row.keys) {
        names << KeyName(key);
    }
    return names.join(QStringLiteral(", "));
}

} // namespace sortsteps
