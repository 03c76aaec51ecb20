#pragma once

class QWidget;

namespace sortsteps {

// A window manager's close of the window (its title bar's button, a taskbar's close) ends the
// program also while a modal dialog of the window is open (the save dialog, its question, the
// save's progress, a message): Qt drops a close the window system asks for while a modal
// dialog blocks the window, and the program would go on running under the dialog. The request
// is taken from the X connection and the window is closed as its close button does when it is
// not blocked; a save under way stops and leaves nothing. Nothing changes where the window is
// not blocked, nor off X.
void CloseFromWindowManagerWhenBlocked(QWidget& window);

} // namespace sortsteps
