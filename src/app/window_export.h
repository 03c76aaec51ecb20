#pragma once

#include "app/step_saver.h"

namespace sortsteps {

class frm_SortMain;

// Ctrl+C and Ctrl+S for a window: its picture to the clipboard, and the steps of the running
// sort shown so far, or else those of the run that has ended (until the next sort or fill), as
// an animated GIF saved where the save dialog says, with a progress dialog that can cancel.
// Neither changes the run. The window's keys ask for them, answered by this for as long as it
// exists.
class WindowExport {
public:
    explicit WindowExport(frm_SortMain& window);
    ~WindowExport();
    WindowExport(const WindowExport&) = delete;
    WindowExport& operator=(const WindowExport&) = delete;

    // Tests answer in place of the save dialog (an empty path saves nothing) and of the message
    // boxes that tell of a failed, cancelled or empty save.
    void SetDialogs(SaveDialogs dialogs) { dialogs_ = std::move(dialogs); }

    void CopyPicture();
    void SaveSteps();
    bool Saving() const { return saving_; }

private:
    frm_SortMain& window_;
    SaveDialogs dialogs_;
    bool saving_ = false;
};

} // namespace sortsteps
