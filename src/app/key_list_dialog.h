#pragma once

#include <QDialog>

class QLabel;

namespace sortsteps {

// The list of the window's keys (F1): not modal, so that a running sort goes on while it
// shows. Its text follows the window's zoom, so that it reads from the back of a room.
class KeyListDialog : public QDialog {
public:
    explicit KeyListDialog(QWidget* window);

    // Shows the list, active so that Escape closes it, or closes it when it shows.
    void Toggle();

    // The font of the list's text: the window's own text font at its zoom.
    void SetTextFont(const QFont& font);

private:
    QLabel* text_;
};

} // namespace sortsteps
