#include "app/key_dispatch.h"

#include "app/key_list_dialog.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>

namespace sortsteps {

KeyDispatch::KeyDispatch(Window window) : window_(std::move(window)) {
    qApp->installEventFilter(this);
}

KeyDispatch::~KeyDispatch() {
    qApp->removeEventFilter(this);
}

QPushButton* KeyDispatch::ButtonOf(const KeyRow& row) const {
    return row.button == nullptr
               ? nullptr
               : window_.window->findChild<QPushButton*>(QString::fromUtf8(row.button));
}

void KeyDispatch::SetKeyTips() const {
    // The key table's rows in the same order as its plain data, which words the tips.
    const auto& looks = look::KeyLooks();
    for (std::size_t r = 0; r < KeyTable().size(); ++r) {
        if (QPushButton* button = ButtonOf(KeyTable()[r])) {
            button->setToolTip(QString::fromStdString(look::KeyTip(looks[r])));
        }
    }
}

QDialog* KeyDispatch::KeyList() const {
    return keyList_;
}

void KeyDispatch::ListFontChanged() {
    if (keyList_ != nullptr) {
        keyList_->SetTextFont(window_.listFont->font());
    }
}

void KeyDispatch::ToggleKeyList() {
    if (keyList_ == nullptr) {
        keyList_ = new KeyListDialog(window_.window);
        keyList_->SetTextFont(window_.listFont->font());
    }
    keyList_->Toggle();
}

bool KeyDispatch::CanAct(const KeyRow& row) const {
    if (const QPushButton* button = ButtonOf(row);
        button != nullptr && button->isEnabled() && button->isVisible()) {
        return true;
    }
    if (row.action == WindowAction::KeyList) {
        return true;
    }
    if (row.action == WindowAction::Sort && row.button == nullptr) {
        return window_.canStartSort && window_.canStartSort();
    }
    const auto action = window_.actions.find(row.action);
    return action != window_.actions.end() && action->second.can && action->second.can();
}

void KeyDispatch::Act(const KeyRow& row) {
    if (!CanAct(row)) {
        return;
    }
    QPushButton* button = ButtonOf(row);
    if (button != nullptr && button->isEnabled()) {
        button->click();
    } else if (row.action == WindowAction::KeyList) {
        ToggleKeyList();
    } else if (row.action == WindowAction::Sort && row.button == nullptr) {
        window_.startSort(row.sort);
    } else {
        window_.actions.at(row.action).act();
    }
}

bool KeyDispatch::eventFilter(QObject* watched, QEvent* event) {
    QScrollBar* bar = window_.countBar;
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        const QWidget* topLevel = static_cast<QWidget*>(watched)->window();
        if (window_.listening() &&
            (topLevel == window_.window || (keyList_ != nullptr && topLevel == keyList_) ||
             std::find(others_.begin(), others_.end(), topLevel) != others_.end())) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Keypad keys are a screen reader's own (its review and object navigation): they
            // neither act nor move the focus here, whatever control has it.
            if (key->modifiers() & Qt::KeypadModifier) {
                return true;
            }
            const KeyRow* row =
                RowToAct(key->keyCombination(), [this](const KeyRow& r) { return CanAct(r); });
            // A text field (the lesson panel's typed values) takes every key typed into it, but
            // a presenter remote's keys, which type nothing, step a run from there too.
            if (qobject_cast<const QLineEdit*>(watched) != nullptr) {
                if (IsRemoteKey(key->keyCombination()) && row != nullptr && CanAct(*row)) {
                    Act(*row);
                    return true;
                }
                return QObject::eventFilter(watched, event);
            }
            // A key whose action cannot act now goes on to the control that has the focus, so
            // that the idle scroll bar keeps its arrow, page, Home and End keys.
            if (row != nullptr && CanAct(*row)) {
                Act(*row);
                return true;
            }
            // A presenter remote's keys never walk the focus from button to button (Qt's arrow
            // navigation), and reach the scroll bar only where the user put the focus on it.
            if (IsRemoteKey(key->keyCombination()) && !(watched == bar && barFocusedByUser_)) {
                return true;
            }
        }
    } else if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) &&
               watched == bar) {
        // Only the user's own moves count: Tab and clicks. A disabled bar hands the focus on
        // by a Tab of Qt's own, and the focus memory and the window system move it back.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const bool byUser = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                            reason == Qt::MouseFocusReason;
        if (byUser && bar->isEnabled()) {
            barFocusedByUser_ = event->type() == QEvent::FocusIn;
        }
    } else if (event->type() == QEvent::MouseButtonPress && watched == bar && bar->isEnabled()) {
        // A click gives the bar the focus, also in a window that is not active (a Wayland
        // compositor need not activate it), where no focus event tells of it.
        barFocusedByUser_ = true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace sortsteps
