#pragma once

#include "app/window_keys.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <string_view>
#include <vector>

class QDialog;
class QPushButton;
class QScrollBar;

namespace sortsteps {

class KeyListDialog;

// The window's keys, window-wide: a key of the table acts before the control that has the
// focus sees it. A key for a button clicks it while it is enabled; the window says whether the
// other actions can act and carries them out. Keys that cannot act go on to the focused
// control, except that a presenter remote's keys never walk the focus from button to button
// and reach the count bar only where the user gave it the focus, and that keypad keys are left
// to a screen reader altogether. F1 shows and hides the list of the keys, whose keys are the
// window's too.
//
// A matcher of its own rather than QActions with shortcuts: keypad keys must match nothing,
// and Qt's shortcut map, finding no keypad shortcut, tries the key again without the keypad
// (on X, window-wide QActions for "+", "-" and Right were triggered by keypad +, - and Right).
class KeyDispatch : public QObject {
public:
    // What an action without a button does, and whether it can act now; for an action with a
    // button, what it does while the button is disabled.
    struct Action {
        std::function<bool()> can;
        std::function<void()> act;
    };
    struct Window {
        QWidget* window;
        QScrollBar* countBar;
        // The key list's text takes this control's font.
        const QWidget* listFont;
        // Whether the window takes keys now (not while it closes).
        std::function<bool()> listening;
        std::map<WindowAction, Action> actions;
        // For a sort without a button (a sort key whose row names no button): whether a sort
        // can start now, and starting the sort of this name.
        std::function<bool()> canStartSort = {};
        std::function<void(std::string_view sort)> startSort = {};
    };

    explicit KeyDispatch(Window window);
    ~KeyDispatch() override;

    // An action carried out by another (the exporter's Ctrl+C and Ctrl+S); an empty one can
    // never act.
    void SetAction(WindowAction action, Action what) { window_.actions[action] = std::move(what); }

    // The key list, once it has been asked for.
    QDialog* KeyList() const;
    // The font the key list takes changed (a zoom).
    void ListFontChanged();
    // Keys pressed in another window of the program (the presenter view) act on this one too.
    void ListenTo(QWidget* other) { others_.push_back(other); }

    bool CanAct(const KeyRow& row) const;
    void Act(const KeyRow& row);

    // The button a row clicks, or nullptr.
    QPushButton* ButtonOf(const KeyRow& row) const;
    // Every button's tooltip names its keys, after its one line on what it does.
    void SetKeyTips() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ToggleKeyList();

    Window window_;
    QPointer<KeyListDialog> keyList_;
    std::vector<QPointer<QWidget>> others_;
    bool barFocusedByUser_ = false; // the count bar got the focus by Tab or a click
};

} // namespace sortsteps
