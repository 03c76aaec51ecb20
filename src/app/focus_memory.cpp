/*
 * Tracks two controls across a change: focusBefore_, which had the focus as the change began, and
 * noted_, which is owed it back. Apply goes through BeforeChange, Destination and AfterChange in
 * that order, and running_, switched in Destination, keeps noted_ from being replaced between a
 * run's start and its end.
 */
#include "app/focus_memory.h"

#include <QScopedValueRollback>

namespace sortsteps {

void FocusMemory::BeforeChange(const QWidget* window) {
    focusBefore_ = window->focusWidget();
    // A noted control that is still disabled is kept, so a second change during a fill does not
    // overwrite it.
    if (!running_ && (!noted_ || noted_->isEnabled())) {
        noted_ = focusBefore_;
    }
}

QWidget* FocusMemory::Destination(Change change, QWidget* runControl, bool losing) {
    const auto usable = [](QWidget* w) { return w != nullptr && w->isEnabled(); };
    switch (change) {
    case Change::RunStart:
        running_ = true;
        return usable(runControl) ? runControl : nullptr;
    case Change::RunEnd:
        running_ = false;
        if (usable(noted_)) {
            return noted_;
        }
        break;
    case Change::Plain:
        // The control losing the focus is still enabled at this point, so only the comparison with
        // focusBefore_ rules it out.
        if (!running_ && losing && usable(noted_) && noted_ != focusBefore_) {
            return noted_;
        }
        break;
    }
    return losing && usable(runControl) ? runControl : nullptr;
}

void FocusMemory::AfterChange(QWidget* fallback) {
    if (!noted_) {
        return;
    }
    if (noted_->isEnabled() && !running_) {
        noted_->setFocus(Qt::OtherFocusReason);
        // Forgotten once served, so that the next change notes afresh.
        noted_ = nullptr;
    } else if (fallback && fallback->isEnabled() && (!focusBefore_ || !focusBefore_->isEnabled())) {
        // Only where this change took the focus away: a control the user moved the focus to
        // meanwhile keeps it.
        fallback->setFocus(Qt::OtherFocusReason);
    }
}

void FocusMemory::Apply(QWidget* window, const std::vector<std::pair<QWidget*, bool>>& enabled,
                        Change change, QWidget* runControl, bool hold) {
    const QScopedValueRollback holding(holding_, hold);
    BeforeChange(window);
    bool losing = false;
    for (const auto& [control, on] : enabled) {
        if (on) {
            control->setEnabled(true);
        } else if (control == window->focusWidget()) {
            // Found out before anything is disabled, since Qt moves the focus on as soon as its
            // control is.
            losing = true;
        }
    }
    if (QWidget* to = Destination(change, runControl, losing)) {
        to->setFocus(Qt::OtherFocusReason);
    }
    for (const auto& [control, on] : enabled) {
        if (!on) {
            control->setEnabled(false);
        }
    }
    AfterChange(runControl);
}

} // namespace sortsteps
