#include "app/key_list_dialog.h"

#include "app/window_keys.h"

#include <QLabel>
#include <QMoveEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace sortsteps {

namespace {

// What the window manager's frame adds to a window, nothing where it has none (yet).
QSize Decoration(const QWidget* widget) {
    return widget->frameGeometry().size() - widget->geometry().size();
}

} // namespace

KeyListDialog::KeyListDialog(QWidget* window) : QDialog(window), window_(window) {
    setWindowTitle(QStringLiteral("Keys"));
    QString rows;
    for (const KeyRow& row : KeyTable()) {
        rows += QStringLiteral("<tr><td>%1</td><td>&nbsp;&nbsp;%2</td></tr>")
                    .arg(Utf8Text(row.what).toHtmlEscaped(), KeyNames(row).toHtmlEscaped());
    }
    text_ = new QLabel(QStringLiteral("<table>") + rows + QStringLiteral("</table>"));
    scroll_ = new QScrollArea;
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setWidget(text_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll_);
}

void KeyListDialog::Toggle() {
    if (isVisible()) {
        close();
        return;
    }
    Fit();
    show();
    raise();
    activateWindow();
}

void KeyListDialog::SetTextFont(const QFont& font) {
    text_->setFont(font);
    Fit();
}

bool KeyListDialog::ShowsWhole() const {
    const QSize list = text_->sizeHint();
    return scroll_->viewport()->width() >= list.width() &&
           scroll_->viewport()->height() >= list.height();
}

void KeyListDialog::Fit() {
    const QMargins margins = layout()->contentsMargins();
    const QSize list = text_->sizeHint();
    QSize wanted(list.width() + margins.left() + margins.right(),
                 list.height() + margins.top() + margins.bottom());
    const QScreen* screen = window_->screen();
    if (screen == nullptr) {
        resize(wanted);
        return;
    }
    // The room on the screen less the window manager's frame, as the window's own frame shows
    // it, or the list's once it has one: a maximized window may have no borders where a dialog
    // has them.
    QSize decoration = Decoration(window_);
    if (isVisible()) {
        decoration = decoration.expandedTo(Decoration(this));
    }
    const QSize room = screen->availableGeometry().size() - decoration;
    // Scrolled, a bar takes its room beside or under the rows.
    if (wanted.height() > room.height()) {
        wanted.rwidth() += scroll_->verticalScrollBar()->sizeHint().width();
    }
    if (wanted.width() > room.width()) {
        wanted.rheight() += scroll_->horizontalScrollBar()->sizeHint().height();
    }
    resize(wanted.boundedTo(room));
    // Kept on the window's screen, where the window manager would put it.
    const QRect available = screen->availableGeometry();
    QRect placed = frameGeometry();
    if (!available.contains(placed)) {
        placed.moveLeft(std::clamp(placed.left(), available.left(),
                                   std::max(available.left(), available.right() - placed.width())));
        placed.moveTop(std::clamp(placed.top(), available.top(),
                                  std::max(available.top(), available.bottom() - placed.height())));
        move(placed.topLeft());
    }
}

void KeyListDialog::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    if (isVisible() && !fitting_) {
        fitting_ = true;
        Fit();
        fitting_ = false;
    }
}

} // namespace sortsteps
