#include "step_renderer.h"

#include <QCoreApplication>
#include <QScreen>
#include <QSignalBlocker>

#include <algorithm>

namespace sortsteps {

StepRenderer::StepRenderer() {
    // Every control is laid out by now, so they show how far the picture must reach.
    const QRect reach = childrenRect();
    pictureSize_ = QSize(reach.right() + 1, reach.bottom() + 1);
    resize(pictureSize_);
    SetSleepFunction([this](int) { Wait(); });
}

void StepRenderer::ShowArray(const Values& values, int scrollPosition) {
    show();
    Graph().CreateBars();
    NumElements = static_cast<std::int16_t>(UpperBound(values));
    lbl_NumElements->SetText(QString::number(NumElements));
    Graph().ShowBars(NumElements);
    ValueArray = values;
    {
        // The position is shown; its change notification would fill the array anew.
        const QSignalBlocker blocker(scr_NumElement);
        scr_NumElement->setValue(scrollPosition);
    }
    DrawGraph(ValueArray);
    SetFillMode(false);
    ShowSteps = true;
}

bool StepRenderer::Render(const SortEntry& sort, int first, int last, FrameHandler handler) {
    first_ = first;
    last_ = last;
    step_ = 0;
    stopped_ = false;
    handler_ = std::move(handler);
    const auto& table = SortTable();
    const auto entry = std::find_if(table.begin(), table.end(),
                                    [&](const SortEntry& e) { return e.name == sort.name; });
    SortButtons[static_cast<std::size_t>(entry - table.begin())]->click();
    return !stopped_;
}

QImage StepRenderer::Picture() {
    // Whatever waits for its repaint is painted now.
    Frames().Flush();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    QImage picture =
        screen()->grabWindow(winId(), 0, 0, pictureSize_.width(), pictureSize_.height()).toImage();
    return picture;
}

void StepRenderer::ShowStep(const Values& DisplayArray, const GraphMarks& marks) {
    ++step_;
    ShowSteps = step_ >= first_;
    frm_SortMain::ShowStep(DisplayArray, marks);
}

void StepRenderer::Wait() {
    if (step_ >= first_ && !handler_(step_, Picture())) {
        stopped_ = true;
    }
    if (stopped_ || step_ >= last_) {
        // Closing unwinds the sort at its next event-processing point.
        close();
        return;
    }
    cmd_Next->click();
}

} // namespace sortsteps
