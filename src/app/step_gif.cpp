#include "step_gif.h"

#include "gif_animation.h"
#include "picture_window.h"
#include "window_colours.h"

namespace sortsteps {

bool SaveStepsAsGif(const frm_SortMain& window, const QString& title, std::size_t count,
                    const StepReplay& replay, const QString& path, QString& error, int delayMs) {
    PictureWindow replica;
    replica.ShowArray(window.ValueArray, window.scr_NumElement->value());
    replica.SetSortMode(true, title);
    // Each step is drawn and then passes its wait at once.
    replica.FinishIt = true;

    GifAnimation gif(WindowColours(replica), delayMs);
    bool written = gif.Open(path);
    for (std::size_t k = 0; written && k < count; ++k) {
        replay(replica, k);
        written = gif.AddFrame(replica.Picture());
    }
    written = written && gif.Finish();
    if (!written) {
        error = gif.Error();
    }
    return written;
}

} // namespace sortsteps
