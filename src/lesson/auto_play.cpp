/*
 * Turns clock readings into step grants: WaitMilliseconds and TakeDueGrant both measure one
 * interval from lastGrant_, which Toggle and each grant taken move on.
 */
#include "lesson/auto_play.h"

#include <algorithm>
#include <chrono>

namespace sortsteps {

std::int64_t AutoPlayInterval(std::size_t speed) {
    return 1000 / kAutoPlaySpeeds[speed];
}

std::int64_t NextGrantTime(std::int64_t lastGrant, std::int64_t interval, std::int64_t now) {
    const std::int64_t due = lastGrant + interval;
    // With lastGrant 1000 and interval 500, now 1700 gives 1500 and keeps the rhythm; now 2000 is
    // a whole interval late and gives 2000.
    return now - due < interval ? due : now;
}

AutoPlay::AutoPlay(std::function<std::int64_t()> clock, std::function<void()> changed)
    : clock_(clock ? std::move(clock) : [] {
          return std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::steady_clock::now().time_since_epoch())
              .count();
      }),
      changed_(std::move(changed)) {}

void AutoPlay::Toggle() {
    on_ = !on_;
    // Restarts the interval, so switching on never grants at once from an old time.
    lastGrant_ = clock_();
    changed_();
}

bool AutoPlay::Stop() {
    const bool was = on_;
    on_ = false;
    if (was) {
        changed_();
    }
    return was;
}

void AutoPlay::ChangeSpeed(int by) {
    // Added as int, since an unsigned speed_ of 0 would wrap on -1.
    speed_ = static_cast<std::size_t>(
        std::clamp<int>(static_cast<int>(speed_) + by, 0, kAutoPlaySpeeds.size() - 1));
    changed_();
}

int AutoPlay::WaitMilliseconds(int longest) const {
    if (!on_) {
        return longest;
    }
    // Faster speeds shorten the wait, so that the grant comes on time.
    const std::int64_t left = lastGrant_ + AutoPlayInterval(speed_) - clock_();
    // An overdue grant gives 0, not a negative wait; longest must not be below 0.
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
