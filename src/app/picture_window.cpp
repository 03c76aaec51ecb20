#include "app/picture_window.h"

#include "display/twips.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalBlocker>

namespace sortsteps {

PictureWindow::PictureWindow(const SortEntries& sorts, RandomSource& random)
    : frm_SortMain({sorts, &random, [this](int) { Wait(); }}),
      fromBackingStore_(QGuiApplication::platformName() == QStringLiteral("offscreen")) {
    Lesson().SetWindowGrows();
    // The picture reaches as far as the controls do.
    const QSize reach = Layout().Extent();
    const double t = LayoutTwipsPerPixel();
    pictureSize_ = QSize(TwipsToPixels(reach.width(), t), TwipsToPixels(reach.height(), t));
    resize(pictureSize_);
    if (!fromBackingStore_) {
        setAttribute(Qt::WA_DontShowOnScreen);
    }
    show();
}

void PictureWindow::ShowArray(const Values& values, int scrollPosition, int heightScale) {
    Graph().CreateBars();
    Graph().SetHeightScale(heightScale);
    state_.NumElements = static_cast<std::int16_t>(UpperBound(values));
    Ui().lbl_NumElements->SetText(QString::number(state_.NumElements));
    Graph().ShowBars(state_.NumElements);
    state_.ValueArray = values;
    {
        // The position is shown; its change notification would fill the array anew.
        const QSignalBlocker blocker(Ui().scr_NumElement);
        Ui().scr_NumElement->setValue(scrollPosition);
    }
    RedrawGraph();
    state_.ShowSteps = true;
}

void PictureWindow::ShowLessonPanel(const FillChoice& choice) {
    Lesson().SetShown(true);
    Lesson().Panel()->ShowChoice(choice);
    const QSize reach = Layout().Extent();
    const double t = LayoutTwipsPerPixel();
    pictureSize_ = QSize(TwipsToPixels(reach.width(), t), TwipsToPixels(reach.height(), t));
    resize(pictureSize_);
}

bool PictureWindow::Render(std::size_t s, int first, int last, PictureHandler handler) {
    first_ = first;
    last_ = last;
    step_ = 0;
    stopped_ = false;
    finished_ = false;
    handler_ = std::move(handler);
    StartSort(s);
    return !stopped_;
}

QImage PictureWindow::Picture() {
    if (fromBackingStore_) {
        // The offscreen platform keeps the window in memory, painted where it changed: taking
        // that is much cheaper than painting every control again.
        Frames().Flush();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        return screen()
            ->grabWindow(winId(), 0, 0, pictureSize_.width(), pictureSize_.height())
            .toImage();
    }
    return grab(QRect(QPoint(0, 0), pictureSize_)).toImage();
}

void PictureWindow::ShowStep(const Values& DisplayArray, const GraphMarks& marks) {
    ++step_;
    state_.ShowSteps = !finished_ && step_ >= first_;
    frm_SortMain::ShowStep(DisplayArray, marks);
}

void PictureWindow::Wait() {
    if (step_ >= first_ && !handler_(step_, Picture())) {
        stopped_ = true;
    }
    if (stopped_ || step_ >= last_) {
        // The rest of the run goes to its end undrawn and without waiting, so that the run
        // ends as the sort ends it.
        finished_ = true;
        FinishUndrawn();
        return;
    }
    Ui().cmd_Next->click();
}

} // namespace sortsteps
