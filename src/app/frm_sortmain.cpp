#include "app/frm_sortmain.h"

#include "app/key_list_dialog.h"
#include "app/step_saver.h"
#include "app/window_accessibility.h"
#include "app/window_manager.h"
#include "display/bar_layout.h"
#include "display/twips.h"
#include "display/zoom.h"
#include "sorting/fill.h"
#include "sorting/random_source.h"
#include "sorting/rounding.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <iostream>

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

// Sets a flag for as long as it exists, also when the work it covers unwinds.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
};

} // namespace

frm_SortMain::frm_SortMain(const std::array<SortEntry, 8>& sorts, RandomSource& random)
    : sorts_(sorts), random_(random), sleep_([this](int ms) { SleepInEventLoop(ms); }), clock_([] {
          return std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::steady_clock::now().time_since_epoch())
              .count();
      }),
      sound_(std::cerr) {
    // Wakes the wait between steps when nothing else does.
    waitTimer_.setSingleShot(true);
    InstallWindowAccessibility();
    CreateControls();
    ConnectHandlers();
    SetKeyTips();
    // Keys act window-wide, before the control that has the focus sees them.
    qApp->installEventFilter(this);
}

frm_SortMain::~frm_SortMain() {
    qApp->removeEventFilter(this);
}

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

void frm_SortMain::CopyPicture() {
    QGuiApplication::clipboard()->setImage(grab().toImage());
}

void frm_SortMain::SetSaveDialogs(std::function<QString()> choosePath,
                                  std::function<void(const QString&)> reportError) {
    choosePath_ = std::move(choosePath);
    reportSaveError_ = std::move(reportError);
}

void frm_SortMain::SaveShownSteps() {
    if (saving_) {
        return;
    }
    const FlagScope saving(saving_);
    const SaveDialogs dialogs{choosePath_, reportSaveError_};
    // The steps of the run that waits; else those of the run that has ended, kept alive here
    // even if a fill or a sort drops them meanwhile.
    const bool running = !runTitle_.isEmpty() && !history_.Empty();
    const std::shared_ptr<const StepHistory> ended = running ? nullptr : endedRun_;
    const StepHistory* history = running ? &history_ : ended.get();
    if (history == nullptr || history->Empty()) {
        TellNothingToSave(*this, dialogs);
        return;
    }
    // A waiting sort stays below this handler, so its history stays as it is while it is saved.
    SaveRunSteps(
        *this, running ? runTitle_ : endedTitle_, history->Size(), !running,
        [history](StepProtocol& display, std::size_t k) {
            const ShownStep step = history->At(k);
            const GraphMarks& m = step.marks;
            display.SetLegend(step.legend[0], step.legend[1], step.legend[2], step.legend[3]);
            display.ShowStepText(step.lines[0], step.lines[1], step.lines[2]);
            display.UpdateGraph(step.values, m.ISplit1, m.ISplit2, m.IRed, m.IYellow, m.IGreen,
                                m.iHide, m.IStart, m.IStep, m.ILeft, m.IMiddle, m.IRight);
        },
        dialogs);
}

void frm_SortMain::SetSleepFunction(std::function<void(int)> sleep) {
    sleep_ = std::move(sleep);
}

void frm_SortMain::SetClock(std::function<std::int64_t()> milliseconds) {
    clock_ = std::move(milliseconds);
}

// ---- Start-up and shut-down ----

void frm_SortMain::Load(const StartOptions& options) {
    RunHandler([this, &options] {
        // A bare X server has no window manager to act on the maximize request, so there the
        // window takes the screen's available area itself. Elsewhere its normal geometry stays
        // its designed client area, which restoring from maximized returns to.
        maximizes_ = WindowSystemMaximizes();
        if (const QScreen* s = screen(); s && !maximizes_) {
            setGeometry(s->availableGeometry());
        }
        askedSize_ = size();
        showMaximized();
        graph_->CreateBars();
        if (options.array.seed) {
            random_ = RandomSource(*options.array.seed);
        }
        if (options.array.values) {
            ShowValues(*options.array.values);
        } else {
            const int count = options.array.count.value_or(kStartupElements);
            const int position = count / kCountStep;
            SetNumElements(static_cast<std::int16_t>(count));
            if (scr_NumElement->value() == position) {
                // The scroll bar already stands there, so no change notification comes; the
                // count is applied a second time all the same.
                SetNumElements(static_cast<std::int16_t>(count));
            } else {
                // The change notification of this move runs at once and applies the same count
                // again.
                scr_NumElement->setValue(position);
            }
        }
        ThrowIfClosing();
        ShowSteps = true;
        // The same control has the focus after every start, whenever the window system
        // activated the window during the fills.
        SortButtons[0]->setFocus(Qt::OtherFocusReason);
        announcer_->WindowReady();
    });
    if (options.sort != nullptr && !closing_) {
        RunHandler([this] { AwaitShownSize(); });
    }
    if (options.sort != nullptr && !closing_) {
        for (std::size_t s = 0; s < sorts_.size(); ++s) {
            if (sorts_[s].name == options.sort->name) {
                SortButtons[s]->click();
            }
        }
    }
}

void frm_SortMain::AwaitShownSize() {
    const QDeadlineTimer deadline(kShownSizeMilliseconds);
    const auto reached = [this] {
        return ReachedShownSize(windowHandle() != nullptr && windowHandle()->isExposed(),
                                maximizes_, askedSize_.width(), askedSize_.height(), width(),
                                height());
    };
    while (!reached() && !deadline.hasExpired()) {
        SleepInEventLoop(static_cast<int>(std::min<qint64>(deadline.remainingTime(), 50)));
        ProcessEvents();
    }
}

void frm_SortMain::ShowValues(const Values& values) {
    const int count = UpperBound(values);
    NumElements = static_cast<std::int16_t>(count);
    lbl_NumElements->SetText(QString::number(count));
    graph_->ShowBars(NumElements);
    ValueArray = values;
    ValueArray[0] = 0;
    // Values of the user's own may be small numbers; a fill or a count change ends this.
    graph_->SetHeightScale(BarHeightScale(ValueArray, kGraphHeight));
    {
        // Standing the scroll bar near the count applies no count of its own.
        const QSignalBlocker quiet(scr_NumElement);
        scr_NumElement->setValue(static_cast<int>(
            std::clamp<long long>(RoundHalfEven(count / double(kCountStep)),
                                  scr_NumElement->minimum(), scr_NumElement->maximum())));
    }
    DrawGraph(ValueArray);
    SetFillMode(false);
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

void frm_SortMain::SleepInEventLoop(int milliseconds) {
    // Events are handled the moment they arrive; the sleep ends after the first pass that
    // handled any, or when the timer runs out.
    waitTimer_.start(milliseconds);
    ++eventDepth_;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    --eventDepth_;
    waitTimer_.stop();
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
    announcer_->CountApplied(n);
    graph_->ShowBars(NumElements);
    ValueArray.assign(static_cast<std::size_t>(NumElements) + 1, 0);
    FillArray(ValueArray);
}

void frm_SortMain::FillArray(Values& array) {
    SetFillMode(true);
    graph_->SetHeightScale(1);
    endedRun_.reset();
    const int h = static_cast<int>(RoundHalfEven(Picture1->HeightTwips()));
    const int count = UpperBound(array);
    FillValues(array, h, random_, [this, count](int i) {
        lbl_SortType->SetText(QStringLiteral("Filling Element ") + QString::number(i));
        announcer_->FillProgress(i, count);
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

void frm_SortMain::SetRunMode(RunMode mode, FocusMemory::Change change) {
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
    std::vector<std::pair<QWidget*, bool>> enabled{{scr_NumElement, states.countBar},
                                                   {cmd_Fill, states.fill},
                                                   {cmd_Next, states.next},
                                                   {cmd_Finish, states.finish},
                                                   {cmd_pause, states.pause}};
    for (QPushButton* frm_SortMain::*button : kSortButtonOrder) {
        enabled.emplace_back(this->*button, states.sortButtons);
    }
    // The wait for Next keeps the focus on Next and the run to the end on Pause, so that the
    // next key press acts on the run. The controls of the new state are enabled first, the focus
    // goes where it belongs, and only then are the others disabled: so it never passes through
    // them (a screen reader would speak each one).
    QWidget* runControl = nullptr;
    if (mode == RunMode::StepMode) {
        runControl = cmd_Next;
    } else if (mode == RunMode::RunToEnd) {
        runControl = cmd_pause;
    }
    bool losing = false;
    for (const auto& [control, on] : enabled) {
        if (on) {
            control->setEnabled(true);
        } else if (control == focusWidget()) {
            losing = true;
        }
    }
    if (QWidget* to = focus_.Destination(change, runControl, losing)) {
        to->setFocus(Qt::OtherFocusReason);
    }
    for (const auto& [control, on] : enabled) {
        if (!on) {
            control->setEnabled(false);
        }
    }
    focus_.AfterChange(runControl);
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
    const QString endedTitle = runTitle_;
    // A run's history starts empty; when the run ends, Ctrl+S can still save it, until the
    // next sort or fill.
    endedRun_.reset();
    if (!running) {
        lastRunHistory_ = {history_.Size(), history_.Bytes()};
        endedTitle_ = runTitle_;
        endedRun_ = std::make_shared<const StepHistory>(std::move(history_));
    }
    history_.Clear();
    historyTarget_ = historyShown_ = 0;
    historyStale_ = false;
    autoPlay_ = false;
    pendingGrants_ = 0;
    runTitle_ = running ? title : QString();
    DrawGraph(ValueArray);
    lbl_SortType->SetText(running ? title : QString());
    // Told before the focus moves back: the screen reader speaks the end first and the control
    // that has the focus again after it.
    if (running) {
        announcer_->SortStarted(title);
    } else {
        announcer_->RunEnded(endedTitle, lastRunHistory_.steps);
    }
    SetRunMode(running ? RunMode::StepMode : RunMode::Idle,
               running ? FocusMemory::Change::RunStart : FocusMemory::Change::RunEnd);
}

void frm_SortMain::Pause() {
    // A press of Next that came while the last step was still being drawn, or a second one in
    // the same event pass, grants this step at once.
    StepGranted = pendingGrants_ > 0 && !FinishIt;
    if (StepGranted) {
        --pendingGrants_;
        frames_.Flush();
    }
    // Stepping back through the history is possible only inside this wait.
    const FlagScope waiting(waiting_);
    while (!StepGranted && !FinishIt) {
        // The step's final state must be on screen before the wait.
        frames_.Flush();
        const int ms = WaitMilliseconds();
        if (ms > 0) {
            sleep_(ms);
        }
        ProcessEvents();
        AutoPlayTick();
    }
    waiting_ = false;
    ProcessEvents();
}

// Next is enabled in step mode only, and the grant leaves the window there.
void frm_SortMain::cmd_Next_Click() {
    StopAutoPlay();
    StepForward();
}

void frm_SortMain::StepForward() {
    // From an earlier step, Next moves on through the history; only on the live step does it
    // grant a new one.
    if (waiting_ && historyTarget_ + 1 < history_.Size()) {
        RunHandler([this] { BrowseTo(historyTarget_ + 1); });
        return;
    }
    // Outside a wait, or once this wait is granted, the press counts for the next one.
    if (waiting_ && !StepGranted) {
        StepGranted = true;
    } else {
        ++pendingGrants_;
    }
    SetRunMode(RunMode::StepMode);
}

void frm_SortMain::StepBack() {
    StopAutoPlay();
    if (waiting_ && historyTarget_ > 0) {
        RunHandler([this] { BrowseTo(historyTarget_ - 1); });
    }
}

void frm_SortMain::BrowseTo(std::size_t step) {
    historyTarget_ = step;
    UpdateTitle();
    // A key handled while a step of the history is being drawn only moves the target; the
    // drawing under way goes on to it when it is done.
    if (drawingHistory_) {
        return;
    }
    ShowTargetStep();
}

void frm_SortMain::ShowTargetStep() {
    const FlagScope drawing(drawingHistory_);
    while ((historyStale_ || historyShown_ != historyTarget_) && historyTarget_ < history_.Size()) {
        const bool moved = historyShown_ != historyTarget_;
        const bool relayOut = historyStale_;
        historyStale_ = false;
        historyShown_ = historyTarget_;
        ShowRecordedStep(history_.At(historyShown_), moved, relayOut);
    }
}

void frm_SortMain::ShowRecordedStep(const ShownStep& step, bool tell, bool relayOut) {
    // The same drawing as a live step, so that the screen shows it exactly as it was, told to
    // assistive technologies as a live step is.
    if (tell) {
        annotations_->SetLegend(step.legend[0], step.legend[1], step.legend[2], step.legend[3]);
        annotations_->ShowStepText(step.lines[0], step.lines[1], step.lines[2]);
        // Finish walks back to the live step without telling it: the run's end is told.
        if (!FinishIt) {
            announcer_->StepRevisited(step, NumElements, historyShown_, history_.Size());
        }
    }
    if (ShowSteps) {
        ApplyWantedPalette();
        InProgress redraw(stepRedraws_);
        if (relayOut) {
            graph_->LayOut(step.values, LayoutTwipsPerPixel());
        }
        graph_->ShowStep(step.values, NumElements, step.marks);
    }
}

bool frm_SortMain::StepOnScreen() const {
    return mode_ == RunMode::StepMode && ShowSteps && !history_.Empty() && !graph_->Drawing();
}

void frm_SortMain::RedrawShownStep() {
    historyStale_ = true;
    // Drawn now in a wait; a step being drawn, live or from the history, is laid out anew once
    // it is done.
    if (waiting_ && !drawingHistory_) {
        RunHandler([this] { ShowTargetStep(); });
    }
}

void frm_SortMain::UpdateTitle() {
    if (runTitle_.isEmpty()) {
        return;
    }
    lbl_SortType->SetText(
        RunTitle(runTitle_, historyTarget_, history_.Size(), autoPlay_, AutoPlaySpeed()));
}

// ---- Auto-play ----

void frm_SortMain::ToggleAutoPlay() {
    autoPlay_ = !autoPlay_;
    lastGrant_ = clock_();
    UpdateTitle();
}

void frm_SortMain::StopAutoPlay() {
    if (autoPlay_) {
        autoPlay_ = false;
        UpdateTitle();
    }
}

void frm_SortMain::ChangeSpeed(int by) {
    speed_ = static_cast<std::size_t>(
        std::clamp<int>(static_cast<int>(speed_) + by, 0, kAutoPlaySpeeds.size() - 1));
    UpdateTitle();
}

int frm_SortMain::WaitMilliseconds() const {
    constexpr int kWait = kStepWaitMilliseconds;
    if (!autoPlay_) {
        return kWait;
    }
    // Faster speeds shorten the wait, so that the grant comes on time.
    const std::int64_t left = lastGrant_ + AutoPlayInterval(speed_) - clock_();
    return static_cast<int>(std::clamp<std::int64_t>(left, 0, kWait));
}

void frm_SortMain::AutoPlayTick() {
    if (!autoPlay_ || !waiting_ || StepGranted || FinishIt) {
        return;
    }
    const std::int64_t now = clock_();
    if (now >= lastGrant_ + AutoPlayInterval(speed_)) {
        lastGrant_ = NextGrantTime(lastGrant_, AutoPlayInterval(speed_), now);
        StepForward();
    }
}

void frm_SortMain::cmd_Finish_Click() {
    pendingGrants_ = 0;
    StopAutoPlay();
    SetRunMode(RunMode::RunToEnd);
    // From an earlier step, the run goes on from the live one.
    if (!history_.Empty() && historyTarget_ + 1 != history_.Size()) {
        RunHandler([this] { BrowseTo(history_.Size() - 1); });
    }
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
        graph_->DrawGraph(DisplayArray, LayoutTwipsPerPixel());
    }
    // A palette chosen during the redraw shows once the whole graph is drawn.
    if (stepRedraws_ == 0 && fullRedraws_ == 0) {
        ApplyWantedPalette();
    }
}

void frm_SortMain::ShowStep(const Values& DisplayArray, const GraphMarks& marks) {
    announcer_->StepShown(DisplayArray, marks, legend_, lines_, NumElements, FinishIt);
    if (SoundOn()) {
        const int count = std::min<int>(NumElements, UpperBound(DisplayArray));
        if (const std::optional<int> bar = SoundingBar(marks, count)) {
            sound_.Play(DisplayArray[*bar],
                        static_cast<int>(RoundHalfEven(Picture1->HeightTwips())), FinishIt);
        }
    }
    history_.Record(DisplayArray, marks, legend_, lines_);
    historyTarget_ = historyShown_ = history_.Size() - 1;
    UpdateTitle();
    if (ShowSteps) {
        // A palette chosen during the last step's redraw takes effect with this one.
        ApplyWantedPalette();
        {
            InProgress redraw(stepRedraws_);
            graph_->ShowStep(DisplayArray, NumElements, marks);
        }
        // A zoom during the drawing: the step shows again at the new layout.
        if (historyStale_) {
            ShowTargetStep();
        }
    }
    Pause();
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
    legend_ = {red, yellow, green, blue};
    annotations_->SetLegend(red, yellow, green, blue);
}

void frm_SortMain::ShowStepText(const std::string& line1, const std::string& line2,
                                const std::string& line3) {
    // Assigned line by line, so that the strings keep their memory from step to step.
    lines_[0] = line1;
    lines_[1] = line2;
    lines_[2] = line3;
    annotations_->ShowStepText(line1, line2, line3);
}

void frm_SortMain::Form_Resize() {
    // An earlier step of the history is ours to keep on screen; the live step is redrawn as the
    // array stands.
    if (StepOnScreen() && historyTarget_ + 1 < history_.Size()) {
        RedrawShownStep();
        return;
    }
    RedrawGraph();
}

void frm_SortMain::RedrawGraph() {
    // A redraw suspended in its event processing starts over with the new size instead of a
    // nested one: a resize flood would otherwise nest redraws until the stack overflows.
    // Only a redraw waiting directly below restarts: one suspended under other work (a sort
    // started during it) is not what is on screen now.
    if (graph_->Drawing() && eventDepth_ == redrawEventDepth_) {
        graph_->RestartDrawing(LayoutTwipsPerPixel());
        return;
    }
    RunHandler([this] { DrawGraph(ValueArray); });
}

void frm_SortMain::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (zoomFits_) {
        const int percent = FitZoom(width(), height(), TwipsPerPixel(this));
        if (percent != zoomPercent_) {
            zoomPercent_ = percent;
            ApplyLayout();
        }
    }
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

// ---- Zoom ----

void frm_SortMain::SetZoom(const ZoomChoice& zoom) {
    zoomFits_ = zoom.fit;
    ApplyZoom(zoom.fit ? FitZoom(width(), height(), TwipsPerPixel(this)) : zoom.percent);
}

void frm_SortMain::ApplyZoom(int percent) {
    if (percent == zoomPercent_) {
        return;
    }
    zoomPercent_ = percent;
    ApplyLayout();
    // A zoom keeps the step on screen; in a fill, a run to the end or at idle it redraws the
    // graph as a resize does.
    if (StepOnScreen()) {
        RedrawShownStep();
    } else {
        Form_Resize();
    }
}

// ---- Keys ----

void frm_SortMain::SetKeyTips() {
    for (const KeyRow& row : KeyTable()) {
        if (row.button == nullptr) {
            continue;
        }
        QString tip =
            QStringLiteral("Key") + (row.keys.size() > 1 ? "s" : "") + ": " + KeyNames(row);
        if (row.description != nullptr) {
            tip = QString::fromUtf8(row.description) + "\n" + tip;
        }
        (this->*row.button)->setToolTip(tip);
    }
}

bool frm_SortMain::CanAct(const KeyRow& row) const {
    if (closing_) {
        return false;
    }
    if (row.button != nullptr) {
        const QPushButton* button = this->*row.button;
        // P also pauses auto-play, while its button stays disabled in step mode.
        return (button->isEnabled() && button->isVisible()) ||
               (row.action == WindowAction::Pause && autoPlay_);
    }
    switch (row.action) {
    case WindowAction::Back:
        return waiting_ && cmd_Next->isEnabled() && historyTarget_ > 0;
    case WindowAction::AutoPlay:
        return cmd_Next->isEnabled() && !runTitle_.isEmpty();
    case WindowAction::SaveSteps:
        return !saving_;
    default:
        return true;
    }
}

void frm_SortMain::Act(const KeyRow& row) {
    if (!CanAct(row)) {
        return;
    }
    if (row.button != nullptr) {
        QPushButton* button = this->*row.button;
        if (button->isEnabled()) {
            button->click();
        } else {
            StopAutoPlay();
        }
        return;
    }
    switch (row.action) {
    case WindowAction::Back:
        StepBack();
        break;
    case WindowAction::AutoPlay:
        ToggleAutoPlay();
        break;
    case WindowAction::Faster:
        ChangeSpeed(+1);
        break;
    case WindowAction::Slower:
        ChangeSpeed(-1);
        break;
    case WindowAction::ZoomIn:
        SetZoom({ZoomIn(zoomPercent_), false});
        break;
    case WindowAction::ZoomOut:
        SetZoom({ZoomOut(zoomPercent_), false});
        break;
    case WindowAction::ZoomFit:
        SetZoom({zoomPercent_, true});
        break;
    case WindowAction::ZoomActual:
        SetZoom({Zoom::kActual, false});
        break;
    case WindowAction::KeyList:
        ShowKeyList();
        break;
    case WindowAction::Palette:
        TogglePalette();
        break;
    case WindowAction::Sound:
        SetSoundOn(!SoundOn());
        break;
    case WindowAction::CopyPicture:
        CopyPicture();
        break;
    case WindowAction::SaveSteps:
        SaveShownSteps();
        break;
    default:
        break;
    }
}

bool frm_SortMain::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        const QWidget* target = static_cast<QWidget*>(watched)->window();
        if (target == this || (keyList_ != nullptr && target == keyList_)) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Keypad keys are a screen reader's own (review, object navigation): they neither
            // act nor move the focus here, whatever control has it.
            if (key->modifiers() & Qt::KeypadModifier) {
                return true;
            }
            const KeyRow* row = FindKey(key->keyCombination());
            // A key whose action cannot act now goes on to the control that has the focus, so
            // that the idle scroll bar keeps its arrow, page, Home and End keys.
            if (row != nullptr && CanAct(*row)) {
                Act(*row);
                return true;
            }
            // A presenter remote's keys never walk the focus from button to button (Qt's arrow
            // navigation), and reach the scroll bar only where the user put the focus on it.
            if (IsRemoteKey(key->keyCombination()) &&
                !(watched == scr_NumElement && barFocusedByUser_)) {
                return true;
            }
        }
    } else if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) &&
               watched == scr_NumElement) {
        // Only the user's own moves count: Tab and clicks. A disabled bar hands the focus on
        // by a Tab of Qt's own, and the focus memory and the window system move it back.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const bool byUser = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                            reason == Qt::MouseFocusReason;
        if (byUser && scr_NumElement->isEnabled()) {
            barFocusedByUser_ = event->type() == QEvent::FocusIn;
        }
    } else if (event->type() == QEvent::MouseButtonPress && watched == scr_NumElement &&
               scr_NumElement->isEnabled()) {
        // A click gives the bar the focus, also in a window that is not active (a Wayland
        // compositor need not activate it), where no focus event tells of it.
        barFocusedByUser_ = true;
    }
    return QWidget::eventFilter(watched, event);
}

QDialog* frm_SortMain::KeyList() const {
    return keyList_;
}

void frm_SortMain::ShowKeyList() {
    if (keyList_ == nullptr) {
        keyList_ = new KeyListDialog(this);
        keyList_->SetTextFont(lbl_1->font());
    }
    keyList_->Toggle();
}

} // namespace sortsteps
