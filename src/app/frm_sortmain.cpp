#include "app/frm_sortmain.h"

#include "display/bar_layout.h"
#include "display/twips.h"
#include "display/zoom.h"
#include "lesson/lesson_run.h"
#include "sorting/fill.h"
#include "sorting/rounding.h"
#include "sorting/shapes.h"

#include <QCloseEvent>
#include <QScopedValueRollback>
#include <QSignalBlocker>

#include <iostream>

namespace sortsteps {

frm_SortMain::frm_SortMain(WindowServices services)
    : sorts_(services.sorts), random_(*services.random),
      sleep_(services.sleep ? std::move(services.sleep) : [this](int ms) { pump_.Sleep(ms); }),
      autoPlay_(std::move(services.clock), [this] { UpdateTitle(); }),
      browser_([this](const RecordedStep& step, std::size_t k, bool tell, bool relayOut) {
          PaintRecordedStep(step, k, tell, relayOut);
      }),
      sound_(std::cerr, std::move(services.soundClock)),
      palette_([this](const GraphPalette& colours) {
          graph_->SetPalette(colours);
          annotations_->SetPalette(colours);
          lesson_->SetPalette(colours);
      }) {
    CreateControls();
    for (std::size_t s = 0; s < kButtonSorts; ++s) {
        const SortEntry& sort = sorts_[s];
        connect(ui_.SortButtons[s], &QPushButton::clicked, this,
                [this, &sort] { cmd_Sort_Click(sort); });
    }
    connect(ui_.cmd_Fill, &QPushButton::clicked, this, [this] { cmd_Fill_Click(); });
    connect(ui_.cmd_Next, &QPushButton::clicked, this, [this] { cmd_Next_Click(); });
    connect(ui_.cmd_Finish, &QPushButton::clicked, this, [this] { cmd_Finish_Click(); });
    connect(ui_.cmd_pause, &QPushButton::clicked, this, [this] { cmd_pause_Click(); });
    connect(ui_.cmd_Show, &QPushButton::clicked, this, [this] { cmd_Show_Click(); });
    connect(ui_.scr_NumElement, &QScrollBar::valueChanged, this,
            &frm_SortMain::scr_NumElement_Change);
    connect(ui_.scr_NumElement, &QScrollBar::sliderMoved, this,
            &frm_SortMain::scr_NumElement_Scroll);
    const auto always = [] { return true; };
    const auto zoom = [this, always](ZoomChoice (*to)(const WindowLayout&)) {
        return KeyDispatch::Action{always, [this, to] { SetZoom(to(layout_)); }};
    };
    using A = WindowAction;
    keys_ = std::make_unique<KeyDispatch>(KeyDispatch::Window{
        this,
        ui_.scr_NumElement,
        ui_.lbl_1,
        [this] { return !pump_.Closing(); },
        {// P also pauses auto-play, while its button stays disabled in step mode.
         {A::Pause,
          {[this] { return autoPlay_.On(); },
           [this] {
               autoPlay_.Stop();
               TellPaused();
           }}},
         {A::Back,
          {[this] { return waiting_ && ui_.cmd_Next->isEnabled() && browser_.Target() > 0; },
           [this] { StepBack(); }}},
         {A::AutoPlay,
          {[this] { return ui_.cmd_Next->isEnabled() && browser_.Running(); },
           [this] { autoPlay_.Toggle(); }}},
         {A::Faster, {always, [this] { autoPlay_.ChangeSpeed(+1); }}},
         {A::Slower, {always, [this] { autoPlay_.ChangeSpeed(-1); }}},
         {A::ZoomIn, zoom([](const WindowLayout& l) { return ZoomChoice{ZoomIn(l.Percent())}; })},
         {A::ZoomOut, zoom([](const WindowLayout& l) { return ZoomChoice{ZoomOut(l.Percent())}; })},
         {A::ZoomFit, zoom([](const WindowLayout& l) {
              return ZoomChoice{l.Percent(), true};
          })},
         {A::ZoomActual, zoom([](const WindowLayout&) { return ZoomChoice{Zoom::kActual}; })},
         {A::Palette,
          {always,
           [this] {
               TogglePalette();
               announcer_->Tell(QString::fromStdString(SwitchSpeech(
                   "Colour-blind palette", palette_.Wanted() == PaletteId::ColourBlind)));
           }}},
         {A::Sound,
          {always,
           [this] {
               SetSoundOn(!sound_.On());
               announcer_->Tell(QString::fromStdString(SwitchSpeech("Sound", sound_.On())));
           }}},
         {A::Lesson,
          {always,
           [this] {
               lesson_->Toggle();
               announcer_->Tell(
                   QString::fromStdString(SwitchSpeech("Lesson panel", lesson_->Shown())));
           }}},
         {A::ReadLesson, {[this] { return lesson_->Shown(); }, [this] { lesson_->Read(); }}},
         {A::Presenter, {always, [this] { lesson_->TogglePresenter(); }}},
         {A::Predict,
          {[this] { return mode_ == RunMode::Idle || (waiting_ && ui_.cmd_Next->isEnabled()); },
           [this] { predict_->Toggle(); }}},
         // While a question waits, Left and Right choose bars instead of stepping.
         {A::ChooseLeft,
          {[this] { return predict_->QuestionWaits(); }, [this] { predict_->MoveCursor(-1); }}},
         {A::ChooseRight,
          {[this] { return predict_->QuestionWaits(); }, [this] { predict_->MoveCursor(+1); }}},
         {A::ChooseBar,
          {[this] { return predict_->QuestionWaits(); }, [this] { predict_->ToggleAtCursor(); }}}},
        // A sort without a button starts while the buttons could start theirs.
        [this] { return ui_.SortButtons[0]->isEnabled(); },
        [this](std::string_view name) { StartSort(SortIndex(name)); }});
    keys_->SetKeyTips();
}

frm_SortMain::~frm_SortMain() = default;

// ---- Start-up and shut-down ----

void frm_SortMain::Load(const StartOptions& options) {
    pump_.Run([this, &options] {
        start_.Show(*this);
        graph_->CreateBars();
        fill_.shape = options.array.shape.value_or(Shape::Random);
        lesson_->FillChoiceChanged();
        if (options.array.seed) {
            random_ = RandomSource(*options.array.seed);
        }
        if (options.array.values) {
            ShowValues(*options.array.values);
        } else {
            const int count = options.array.count.value_or(kStartupElements);
            const int position = PositionOfCount(count);
            SetNumElements(static_cast<std::int16_t>(count));
            if (ui_.scr_NumElement->value() == position) {
                // The scroll bar already stands there, so no change notification comes; the
                // count is applied a second time all the same.
                SetNumElements(static_cast<std::int16_t>(count));
            } else {
                // The change notification of this move runs at once and applies the same count
                // again.
                ui_.scr_NumElement->setValue(position);
            }
        }
        pump_.ThrowIfClosing();
        state_.ShowSteps = true;
        // The same control has the focus after every start, whenever the window system
        // activated the window during the fills.
        ui_.SortButtons[0]->setFocus(Qt::OtherFocusReason);
        announcer_->WindowReady();
    });
    if (options.sort == nullptr || pump_.Closing()) {
        return;
    }
    pump_.Run([this] { start_.AwaitShownSize(*this, pump_); });
    for (std::size_t s = 0; s < sorts_.size() && !pump_.Closing(); ++s) {
        if (sorts_[s].name == options.sort->name) {
            StartSort(s);
        }
    }
}

void frm_SortMain::ShowValues(const Values& values) {
    const int count = UpperBound(values);
    state_.NumElements = static_cast<std::int16_t>(count);
    ui_.lbl_NumElements->SetText(QString::number(count));
    graph_->ShowBars(state_.NumElements);
    state_.ValueArray = values;
    state_.ValueArray[0] = 0;
    lesson_->ArrayReplaced();
    // Values of the user's own may be small numbers; a fill or a count change ends this.
    graph_->SetHeightScale(BarHeightScale(state_.ValueArray, kGraphHeight));
    {
        // Standing the scroll bar near the count applies no count of its own.
        const QSignalBlocker quiet(ui_.scr_NumElement);
        ui_.scr_NumElement->setValue(PositionOfCount(count));
    }
    DrawGraph(state_.ValueArray);
    SetFillMode(false);
}

void frm_SortMain::closeEvent(QCloseEvent* event) {
    // Whatever runs learns of this at its next event-processing point and unwinds.
    pump_.Close();
    event->accept();
    emit Closed();
}

// ---- Element count and fill ----

void frm_SortMain::SetNumElements(std::int16_t n) {
    state_.NumElements = n;
    ui_.lbl_NumElements->SetText(QString::number(n));
    announcer_->CountApplied(n);
    graph_->ShowBars(state_.NumElements);
    state_.ValueArray.assign(static_cast<std::size_t>(state_.NumElements) + 1, 0);
    FillArray(state_.ValueArray);
}

void frm_SortMain::FillArray(Values& array) {
    SetFillMode(true);
    graph_->SetHeightScale(1);
    browser_.DropEnded();
    lesson_->ArrayReplaced();
    const int h = static_cast<int>(RoundHalfEven(ui_.Picture1->HeightTwips()));
    const int count = UpperBound(array);
    FillShape(array, fill_.shape, h, random_, [this, count](int i) {
        ui_.lbl_SortType->SetText(QStringLiteral("Filling Element ") + QString::number(i));
        announcer_->FillProgress(i, count);
        pump_.Process();
    });
    ui_.lbl_SortType->SetText(QStringLiteral("Drawing Array"));
    pump_.Process();
    DrawGraph(array);
    ui_.lbl_SortType->SetText(QString());
    pump_.Process();
    SetFillMode(false);
}

void frm_SortMain::SetFillMode(bool busy) {
    SetRunMode(busy ? RunMode::Filling : RunMode::Idle);
    pump_.Process();
}

void frm_SortMain::SetRunMode(RunMode mode, FocusMemory::Change change) {
    const ModeStates& states = StatesOf(mode);
    if (!states.countBar && ui_.scr_NumElement->isSliderDown()) {
        // Disabling the bar would release a held thumb and apply its count in the middle of
        // this change, under a run that is starting; the drag is dropped instead.
        ui_.scr_NumElement->setSliderPosition(ui_.scr_NumElement->value());
        ui_.scr_NumElement->setSliderDown(false);
    }
    mode_ = mode;
    state_.FinishIt = states.finishIt;
    // The wait for Next keeps the focus on Next and the run to the end on Pause, so that the
    // next key press acts on the run.
    QWidget* runControl = mode == RunMode::StepMode   ? ui_.cmd_Next
                          : mode == RunMode::RunToEnd ? ui_.cmd_pause
                                                      : nullptr;
    // A fill disables every control the focus could go to: Qt would hand the focus on from
    // one disabled control to the next, and a screen reader would say each of them (and drop
    // the count's announcement as a flood). While one listens the focus stays where it was and
    // is there again when the fill ends.
    const QScopedValueRollback keep(focusStays_,
                                    mode == RunMode::Filling && announcer_->Listening());
    focus_.Apply(this, EnabledStates(ui_, states), change, runControl);
}

bool frm_SortMain::focusNextPrevChild(bool next) {
    return focusStays_ || QWidget::focusNextPrevChild(next);
}

void frm_SortMain::scr_NumElement_Change(int position) {
    pump_.Run(
        [this, position] { SetNumElements(static_cast<std::int16_t>(CountAtPosition(position))); });
}

void frm_SortMain::scr_NumElement_Scroll(int position) {
    ui_.lbl_NumElements->SetText(QString::number(CountAtPosition(position)));
}

void frm_SortMain::cmd_Fill_Click() {
    pump_.Run([this] {
        fill_.values ? ShowValues(*fill_.values) : FillArray(state_.ValueArray);
        announcer_->Tell(QString::fromStdString(FillSpeech(state_.NumElements)));
    });
}

// ---- Run control ----

void frm_SortMain::StartSort(std::size_t s) {
    if (s < kButtonSorts) {
        ui_.SortButtons[s]->click();
    } else if (s < sorts_.size() && ui_.SortButtons[0]->isEnabled()) {
        cmd_Sort_Click(sorts_[s]);
    }
}

void frm_SortMain::cmd_Sort_Click(const SortEntry& sort) {
    pump_.Run([this, &sort] {
        SetSortMode(&sort);
        sort.procedure(state_.ValueArray, *this, random_);
        SetSortMode(nullptr);
    });
}

void frm_SortMain::SetSortMode(const SortEntry* sort) {
    const bool running = sort != nullptr;
    const QString endedTitle = browser_.Title();
    // A run's history starts empty and is dropped when the run ends.
    if (running) {
        browser_.Start(*sort, state_.ValueArray, random_);
        predict_->RunStarted(*sort, state_.ValueArray, random_, state_.NumElements);
    } else {
        predict_->RunEnded();
        browser_.End();
    }
    const QString& title = browser_.Title();
    autoPlay_.Stop();
    pendingGrants_ = 0;
    DrawGraph(state_.ValueArray);
    ui_.lbl_SortType->SetText(running ? title : QString());
    // Told before the focus moves back: the screen reader speaks the end first and the control
    // that has the focus again after it.
    if (running) {
        announcer_->SortStarted(title,
                                announcer_->Listening() ? browser_.FirstStep() : std::nullopt,
                                state_.NumElements);
    } else {
        announcer_->RunEnded(endedTitle, browser_.LastRun().steps);
    }
    SetRunMode(running ? RunMode::StepMode : RunMode::Idle,
               running ? FocusMemory::Change::RunStart : FocusMemory::Change::RunEnd);
}

void frm_SortMain::Pause() {
    // A press of Next that came while the last step was still being drawn, or a second one in
    // the same event pass, grants this step at once.
    state_.StepGranted = pendingGrants_ > 0 && !state_.FinishIt;
    if (state_.StepGranted) {
        --pendingGrants_;
        frames_.Flush();
    }
    // Stepping back through the history is possible only inside this wait.
    const QScopedValueRollback waiting(waiting_, true);
    while (!state_.StepGranted && !state_.FinishIt) {
        // The step's final state must be on screen before the wait.
        frames_.Flush();
        const int ms = autoPlay_.WaitMilliseconds(kStepWaitMilliseconds);
        if (ms > 0) {
            sleep_(ms);
        }
        pump_.Process();
        // Auto-play presses Next by itself once its interval has passed.
        if (!state_.StepGranted && !state_.FinishIt && autoPlay_.TakeDueGrant()) {
            StepForward();
        }
    }
    waiting_ = false;
    pump_.Process();
}

// Next is enabled in step mode only, and the grant leaves the window there.
void frm_SortMain::cmd_Next_Click() {
    autoPlay_.Stop();
    StepForward();
}

void frm_SortMain::StepForward() {
    // From an earlier step, Next moves on through the history; only on the live step does it
    // grant a new one.
    if (waiting_ &&
        NextMoveFrom(browser_.Target(), browser_.History().Size() - 1, true) == NextMove::Earlier) {
        pump_.Run([this] { BrowseTo(browser_.Target() + 1); });
        return;
    }
    // Outside a wait, or once this wait is granted, the press counts for the next one.
    if (waiting_ && !state_.StepGranted) {
        predict_->Granted();
        state_.StepGranted = true;
    } else {
        ++pendingGrants_;
    }
    SetRunMode(RunMode::StepMode);
}

void frm_SortMain::TellPaused() {
    if (!announcer_->Listening()) {
        return;
    }
    // The run's length is known once its counts are made on copies.
    browser_.MakeCounts();
    const CountedRun* counts = browser_.History().Counts();
    announcer_->Paused(browser_.Target() + 1, counts != nullptr ? counts->Steps() : 0);
}

void frm_SortMain::StepBack() {
    autoPlay_.Stop();
    if (waiting_ && browser_.Target() > 0) {
        pump_.Run([this] { BrowseTo(browser_.Target() - 1); });
    }
}

void frm_SortMain::BrowseTo(std::size_t step) {
    browser_.SetTarget(step);
    UpdateTitle();
    if (!browser_.Drawing()) {
        browser_.ShowTarget();
    }
}

void frm_SortMain::PaintRecordedStep(const RecordedStep& step, std::size_t k, bool tell,
                                     bool relayOut) {
    // The same drawing as a live step, so that the screen shows it exactly as it was, told to
    // assistive technologies as a live step is.
    predict_->StepShown();
    lesson_->StepShown(k, step.line);
    if (tell) {
        annotations_->SetLegend(step.legend[0], step.legend[1], step.legend[2], step.legend[3]);
        annotations_->ShowStepText(step.lines[0], step.lines[1], step.lines[2]);
        // Finish walks back to the live step without telling it: the run's end is told.
        if (!state_.FinishIt) {
            // An end of pass shows no text: the step before says which pass ended.
            const bool blank =
                step.lines[0].empty() && step.lines[1].empty() && step.lines[2].empty();
            announcer_->StepRevisited(step, state_.NumElements, k, browser_.History().Size(),
                                      blank && k > 0 ? browser_.History().At(k - 1).lines[0]
                                                     : std::string());
        }
    }
    if (state_.ShowSteps) {
        palette_.Show();
        const QScopedValueRollback redraw(palette_.StepRedraws(), palette_.StepRedraws() + 1);
        if (relayOut) {
            graph_->LayOut(step.values, LayoutTwipsPerPixel());
        }
        graph_->PaintStep(step.values, state_.NumElements, step.marks);
    }
}

bool frm_SortMain::StepOnScreen() const {
    return mode_ == RunMode::StepMode && state_.ShowSteps && !browser_.History().Empty() &&
           !graph_->Drawing();
}

void frm_SortMain::RedrawShownStep() {
    browser_.MarkStale();
    // Drawn now in a wait; a step being drawn, live or from the history, is laid out anew once
    // it is done.
    if (waiting_ && !browser_.Drawing()) {
        pump_.Run([this] { browser_.ShowTarget(); });
    }
}

void frm_SortMain::UpdateTitle() {
    if (!browser_.Running()) {
        return;
    }
    ui_.lbl_SortType->SetText(RunTitle(browser_.Title(), browser_.Target(),
                                       browser_.History().Size(), autoPlay_.On(),
                                       autoPlay_.StepsPerSecond()));
}

void frm_SortMain::cmd_Finish_Click() {
    pendingGrants_ = 0;
    predict_->StopAsking();
    autoPlay_.Stop();
    SetRunMode(RunMode::RunToEnd);
    // From an earlier step, the run goes on from the live one.
    if (browser_.OnEarlierStep()) {
        pump_.Run([this] { BrowseTo(browser_.History().Size() - 1); });
    }
}

void frm_SortMain::FinishUndrawn() {
    predict_->StopAsking();
    state_.ShowSteps = false;
    SetRunMode(RunMode::RunToEnd);
}

void frm_SortMain::cmd_pause_Click() {
    SetRunMode(RunMode::StepMode);
}

void frm_SortMain::cmd_Show_Click() {
    state_.ShowSteps = !state_.ShowSteps;
    ui_.cmd_Show->setText(QString(state_.ShowSteps ? "Hide" : "Show") + QStringLiteral(" Steps"));
}

// ---- The display ----

void frm_SortMain::DrawGraph(const Values& DisplayArray) {
    if (!palette_.RedrawingStep()) {
        palette_.Show();
    }
    {
        // The events this redraw processes are handled one level deeper than the call.
        const QScopedValueRollback level(redrawEventDepth_, pump_.Depth() + 1);
        const QScopedValueRollback redraw(palette_.FullRedraws(), palette_.FullRedraws() + 1);
        graph_->DrawGraph(DisplayArray, LayoutTwipsPerPixel());
    }
    // A palette chosen during the redraw shows once the whole graph is drawn.
    if (!palette_.Redrawing()) {
        palette_.Show();
    }
}

void frm_SortMain::ShowStep(const Values& DisplayArray, const GraphMarks& marks) {
    // The answer to this step's question is told with it, and the next question after it.
    predict_->StepArriving(browser_.History().Size(), !autoPlay_.On() && !state_.FinishIt);
    lesson_->StepShown(browser_.History().Size(), StepLine());
    // Auto-play's steps come by themselves: they keep pace with the voice.
    announcer_->StepShown(DisplayArray, marks, legend_, lines_, state_.NumElements, state_.FinishIt,
                          autoPlay_.On());
    sound_.PlayStep(DisplayArray, marks, state_.NumElements,
                    static_cast<int>(RoundHalfEven(ui_.Picture1->HeightTwips())), state_.FinishIt);
    browser_.Record(DisplayArray, marks, legend_, lines_, StepLine());
    predict_->StepShown();
    UpdateTitle();
    if (state_.ShowSteps) {
        // A palette chosen during the last step's redraw takes effect with this one.
        palette_.Show();
        {
            const QScopedValueRollback redraw(palette_.StepRedraws(), palette_.StepRedraws() + 1);
            graph_->PaintStep(DisplayArray, state_.NumElements, marks);
        }
        // A zoom during the drawing: the step shows again at the new layout.
        if (browser_.Stale()) {
            browser_.ShowTarget();
        }
    }
    Pause();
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
    if (StepOnScreen() && browser_.OnEarlierStep()) {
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
    if (graph_->Drawing() && pump_.Depth() == redrawEventDepth_) {
        graph_->RestartDrawing(LayoutTwipsPerPixel());
        return;
    }
    pump_.Run([this] { DrawGraph(state_.ValueArray); });
}

void frm_SortMain::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (layout_.Refit(width(), height(), TwipsPerPixel(this))) {
        ApplyLayout();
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

void frm_SortMain::SetZoom(const ZoomChoice& zoom) {
    if (!layout_.Choose(zoom, width(), height(), TwipsPerPixel(this))) {
        return;
    }
    ApplyLayout();
    // A zoom keeps the step on screen; in a fill, a run to the end or at idle it redraws the
    // graph as a resize does.
    if (StepOnScreen()) {
        RedrawShownStep();
    } else {
        Form_Resize();
    }
}

} // namespace sortsteps
