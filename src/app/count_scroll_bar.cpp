/*
 * Passes each press to the base class, then sends that class a release built from the press's own
 * data if the button is already up.
 */
#include "count_scroll_bar.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>

namespace sortsteps {

CountScrollBar::CountScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {}

void CountScrollBar::mousePressEvent(QMouseEvent* event) {
    // Events handled during the base call could destroy the bar, so this pointer is checked before
    // it is used again.
    const QPointer<CountScrollBar> self(this);
    const Qt::MouseButton button = event->button();
    const QPointF position = event->position();
    const QPointF global = event->globalPosition();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    QScrollBar::mousePressEvent(event);
    if (self && !(QGuiApplication::mouseButtons() & button)) {
        QMouseEvent release(QEvent::MouseButtonRelease, position, global, button, Qt::NoButton,
                            modifiers);
        QScrollBar::mouseReleaseEvent(&release);
    }
}

} // namespace sortsteps
