#include "app/focus_memory.h"

namespace sortsteps {

void FocusMemory::BeforeChange(const QWidget* window) {
    if (!noted_ || noted_->isEnabled()) {
        noted_ = window->focusWidget();
    }
}

void FocusMemory::AfterChange(QWidget* fallback) {
    if (!noted_) {
        return;
    }
    if (noted_->isEnabled()) {
        noted_->setFocus(Qt::OtherFocusReason);
        noted_ = nullptr;
    } else if (fallback && fallback->isEnabled()) {
        fallback->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace sortsteps
