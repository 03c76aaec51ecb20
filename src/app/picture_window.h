#pragma once

#include "app/frm_sortmain.h"
#include "sorting/random_source.h"
#include "sorting/sort_table.h"
#include "sorting/values.h"

#include <QImage>
#include <QSize>

#include <functional>

namespace sortsteps {

// The window as a maker of pictures of itself: a window of its own that never appears on a
// user's screen (on the offscreen platform it lives in memory only), whose picture is its
// client area from the origin as far as its controls reach.
//
// It runs a sort as a click on its button does and, at every wait for Next in a range of
// steps, hands over its picture of that step, then grants the next step itself. Steps before
// the range are not drawn (each step redraws every bar, so the picture of a later step does
// not depend on them), nor are those after it, through which the run goes on to its end.
class PictureWindow : public frm_SortMain {
public:
    // Gets each step of the range (1-based) with its picture; returns false to stop the run.
    using PictureHandler = std::function<bool(int step, const QImage& picture)>;

    explicit PictureWindow(const SortEntries& sorts = SortTable(),
                           RandomSource& random = SharedRandom());

    // Puts the window where start-up with these values leaves it, idle: the count label, the
    // scroll bar at scrollPosition (without applying a count) and the bars drawn heightScale
    // times as tall as their values (see BarHeightScale).
    void ShowArray(const Values& values, int scrollPosition, int heightScale = 1);

    // Shows the lesson panel beside the layout; the picture grows to take it in.
    void ShowLessonPanel(const FillChoice& choice = {});

    // Runs sort s of the window's table and hands over steps first..last. Returns false if the
    // handler stopped the run.
    bool Render(std::size_t s, int first, int last, PictureHandler handler);

    // The picture of the window as it stands.
    QImage Picture();

protected:
    void ShowStep(const Values& DisplayArray, const GraphMarks& marks) override;

private:
    void Wait();

    bool fromBackingStore_;
    QSize pictureSize_;
    int first_ = 1;
    int last_ = 0;
    int step_ = 0;
    bool stopped_ = false;
    bool finished_ = false; // the range is done
    PictureHandler handler_;
};

} // namespace sortsteps
