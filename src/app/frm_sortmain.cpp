#include "app/frm_sortmain.h"

#include "app/window_manager.h"
#include "display/twips.h"
#include "sorting/fill.h"
#include "sorting/random_source.h"
#include "sorting/rounding.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QScreen>
#include <QShortcut>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <thread>

namespace sortsteps {

namespace {

// Counts a piece of work in progress for as long as it runs, also when it unwinds.
class InProgress {
public:
    explicit InProgress(int& count) : count_(count) { ++count_; }
    ~InProgress() { --count_; }
    InProgress(const InProgress&) = delete;
    InProgress& operator=(const InProgress&) = delete;

private:
    int& count_;
};

// The order in which the sort buttons change their enabled state.
constexpr std::array<QPushButton * frm_SortMain::*, 8> kSortButtonOrder{
    &frm_SortMain::cmd_Simple,    &frm_SortMain::cmd_Bubble,    &frm_SortMain::cmd_BubbleStop,
    &frm_SortMain::cmd_Selection, &frm_SortMain::cmd_Insertion, &frm_SortMain::cmd_Shell,
    &frm_SortMain::cmd_Merge,     &frm_SortMain::cmd_Quick};

} // namespace

frm_SortMain::frm_SortMain(const std::array<SortEntry, 8>& sorts, RandomSource& random)
    : sorts_(sorts), random_(random),
      sleep_([](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }),
      sound_(std::cerr) {
    CreateControls();
    ConnectHandlers();
    ConnectAccessKeys();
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

void frm_SortMain::ConnectAccessKeys() {
    connect(new QShortcut(QKeySequence(Qt::Key_C), this), &QShortcut::activated, this,
            [this] { TogglePalette(); });
    connect(new QShortcut(QKeySequence(Qt::Key_M), this), &QShortcut::activated, this,
            [this] { SetSoundOn(!SoundOn()); });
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
    lbl_NumElements->Announce();
    graph_->ShowBars(NumElements);
    ValueArray.assign(static_cast<std::size_t>(NumElements) + 1, 0);
    FillArray(ValueArray);
}

void frm_SortMain::FillArray(Values& array) {
    SetFillMode(true);
    const int h = static_cast<int>(RoundHalfEven(Picture1->HeightTwips()));
    const int count = UpperBound(array);
    FillValues(array, h, random_, [this, count](int i) {
        lbl_SortType->SetText(QStringLiteral("Filling Element ") + QString::number(i));
        // Told to assistive technologies at the start and the end, not element by element.
        if (i == 1 || i == count) {
            lbl_SortType->Announce();
        }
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
    if (running) {
        lbl_SortType->Announce();
    }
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
    if (stepRedraws_ == 0) {
        ApplyWantedPalette();
    }
    {
        // The events this redraw processes are handled one level deeper than the call.
        struct Level {
            int& level;
            int saved;
            Level(int& l, int value) : level(l), saved(l) { level = value; }
            ~Level() { level = saved; }
        } level(redrawEventDepth_, eventDepth_ + 1);
        InProgress redraw(fullRedraws_);
        graph_->DrawGraph(DisplayArray, TwipsPerPixel(this));
    }
    // A palette chosen during the redraw shows once the whole graph is drawn.
    if (stepRedraws_ == 0 && fullRedraws_ == 0) {
        ApplyWantedPalette();
    }
}

void frm_SortMain::ShowStep(const Values& DisplayArray, const GraphMarks& marks) {
    annotations_->AnnounceStepText();
    DescribeNext();
    if (SoundOn()) {
        const int count = std::min<int>(NumElements, UpperBound(DisplayArray));
        if (const std::optional<int> bar = SoundingBar(marks, count)) {
            sound_.Play(DisplayArray[*bar],
                        static_cast<int>(RoundHalfEven(Picture1->HeightTwips())), FinishIt);
        }
    }
    if (ShowSteps) {
        // A palette chosen during the last step's redraw takes effect with this one.
        ApplyWantedPalette();
        InProgress redraw(stepRedraws_);
        graph_->ShowStep(DisplayArray, NumElements, marks);
    }
    Pause();
}

void frm_SortMain::DescribeNext() {
    // Read only by assistive technologies; an idle one would cost every step a new description.
    if (!QAccessible::isActive() && !cmd_Next->accessibleDescription().isEmpty()) {
        return;
    }
    QString description = QStringLiteral("Shows the next step of the running sort.");
    for (const TextLabel* line : {lbl_1, lbl_2, lbl_3}) {
        if (!line->Text().isEmpty()) {
            description += QLatin1Char(' ') + line->Text() + QLatin1Char('.');
        }
    }
    cmd_Next->setAccessibleDescription(description);
}

void frm_SortMain::SetPalette(PaletteId palette) {
    wantedPalette_ = palette;
    if (stepRedraws_ == 0 && fullRedraws_ == 0) {
        ApplyWantedPalette();
    }
}

void frm_SortMain::ApplyWantedPalette() {
    if (shownPalette_ == wantedPalette_) {
        return;
    }
    shownPalette_ = wantedPalette_;
    const GraphPalette& colours = PaletteFor(shownPalette_);
    graph_->SetPalette(colours);
    annotations_->SetPalette(colours);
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
