#include "display/screen_choice.h"

#include <algorithm>

namespace sortsteps {

namespace {

long long Overlap(const ScreenBox& a, const ScreenBox& b) {
    const long long width = std::min(a.left + a.width, b.left + b.width) - std::max(a.left, b.left);
    const long long height = std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top);
    return width > 0 && height > 0 ? width * height : 0;
}

} // namespace

std::size_t OtherScreen(const std::vector<ScreenBox>& screens, const ScreenBox& window) {
    std::size_t best = 0;
    for (std::size_t s = 1; s < screens.size(); ++s) {
        if (Overlap(screens[s], window) < Overlap(screens[best], window)) {
            best = s;
        }
    }
    return best;
}

ScreenBox FittedBox(const ScreenBox& outer, int aspectWidth, int aspectHeight) {
    if (aspectWidth <= 0 || aspectHeight <= 0) {
        return {outer.left, outer.top, 0, 0};
    }
    // Cross-multiplied, so that no rounding decides which side limits.
    int width = outer.width;
    int height = static_cast<int>(static_cast<long long>(outer.width) * aspectHeight / aspectWidth);
    if (height > outer.height) {
        height = outer.height;
        width = static_cast<int>(static_cast<long long>(outer.height) * aspectWidth / aspectHeight);
    }
    return {outer.left + (outer.width - width) / 2, outer.top + (outer.height - height) / 2, width,
            height};
}

} // namespace sortsteps
