/*
 * Stateless arithmetic on screen indices and pixel rectangles.
 */
#include "display/screen_choice.h"

#include <algorithm>

namespace sortsteps {

std::size_t OtherScreen(std::size_t screens, std::size_t windowScreen) {
    for (std::size_t s = 0; s < screens; ++s) {
        if (s != windowScreen) {
            return s;
        }
    }
    // Reached only with no screens or with screen 0 alone, so the result is 0 either way; with no
    // screens that is not a valid index.
    return windowScreen < screens ? windowScreen : 0;
}

ScreenBox FittedBox(const ScreenBox& outer, int aspectWidth, int aspectHeight) {
    if (aspectWidth <= 0 || aspectHeight <= 0) {
        return {outer.left, outer.top, 0, 0};
    }
    // Cross-multiplied, so that no rounding decides which side limits.
    int width = outer.width;
    // Full width is tried first: 1000 x 600 at 4:3 would need height 750, so height limits and
    // width becomes 800.
    int height = static_cast<int>(static_cast<long long>(outer.width) * aspectHeight / aspectWidth);
    if (height > outer.height) {
        height = outer.height;
        width = static_cast<int>(static_cast<long long>(outer.height) * aspectWidth / aspectHeight);
    }
    return {outer.left + (outer.width - width) / 2, outer.top + (outer.height - height) / 2, width,
            height};
}

} // namespace sortsteps
