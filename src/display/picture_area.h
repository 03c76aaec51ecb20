#pragma once

#include "display/frame_scheduler.h"

#include <QColor>
#include <QWidget>

#include <deque>

namespace sortsteps {

class PictureArea;

// A line shape inside a picture area. End points are real twips on the area's surface; the
// width is in pixels. A change repaints, at the next frame, the places the line left and took.
class LineShape {
public:
    double X1() const { return x1_; }
    double Y1() const { return y1_; }
    double X2() const { return x2_; }
    double Y2() const { return y2_; }
    QColor Colour() const { return colour_; }
    int Width() const { return width_; }
    bool Dashed() const { return dashed_; }
    bool Visible() const { return visible_; }

    void SetX(double x); // both horizontal ends
    void SetY1(double y);
    void SetY2(double y);
    void SetEnds(double x1, double y1, double x2, double y2);
    void SetColour(const QColor& colour);
    void SetWidth(int pixels);
    void SetDashed(bool dashed);
    void SetVisible(bool visible);

private:
    friend class PictureArea;
    explicit LineShape(PictureArea* area) : area_(area) {}
    // Marks the pixels the line covers now, if it shows, for repainting.
    void Touch() const;

    PictureArea* area_;
    double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    QColor colour_{Qt::black};
    int width_ = 1;
    bool dashed_ = false;
    bool visible_ = true;
};

// A picture area: a plain background holding line shapes, drawn in creation order. Its size in
// twips is the size it was laid out with.
class PictureArea : public DeferredWidget {
public:
    PictureArea(QWidget* parent, double widthTwips, double heightTwips, double twipsPerPixel);

    double WidthTwips() const { return widthTwips_; }
    double HeightTwips() const { return heightTwips_; }
    // The factor the lines' twips are drawn with; a zoom changes it, and the whole area repaints.
    void SetTwipsPerPixel(double twipsPerPixel);
    // Kept beside the palette: a step reads it for every bar, and palette() looks up the
    // window's active state each time.
    QColor BackColour() const { return backColour_; }
    void SetBackColour(const QColor& colour);

    // A new line, owned by the area; the reference stays valid for the area's lifetime.
    LineShape& AddLine();
    // A new line with the same look and end points as the template.
    LineShape& AddCopyOf(const LineShape& prototype);

    // The pixels a line may cover: its extent with its width and a margin.
    QRect PixelBounds(const LineShape& line) const;
    // Marks pixels for repainting at the next frame.
    void Invalidate(const QRect& pixels);

    // Only the part that changed is repainted: a step changes a few bars.
    void RequestUpdate() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QColor backColour_;
    double widthTwips_;
    double heightTwips_;
    double twipsPerPixel_;
    std::deque<LineShape> lines_;
    QRect dirty_;
};

} // namespace sortsteps
