#pragma once

#include "display/zoom.h"

#include <QWidget>

#include <vector>

namespace sortsteps {

class LineControl;

// Where every control of the window stands, in twips, and the window's zoom: a zoom places them
// all again, with their fonts and line widths scaled, while nothing moves in twips.
class WindowLayout {
public:
    // The rectangle of a control and the point size of its font (0: no font of its own).
    struct Place {
        int left, top, width, height;
        double points = 0;
    };

    // Places a control for twips-per-pixel t and remembers where it stands.
    void Add(QWidget* widget, const Place& place, double t);
    // A horizontal line from x1 to x2 at y, width pixels wide at 100 %.
    void AddLine(LineControl* line, int x1, int x2, int y, int width);

    // Places every control again for twips-per-pixel t at the current zoom.
    void Apply(double t) const;

    // How far the controls reach from the window's top-left corner, in twips.
    QSize Extent() const;

    int Percent() const { return percent_; }
    bool Fits() const { return fits_; }
    // The layout's twips-per-pixel factor on a screen of this factor, at the zoom.
    double TwipsPerPixel(double screen) const { return ZoomedTwipsPerPixel(screen, percent_); }

    // Chooses a zoom for a client area of width × height on a screen of this factor ("fit"
    // keeps fitting); whether the percentage changed.
    bool Choose(const ZoomChoice& zoom, int width, int height, double screen);
    // While fitting, the zoom for a client area of a new size; whether it changed.
    bool Refit(int width, int height, double screen);

private:
    struct PlacedControl {
        QWidget* widget;
        Place place;
    };
    struct PlacedLine {
        LineControl* line;
        int x1, x2, y;
        int width;
    };
    std::vector<PlacedControl> controls_;
    std::vector<PlacedLine> lines_;
    int percent_ = Zoom::kActual;
    bool fits_ = false;
};

} // namespace sortsteps
