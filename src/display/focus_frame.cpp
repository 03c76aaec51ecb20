#include "display/focus_frame.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QScrollBar>

namespace sortsteps {

FocusFrame::FocusFrame(QWidget* window) : QWidget(window) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
    // Key presses and clicks go to the control under them, not to the window.
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this] { Follow(); });
}

bool FocusFrame::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // A key is offered as a shortcut first: that also counts when a key handler takes the press.
    const bool key = type == QEvent::KeyPress || type == QEvent::ShortcutOverride;
    if (key || type == QEvent::MouseButtonPress) {
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == parentWidget() && keyboardInUse_ != key) {
            keyboardInUse_ = key;
            Follow();
        }
    } else if ((type == QEvent::Move || type == QEvent::Resize) && watched == target_) {
        Follow();
    }
    return false;
}

void FocusFrame::Follow() {
    QWidget* focus = QApplication::focusWidget();
    const bool framed = keyboardInUse_ && focus && focus->parentWidget() == parentWidget() &&
                        (qobject_cast<QAbstractButton*>(focus) || qobject_cast<QScrollBar*>(focus));
    if (!framed) {
        target_ = nullptr;
        hide();
        return;
    }
    target_ = focus;
    const int margin = kGap + kWidth;
    setGeometry(focus->geometry().adjusted(-margin, -margin, margin, margin));
    show();
    raise();
    update();
}

void FocusFrame::paintEvent(QPaintEvent*) {
    // Four filled strips: exact pixels, without smoothing, in every palette.
    QPainter painter(this);
    const QColor colour(Qt::black);
    const int w = width();
    const int h = height();
    painter.fillRect(0, 0, w, kWidth, colour);
    painter.fillRect(0, h - kWidth, w, kWidth, colour);
    painter.fillRect(0, 0, kWidth, h, colour);
    painter.fillRect(w - kWidth, 0, kWidth, h, colour);
}

} // namespace sortsteps
