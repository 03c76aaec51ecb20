/*
 * Paces auto-play on millisecond times from the given clock: the caller sleeps for
 * WaitMilliseconds, then asks TakeDueGrant, which hands out at most one step per call.
 */
#include "app/auto_play.h"

#include <algorithm>

namespace sortsteps {

std::int64_t AutoPlayInterval(std::size_t speed) {
    return 1000 / kAutoPlaySpeeds[speed];
}

std::int64_t NextGrantTime(std::int64_t lastGrant, std::int64_t interval, std::int64_t now) {
    const std::int64_t due = lastGrant + interval;
    // Less than one interval late keeps the beat; otherwise it restarts from now, so a stall
    // brings no burst. With last 1000 and interval 500, now 1700 gives 1500 and now 2100 gives
    // 2100.
    return now - due < interval ? due : now;
}

AutoPlay::AutoPlay(std::function<std::int64_t()> clock) : clock_(std::move(clock)) {}

void AutoPlay::Toggle() {
    on_ = !on_;
    lastGrant_ = clock_();
}

bool AutoPlay::Stop() {
    const bool was = on_;
    on_ = false;
    return was;
}

void AutoPlay::ChangeSpeed(int by) {
    // Added as signed int, so that slowing down at index 0 clamps instead of wrapping.
    speed_ = static_cast<std::size_t>(
        std::clamp<int>(static_cast<int>(speed_) + by, 0, kAutoPlaySpeeds.size() - 1));
}

int AutoPlay::WaitMilliseconds(int longest) const {
    if (!on_) {
        return longest;
    }
    // Faster speeds shorten the wait, so that the grant comes on time.
    const std::int64_t left = lastGrant_ + AutoPlayInterval(speed_) - clock_();
    return static_cast<int>(std::clamp<std::int64_t>(left, 0, longest));
}

bool AutoPlay::TakeDueGrant() {
    const std::int64_t now = clock_();
    if (!on_ || now < lastGrant_ + AutoPlayInterval(speed_)) {
        return false;
    }
    lastGrant_ = NextGrantTime(lastGrant_, AutoPlayInterval(speed_), now);
    return true;
}

} // namespace sortsteps
