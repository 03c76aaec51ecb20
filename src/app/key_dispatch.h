#pragma once

#include "app/window_keys.h"

#include <QObject>

#include <functional>
#include <map>

class QPushButton;
class QScrollBar;

namespace sortsteps {

// The window's keys, window-wide: a key of the table acts before the control that has the
// focus sees it. A key for a button clicks it while it is enabled; the window says whether the
// other actions can act and carries them out. Keys that cannot act go on to the focused
// control, except that a presenter remote's keys never walk the focus from button to button
// and reach the count bar only where the user gave it the focus, and that keypad keys are left
// to a screen reader altogether.
//
// A matcher of its own rather than QActions with shortcuts: "+" must match with and without
// Shift, and keypad keys must match nothing.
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
        // Whether keys pressed in this top-level window are the window's (its key list's are).
        std::function<bool(const QWidget* topLevel)> isOwn;
        std::map<WindowAction, Action> actions;
    };

    explicit KeyDispatch(Window window);
    ~KeyDispatch() override;

    bool CanAct(const KeyRow& row) const;
    void Act(const KeyRow& row);

    // The button a row clicks, or nullptr.
    QPushButton* ButtonOf(const KeyRow& row) const;
    // Every button's tooltip names its keys, after its one line on what it does.
    void SetKeyTips() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Window window_;
    bool barFocusedByUser_ = false; // the count bar got the focus by Tab or a click
};

} // namespace sortsteps
