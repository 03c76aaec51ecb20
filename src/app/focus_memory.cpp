#include "app/focus_memory.h"

namespace sortsteps {

void FocusMemory::BeforeChange(const QWidget* window) {
    focusBefore_ = window->focusWidget();
    if (!noted_ || noted_->isEnabled()) {
        noted_ = focusBefore_;
    }
}

void FocusMemory::AfterChange(QWidget* fallback) {
    if (!noted_) {
        return;
    }
    if (noted_->isEnabled()) {
        noted_->setFocus(Qt::OtherFocusReason);
        noted_ = nullptr;
    } else if (fallback && fallback->isEnabled() && (!focusBefore_ || !focusBefore_->isEnabled())) {
        // Only where this change took the focus away: a control the user moved the focus to
        // meanwhile keeps it.
        fallback->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace sortsteps
