#pragma once

#include <QPointer>
#include <QWidget>

#include <utility>
#include <vector>

namespace sortsteps {

// Keeps the keyboard focus with the control a user gave it to across the enabled-state changes
// of fills and sorts. Qt moves the focus of a control that is disabled on to the next one in
// the tab order, where the next key press would act on the wrong control; a screen reader
// speaks every control it passes.
//
// A change goes: BeforeChange, the controls to enable enabled, the focus moved to Destination
// (if any), the controls to disable disabled, AfterChange. So the focus goes straight to its
// destination, never through a control on its way to being disabled.
class FocusMemory {
public:
    // What the change means for the focus.
    enum class Change {
        Plain,    // enabled states change
        RunStart, // a sort starts: its run control takes the focus, wherever it was
        RunEnd,   // the sort has ended: the control noted at its start gets the focus back
    };

    // Before enabled states change: notes the control that has the focus in window, unless a
    // control noted earlier is still waiting to be enabled again, or a run holds the focus.
    void BeforeChange(const QWidget* window);

    // Once the controls of the new state are enabled: where the focus goes before the others
    // are disabled, or nullptr where it stays. runControl takes the keys of the run (Next or
    // Pause); losing says that the control that has the focus is about to be disabled.
    QWidget* Destination(Change change, QWidget* runControl, bool losing);

    // After they changed: a noted control that is enabled again gets the focus back (not while
    // a run holds the focus). While it stays disabled, the focus goes to fallback (when given
    // and enabled) where this change disabled the control that had it.
    void AfterChange(QWidget* fallback = nullptr);

    // The whole change: each control of window enabled or disabled, in that order. hold: the
    // focus stays where it is, also on a control the change disables (see Holding).
    void Apply(QWidget* window, const std::vector<std::pair<QWidget*, bool>>& enabled,
               Change change, QWidget* runControl, bool hold = false);

    // Whether a change under way holds the focus where it is. A change that disables every
    // control the focus could go to (a fill) would have Qt hand it on from one disabled control
    // to the next, and a screen reader would say each of them (and drop the news of the change
    // as a flood); held, the focus stays on its control and is there again once it is enabled.
    // Qt asks the window itself where the focus goes next, so the window's focusNextPrevChild
    // answers from this.
    bool Holding() const { return holding_; }

private:
    QPointer<QWidget> noted_;
    QPointer<QWidget> focusBefore_;
    bool running_ = false; // a run has the focus on its controls
    bool holding_ = false;
};

} // namespace sortsteps
