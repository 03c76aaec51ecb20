#pragma once

namespace sortsteps {

// Whether the window system acts on a window's request to be maximized. A bare X server has no
// window manager to do it: there the window must take the available area itself. Other
// platforms (Wayland, Qt's offscreen platform) always act on it.
bool WindowSystemMaximizes();

} // namespace sortsteps
