#pragma once

#include "layout/auto_play_speeds.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace sortsteps {

// The time between two steps at a speed, in milliseconds.
std::int64_t AutoPlayInterval(std::size_t speed);

// The next auto-play grant is due at lastGrant + interval. Given the time now, the time the
// grant that is due counts as made: on schedule, or now when the run fell a whole interval
// behind (a slow redraw), so that auto-play never hurries to catch up.
std::int64_t NextGrantTime(std::int64_t lastGrant, std::int64_t interval, std::int64_t now);

// Auto-play's state and timing: whether it is on, its speed, and when its last grant was made,
// by a clock in milliseconds that tests replace (empty: a steady clock). changed is told when
// it is switched or its speed changes, so that the title can say so.
class AutoPlay {
public:
    explicit AutoPlay(
        std::function<std::int64_t()> clock = {}, std::function<void()> changed = [] {});

    bool On() const { return on_; }
    int StepsPerSecond() const { return kAutoPlaySpeeds[speed_]; }

    // On from now, or off.
    void Toggle();
    // Off; whether it was on.
    bool Stop();
    // One speed faster (+1) or slower (-1), staying within the speeds.
    void ChangeSpeed(int by);

    // How long the wait may sleep, at most longest: while on, no longer than until the next
    // grant is due.
    int WaitMilliseconds(int longest) const;
    // Whether a grant is due now; if so it counts as made.
    bool TakeDueGrant();

private:
    std::function<std::int64_t()> clock_;
    std::function<void()> changed_;
    bool on_ = false;
    std::size_t speed_ = kDefaultAutoPlaySpeed;
    std::int64_t lastGrant_ = 0;
};

} // namespace sortsteps
