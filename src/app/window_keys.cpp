/*
 * Builds the window's key table once from the key looks of the layout and finds the row that a key
 * press belongs to. Lookups go through the rows in table order, so the first match wins, unless a
 * row marked ahead matches and can act. The rows handed out are pointers into that one table,
 * which lasts as long as the program.
 */
#include "app/window_keys.h"

#include <QKeySequence>
#include <QStringList>

namespace sortsteps {

const std::vector<KeyRow>& KeyTable() {
    static const std::vector<KeyRow> table = [] {
        std::vector<KeyRow> rows;
        for (const look::KeyLook& look : look::KeyLooks()) {
            KeyRow row{look.action, look.what, {}};
            for (const std::string_view key : look.keys) {
                // A key sequence can hold several chords; [0] keeps the first, so each text in the
                // table stands for one press.
                row.keys.push_back(QKeySequence::fromString(
                    QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size())),
                    QKeySequence::PortableText)[0]);
            }
            // The object names are literals, so their views end where the strings do.
            row.button = look.button.empty() ? nullptr : look.button.data();
            row.description = look.description;
            row.sort = look.sort;
            row.ahead = look.ahead;
            rows.push_back(std::move(row));
        }
        return rows;
    }();
    return table;
}

namespace {

bool Matches(const KeyRow& row, QKeyCombination pressed) {
    // Shift is taken off the press but not off the row's key, so Ctrl+Shift with a key compares as
    // Ctrl with it, and a row key written with Shift would not match.
    const Qt::KeyboardModifiers modifiers = pressed.keyboardModifiers() & ~Qt::ShiftModifier;
    for (const QKeyCombination key : row.keys) {
        if (key.key() == pressed.key() && key.keyboardModifiers() == modifiers) {
            return true;
        }
    }
    return false;
}

} // namespace

const KeyRow* FindKey(QKeyCombination pressed) {
    // The keypad belongs to the screen reader (Orca reviews the screen with it), so a key of
    // the keypad matches no row.
    if (pressed.keyboardModifiers() & Qt::KeypadModifier) {
        return nullptr;
    }
    for (const KeyRow& row : KeyTable()) {
        if (Matches(row, pressed)) {
            return &row;
        }
    }
    return nullptr;
}

const KeyRow* RowToAct(QKeyCombination pressed, const std::function<bool(const KeyRow&)>& canAct) {
    if (pressed.keyboardModifiers() & Qt::KeypadModifier) {
        return nullptr;
    }
    for (const KeyRow& row : KeyTable()) {
        // canAct is asked last, for a matching row only. The fallback below does not ask it, so
        // the row returned may be one that cannot act now.
        if (row.ahead && Matches(row, pressed) && canAct(row)) {
            return &row;
        }
    }
    return FindKey(pressed);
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
    // The key is labelled Enter on most keyboards.
    case Qt::Key_Return:
        return name + QStringLiteral("Enter");
    default:
        // The key goes in without its modifiers, as Ctrl is already in name: Ctrl with Key_Plus
        // gives "Ctrl+" and "+".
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
