#pragma once

#include <QPointer>
#include <QWidget>

namespace sortsteps {

// Keeps the keyboard focus with the control a user gave it to across the enabled-state changes
// of fills and sorts. Qt moves the focus of a control that is disabled on to the next one in
// the tab order, where the next key press would act on the wrong control.
class FocusMemory {
public:
    // Before enabled states change: notes the control that has the focus in window, unless a
    // control noted earlier is still waiting to be enabled again.
    void BeforeChange(const QWidget* window);

    // After they changed: a noted control that is enabled again gets the focus back. While it
    // stays disabled, the focus goes to fallback (when given and enabled) where this change
    // disabled the control that had it.
    void AfterChange(QWidget* fallback = nullptr);

private:
    QPointer<QWidget> noted_;
    QPointer<QWidget> focusBefore_;
};

} // namespace sortsteps
