#pragma once

#include "app/frm_sortmain.h"
#include "export/gif_timing.h"
#include "sorting/sort_table.h"
#include "sorting/step_protocol.h"

#include <QString>

#include <cstddef>
#include <functional>

namespace sortsteps {

// Shows step k (0-based) of a run again on display: its legend, its three lines and the step
// itself, as the calls the sort made.
using StepReplay = std::function<void(StepProtocol& display, std::size_t k)>;

// Saves steps 0 to count - 1 of a run of sort in window as an animated GIF at path: each frame the
// picture of that step as the window showed it while the sort waited for Next, drawn again in a
// window of its own that never appears on screen, with window's count, scroll bar and palette. The
// window and its run are not touched. After each frame, goOn (if given) learns how many steps are
// done and returns false to stop the save. False, with error naming the file, when it cannot be
// written or was stopped (by goOn or by the window's close); nothing is left behind then.
bool SaveStepsAsGif(const frm_SortMain& window, const SortEntry& sort, std::size_t count,
                    const StepReplay& replay, const QString& path, QString& error,
                    const std::function<bool(std::size_t done)>& goOn = {},
                    int delayMs = kStepFrameDelayMs);

} // namespace sortsteps
