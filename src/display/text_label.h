#pragma once

#include "display/frame_scheduler.h"
// LineControl and FrameRectangle were declared here; files that still reach them through this
// header keep working.
#include "display/frame_rectangle.h"
#include "display/line_control.h"

#include <QColor>
#include <QString>
#include <QWidget>

namespace sortsteps {

// A label whose text changes often (fill progress, step texts): a text change repaints at the
// next frame instead of at once. Assistive technologies read it as static text named by its
// text; a change of text is told to them only when Announce is called, so that fast-changing
// texts (a fill's progress) are not read out one by one.
class TextLabel : public DeferredWidget {
public:
    explicit TextLabel(QWidget* parent);

    QString Text() const { return text_; }
    void SetText(const QString& text);
    // Tells assistive technologies that the text is now what it is, if it changed since they
    // were last told.
    void Announce();

    Qt::Alignment TextAlignment() const { return alignment_; }
    void SetTextAlignment(Qt::Alignment horizontal);
    void SetTextColour(const QColor& colour);
    QColor TextColour() const { return textColour_; }
    // A thin single-line outline round the label.
    void SetBorder(bool border);
    // An opaque background in this colour; without one the label is transparent.
    void SetOpaqueBackground(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    QString announced_; // the text as assistive technologies were last told it
    Qt::Alignment alignment_ = Qt::AlignLeft;
    QColor textColour_;
    QColor background_;
    bool border_ = false;
    bool opaque_ = false;
};

} // namespace sortsteps
