#pragma once

namespace sortsteps {

// Whether the window system acts on a window's request to be maximized. A bare X server has no
// window manager to do it: there the window must take the available area itself. Other
// platforms (Wayland, Qt's offscreen platform) always act on it.
bool WindowSystemMaximizes();

// Whether a window that asked to be shown maximized stands at the size it is shown at: exposed
// and, where the window system acts on the maximize, resized from the size it asked at. Until
// then the window manager's late resize would redraw over whatever the window drew.
bool ReachedShownSize(bool exposed, bool windowSystemMaximizes, int askedWidth, int askedHeight,
                      int width, int height);

} // namespace sortsteps
