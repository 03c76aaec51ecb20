#include "app/frm_sortmain.h"

#include "app/window_manager.h"
#include "display/twips.h"
#include "sorting/fill.h"
#include "sorting/random_source.h"
#include "sorting/rounding.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QScreen>

#include <chrono>
#include <thread>

namespace sortsteps {

namespace {

// The order in which the sort buttons change their enabled state.
constexpr std::array<QPushButton * frm_SortMain::*, 8> kSortButtonOrder{
    &frm_SortMain::cmd_Simple,    &frm_SortMain::cmd_Bubble,    &frm_SortMain::cmd_BubbleStop,
    &frm_SortMain::cmd_Selection, &frm_SortMain::cmd_Insertion, &frm_SortMain::cmd_Shell,
    &frm_SortMain::cmd_Merge,     &frm_SortMain::cmd_Quick};

} // namespace

frm_SortMain::frm_SortMain(const std::array<SortEntry, 8>& sorts, RandomSource& random)
    : sorts_(sorts), random_(random),
      sleep_([](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }) {
    CreateControls();
    ConnectHandlers();
}

frm_SortMain::~frm_SortMain() = default;

void frm_SortMain::ConnectHandlers() {
    for (std::size_t s = 0; s < sorts_.size(); ++s) {
        const SortEntry& sort = sorts_[s];
        connect(SortButtons[s], &QPushButton::clicked, this,
                [this, &sort] { cmd_Sort_Click(sort); });
    }
    connect(cmd_Fill, &QPushButton::clicked, this, [this] { cmd_Fill_Click(); });
    connect(cmd_Next, &QPushButton::clicked, this, [this] { cmd_Next_Click(); });
    connect(cmd_Finish, &QPushButton::clicked, this, [this] { cmd_Finish_Click(); });
    connect(cmd_pause, &QPushButton::clicked, this, [this] { cmd_pause_Click(); });
    connect(cmd_Show, &QPushButton::clicked, this, [this] { cmd_Show_Click(); });
    connect(scr_NumElement, &QScrollBar::valueChanged, this,
            [this](int position) { scr_NumElement_Change(position); });
    connect(scr_NumElement, &QScrollBar::sliderMoved, this,
            [this](int position) { scr_NumElement_Scroll(position); });
}

void frm_SortMain::SetSleepFunction(std::function<void(int)> sleep) {
    sleep_ = std::move(sleep);
}

// ---- Start-up and shut-down ----

void frm_SortMain::Load() {
    RunHandler([this] {
        // A bare X server has no window manager to act on the maximize request, so there the
        // window takes the screen's available area itself. Elsewhere its normal geometry stays
        // its designed client area, which restoring from maximized returns to.
        if (const QScreen* s = screen(); s && !WindowSystemMaximizes()) {
            setGeometry(s->availableGeometry());
        }
        showMaximized();
        graph_->CreateBars();
        SetNumElements(kStartupElements);
        // The change notification of this move runs at once and applies the same count again.
        scr_NumElement->setValue(kStartupCountPosition);
        ThrowIfClosing();
        ShowSteps = true;
    });
}

void frm_SortMain::closeEvent(QCloseEvent* event) {
    // Whatever runs learns of this at its next event-processing point and unwinds.
    closing_ = true;
    event->accept();
    QCoreApplication::quit();
}

void frm_SortMain::ProcessEvents() {
    // Only a handler catches the unwinding of a close; anywhere else it would cross Qt's frames.
    Q_ASSERT(handlersRunning_ > 0);
    ++eventDepth_;
    QCoreApplication::processEvents();
    --eventDepth_;
    ThrowIfClosing();
}

void frm_SortMain::ThrowIfClosing() const {
    if (closing_) {
        throw WindowClosed{};
    }
}

void frm_SortMain::RunHandler(const std::function<void()>& work) {
    if (closing_) {
        return;
    }
    ++handlersRunning_;
    try {
        work();
    } catch (const WindowClosed&) {
        // The window is gone; the work it started is abandoned, and the program is ending.
    }
    --handlersRunning_;
}

// ---- Element count and fill ----

void frm_SortMain::SetNumElements(std::int16_t n) {
    NumElements = n;
    lbl_NumElements->SetText(QString::number(n));
    graph_->ShowBars(NumElements);
    ValueArray.assign(static_cast<std::size_t>(NumElements) + 1, 0);
    FillArray(ValueArray);
}

void frm_SortMain::FillArray(Values& array) {
    SetFillMode(true);
    const int h = static_cast<int>(RoundHalfEven(Picture1->HeightTwips()));
    FillValues(array, h, random_, [this](int i) {
        lbl_SortType->SetText(QStringLiteral("Filling Element ") + QString::number(i));
        ProcessEvents();
    });
    lbl_SortType->SetText(QStringLiteral("Drawing Array"));
    ProcessEvents();
    DrawGraph(array);
    lbl_SortType->SetText(QString());
    ProcessEvents();
    SetFillMode(false);
}

void frm_SortMain::SetFillMode(bool busy) {
    SetRunMode(busy ? RunMode::Filling : RunMode::Idle);
    ProcessEvents();
}

void frm_SortMain::SetRunMode(RunMode mode) {
    const ModeStates& states = StatesOf(mode);
    if (!states.countBar && scr_NumElement->isSliderDown()) {
        // Disabling the bar would release a held thumb and apply its count in the middle of
        // this change, under a run that is starting; the drag is dropped instead.
        scr_NumElement->setSliderPosition(scr_NumElement->value());
        scr_NumElement->setSliderDown(false);
    }
    focus_.BeforeChange(this);
    mode_ = mode;
    FinishIt = states.finishIt;
    scr_NumElement->setEnabled(states.countBar);
    cmd_Fill->setEnabled(states.fill);
    cmd_Next->setEnabled(states.next);
    cmd_Finish->setEnabled(states.finish);
    cmd_pause->setEnabled(states.pause);
    for (QPushButton* frm_SortMain::*button : kSortButtonOrder) {
        (this->*button)->setEnabled(states.sortButtons);
    }
    // Where the focused control was disabled, the wait for Next keeps the focus on Next and the
    // run to the end on Pause, so that the next key press acts on the run.
    QWidget* fallback = nullptr;
    if (mode == RunMode::StepMode) {
        fallback = cmd_Next;
    } else if (mode == RunMode::RunToEnd) {
        fallback = cmd_pause;
    }
    focus_.AfterChange(fallback);
}

void frm_SortMain::scr_NumElement_Change(int position) {
    RunHandler(
        [this, position] { SetNumElements(static_cast<std::int16_t>(CountAtPosition(position))); });
}

void frm_SortMain::scr_NumElement_Scroll(int position) {
    lbl_NumElements->SetText(QString::number(CountAtPosition(position)));
}

void frm_SortMain::cmd_Fill_Click() {
    RunHandler([this] { FillArray(ValueArray); });
}

// ---- Run control ----

void frm_SortMain::cmd_Sort_Click(const SortEntry& sort) {
    RunHandler([this, &sort] {
        SetSortMode(true,
                    QString::fromUtf8(sort.title.data(), static_cast<int>(sort.title.size())));
        sort.procedure(ValueArray, *this, random_);
        SetSortMode(false, QString());
    });
}

void frm_SortMain::SetSortMode(bool running, const QString& title) {
    DrawGraph(ValueArray);
    lbl_SortType->SetText(running ? title : QString());
    SetRunMode(running ? RunMode::StepMode : RunMode::Idle);
}

void frm_SortMain::Pause() {
    StepGranted = false;
    while (!StepGranted && !FinishIt) {
        // The step's final state must be on screen before the wait.
        frames_.Flush();
        sleep_(kStepWaitMilliseconds);
        ProcessEvents();
    }
    ProcessEvents();
}

// Next is enabled in step mode only, and the grant leaves the window there.
void frm_SortMain::cmd_Next_Click() {
    StepGranted = true;
    SetRunMode(RunMode::StepMode);
}

void frm_SortMain::cmd_Finish_Click() {
    SetRunMode(RunMode::RunToEnd);
}

void frm_SortMain::cmd_pause_Click() {
    SetRunMode(RunMode::StepMode);
}

void frm_SortMain::cmd_Show_Click() {
    ShowSteps = !ShowSteps;
    cmd_Show->setText(QString(ShowSteps ? "Hide" : "Show") + QStringLiteral(" Steps"));
}

// ---- The display ----

void frm_SortMain::DrawGraph(const Values& DisplayArray) {
    // The events this redraw processes are handled one level deeper than the call.
    struct Level {
        int& level;
        int saved;
        Level(int& l, int value) : level(l), saved(l) { level = value; }
        ~Level() { level = saved; }
    } level(redrawEventDepth_, eventDepth_ + 1);
    graph_->DrawGraph(DisplayArray, TwipsPerPixel(this));
}

void frm_SortMain::ShowStep(const Values& DisplayArray, const GraphMarks& marks) {
    if (ShowSteps) {
        graph_->ShowStep(DisplayArray, NumElements, marks);
    }
    Pause();
}

void frm_SortMain::SetLegend(const LegendText& red, const LegendText& yellow,
                             const LegendText& green, const LegendText& blue) {
    annotations_->SetLegend(red, yellow, green, blue);
}

void frm_SortMain::ShowStepText(const std::string& line1, const std::string& line2,
                                const std::string& line3) {
    annotations_->ShowStepText(line1, line2, line3);
}

void frm_SortMain::Form_Resize() {
    RedrawGraph();
}

void frm_SortMain::RedrawGraph() {
    // A redraw suspended in its event processing starts over with the new size instead of a
    // nested one: a resize flood would otherwise nest redraws until the stack overflows.
    // Only a redraw waiting directly below restarts: one suspended under other work (a sort
    // started during it) is not what is on screen now.
    if (graph_->Drawing() && eventDepth_ == redrawEventDepth_) {
        graph_->RestartDrawing(TwipsPerPixel(this));
        return;
    }
    RunHandler([this] { DrawGraph(ValueArray); });
}

void frm_SortMain::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frm_SortMain::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Minimizing and restoring from minimized change no size, but they resize the window all
    // the same.
    if (event->type() == QEvent::WindowStateChange) {
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        if (isMinimized() || (change->oldState() & Qt::WindowMinimized)) {
            Form_Resize();
        }
    }
}

} // namespace sortsteps
