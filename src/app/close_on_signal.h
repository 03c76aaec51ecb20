#pragma once

class QWidget;

namespace sortsteps {

// SIGTERM and SIGINT (a session's logout, Ctrl+C in a terminal) close the window the way its
// close button does: a running fill or sort unwinds and the program ends with status 0.
// The handlers only write to a pipe; the window is closed from the event loop, at the next
// event-processing point. Each window given is closed until it is destroyed.
void CloseOnTerminationSignals(QWidget& window);

} // namespace sortsteps
