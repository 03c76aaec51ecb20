#pragma once

#include "frm_sortmain.h"
#include "values.h"

#include <QImage>
#include <QSize>

namespace sortsteps {

// The window as a maker of pictures of itself: a window of its own that never appears on a
// user's screen (on the offscreen platform it lives in memory only), whose picture is its
// client area from the origin as far as its controls reach.
class PictureWindow : public frm_SortMain {
public:
    explicit PictureWindow(const std::array<SortEntry, 8>& sorts = SortTable());

    // Puts the window where start-up with these values leaves it, idle: the count label, the
    // scroll bar at scrollPosition (without applying a count) and the bars drawn.
    void ShowArray(const Values& values, int scrollPosition);

    QSize PictureSize() const { return pictureSize_; }
    // The picture of the window as it stands.
    QImage Picture();

private:
    bool fromBackingStore_;
    QSize pictureSize_;
};

} // namespace sortsteps
