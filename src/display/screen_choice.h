#pragma once

#include <cstddef>

namespace sortsteps {

// A rectangle of the desktop in pixels: a screen, or a window on it.
struct ScreenBox {
    int left = 0, top = 0, width = 0, height = 0;

    bool operator==(const ScreenBox&) const = default;
};

// Of screens screens, the one for a second window while the first is on screen windowScreen:
// the first other one, so that with two screens the second window opens on the screen the first
// is not on; with one (or none) it shares the window's.
std::size_t OtherScreen(std::size_t screens, std::size_t windowScreen);

// The largest box of aspectWidth : aspectHeight inside outer, centred in it.
ScreenBox FittedBox(const ScreenBox& outer, int aspectWidth, int aspectHeight);

} // namespace sortsteps
