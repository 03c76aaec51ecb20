/*
 * Computes auto-play timing and title text from the arguments alone.
 */
#include "app/lesson_control.h"

namespace sortsteps {

std::int64_t AutoPlayInterval(std::size_t speed) {
    // speed is an index below 5, not a rate.
    return 1000 / kAutoPlaySpeeds[speed];
}

std::int64_t NextGrantTime(std::int64_t lastGrant, std::int64_t interval, std::int64_t now) {
    const std::int64_t due = lastGrant + interval;
    // With lastGrant 1000 and interval 500, now 1700 gives 1500, but now 2000 gives 2000.
    return now - due < interval ? due : now;
}

QString RunTitle(const QString& title, std::size_t shownStep, std::size_t steps, bool autoPlay,
                 int stepsPerSecond) {
    QString text = title;
    // Adding on the left avoids the unsigned wrap of steps - 1 at zero steps.
    if (shownStep + 1 < steps) {
        text += QStringLiteral(" (step %1 of %2)").arg(shownStep + 1).arg(steps);
    }
    if (autoPlay) {
        text += QStringLiteral(" (auto-play, %1 step%2/s)")
                    .arg(stepsPerSecond)
                    .arg(stepsPerSecond == 1 ? "" : "s");
    }
    return text;
}

} // namespace sortsteps
