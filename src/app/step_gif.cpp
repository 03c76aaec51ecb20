/*
 * Replays the recorded steps in a second, hidden window and writes each picture it draws as a GIF
 * frame. Its copy of the sort table has every procedure replaced by one that calls the replay, so
 * rendering the chosen entry repeats the recorded run. The replica takes the palette, array, count
 * and height scale before colours are collected and rendering starts. A false from the frame
 * callback ends the render early.
 */
#include "app/step_gif.h"

#include "app/picture_window.h"
#include "app/window_colours.h"
#include "export/gif_animation.h"

namespace sortsteps {

bool SaveStepsAsGif(const frm_SortMain& window, const SortEntry& sort, std::size_t count,
                    const StepReplay& replay, const QString& path, QString& error,
                    const std::function<bool(std::size_t done)>& goOn, int delayMs) {
    // The table of the window's sorts, each of which replays the steps; the run's sort starts.
    SortEntries table = SortTable();
    // The table's size stands for "not found", as no entry has that index.
    std::size_t running = table.size();
    for (std::size_t s = 0; s < table.size(); ++s) {
        if (table[s].name == sort.name) {
            running = s;
        }
        // The values and random source go unused: everything drawn comes from replay, held by
        // reference because it outlives the replica.
        table[s].procedure = [&replay, count](Values&, StepProtocol& display, RandomSource&) {
            for (std::size_t k = 0; k < count; ++k) {
                replay(display, k);
            }
        };
    }
    if (running == table.size()) {
        error =
            QStringLiteral("cannot write %1: no sort is called \"%2\"")
                .arg(path, QString::fromUtf8(sort.name.data(), static_cast<int>(sort.name.size())));
        return false;
    }
    RandomSource unused;
    PictureWindow replica(table, unused);
    replica.SetPalette(window.Palette().Shown());
    replica.ShowArray(window.State().ValueArray, window.Ui().scr_NumElement->value(),
                      window.HeightScale());

    // The colours come from the replica after its palette is set, so they match what is drawn.
    GifAnimation gif(WindowColours(replica), delayMs);
    if (!gif.Open(path)) {
        error = gif.Error();
        return false;
    }
    // A close of the window stops the save, so that the program ends promptly.
    bool stopped = false;
    // With no steps, rendering is skipped and Finish alone decides the result.
    const bool complete =
        count == 0 ||
        replica.Render(running, 1, static_cast<int>(count), [&](int step, const QImage& picture) {
            if (window.IsClosing() || !gif.AddFrame(picture)) {
                return false;
            }
            // Steps count from 1 here, so the number doubles as the steps done: after the third
            // frame goOn gets 3.
            stopped = goOn && !goOn(static_cast<std::size_t>(step));
            return !stopped;
        });
    if (!complete || !gif.Finish()) {
        // A close outranks a stop, and the writer's own error is used only when neither happened.
        error = window.IsClosing()
                    ? QStringLiteral("%1 not written: the window was closed").arg(path)
                : stopped ? QStringLiteral("%1 not written: the save was stopped").arg(path)
                          : gif.Error();
        return false;
    }
    return true;
}

} // namespace sortsteps
