#pragma once

#include "layout/key_table.h"

#include <QKeyCombination>
#include <QString>

#include <functional>
#include <string_view>
#include <vector>

namespace sortsteps {

// One row of the window's key table: the action, what it does in a few words for the key
// list, its keys, the button it clicks by its object name (none for actions that have no
// button) and, for a sort, one line on how it sorts for its button's tooltip. A key acts only
// while its button is enabled and visible; keys of actions without a button ask the window
// whether they can act.
struct KeyRow {
    WindowAction action;
    std::string_view what;
    std::vector<QKeyCombination> keys;
    const char* button = nullptr;      // the object name of the button it clicks
    std::string_view description = {}; // a sort's one line on what it does
    std::string_view sort = {};        // the sort it starts, by its name in the sort table
    bool ahead = false;                // acts before the other rows of its keys while it can
};

// A row's words as Qt text.
inline QString Utf8Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Every key of the window, in the order of the key list.
const std::vector<KeyRow>& KeyTable();

// The row whose key was pressed, or nullptr. Shift does not matter ("+" is a shifted key on
// many keyboards); Ctrl does, and Alt, Meta or a key of the keypad match no row.
const KeyRow* FindKey(QKeyCombination pressed);
// The row a key press acts through: a row that acts ahead of the others and can act now, else
// the row FindKey finds.
const KeyRow* RowToAct(QKeyCombination pressed, const std::function<bool(const KeyRow&)>& canAct);

// The keys a presenter remote sends (Right, Left, Page Up, Page Down), which must never move
// the focus or change the count behind the presenter's back.
bool IsRemoteKey(QKeyCombination pressed);

// A key as the key list and the tooltips name it ("Page Down", "Ctrl++").
QString KeyName(QKeyCombination key);

// The keys of a row, separated by commas.
QString KeyNames(const KeyRow& row);

} // namespace sortsteps
