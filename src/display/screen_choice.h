#pragma once

#include <cstddef>
#include <vector>

namespace sortsteps {

// A rectangle of the desktop in pixels: a screen, or a window on it.
struct ScreenBox {
    int left = 0, top = 0, width = 0, height = 0;

    bool operator==(const ScreenBox&) const = default;
};

// The screen for a second window beside a first one: the one the first window covers least,
// the first of equals, so that with two screens the second window opens on the screen the first
// is not on, and with one it shares that one. 0 for no screens.
std::size_t OtherScreen(const std::vector<ScreenBox>& screens, const ScreenBox& window);

// The largest box of aspectWidth : aspectHeight inside outer, centred in it.
ScreenBox FittedBox(const ScreenBox& outer, int aspectWidth, int aspectHeight);

} // namespace sortsteps
