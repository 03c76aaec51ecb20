#pragma once

#include <QDialog>

class QLabel;
class QScrollArea;

namespace sortsteps {

// The list of the window's keys (F1): not modal, so that a running sort goes on while it
// shows. Its text follows the window's zoom, so that it reads from the back of a room; on a
// screen too small for the whole list at that size it scrolls, so that no row is ever cut.
class KeyListDialog : public QDialog {
public:
    explicit KeyListDialog(QWidget* window);

    // Shows the list, active so that Escape closes it, or closes it when it shows.
    void Toggle();

    // The font of the list's text: the window's own text font at its zoom.
    void SetTextFont(const QFont& font);

    // Whether the whole list shows without scrolling.
    bool ShowsWhole() const;

protected:
    // Once the window manager has framed the list, its own frame tells the room it has.
    void moveEvent(QMoveEvent* event) override;

private:
    // As large as the list, within the room the window's screen has for a dialog.
    void Fit();

    QWidget* window_;
    QLabel* text_;
    QScrollArea* scroll_;
    bool fitting_ = false;
};

} // namespace sortsteps
