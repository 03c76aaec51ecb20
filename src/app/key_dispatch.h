#pragma once

#include "app/window_keys.h"

#include <QObject>

#include <functional>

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
    struct Window {
        QWidget* window;
        QScrollBar* countBar;
        // Also the key list's keys are the window's.
        std::function<bool(const QWidget* topLevel)> isOwn;
        // For a row with a button, whether the action can act while its button is disabled
        // (and does so through act); for the others, whether it can act now.
        std::function<bool(WindowAction)> canAct;
        std::function<void(WindowAction)> act;
    };

    explicit KeyDispatch(Window window);
    ~KeyDispatch() override;

    bool CanAct(const KeyRow& row) const;
    void Act(const KeyRow& row);

    // The button a row clicks, or nullptr.
    QPushButton* ButtonOf(const KeyRow& row) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Window window_;
    bool barFocusedByUser_ = false; // the count bar got the focus by Tab or a click
};

} // namespace sortsteps
