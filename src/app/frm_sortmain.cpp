#include "frm_sortmain.h"

#include "fill.h"
#include "random_source.h"
#include "rounding.h"
#include "twips.h"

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

} // namespace

frm_SortMain::frm_SortMain(const std::array<SortEntry, 8>& sorts)
    : sorts_(sorts),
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
        // A bare X server has no window manager to act on the maximize request, so the window
        // also takes the screen's available area itself.
        if (const QScreen* s = screen()) {
            setGeometry(s->availableGeometry());
        }
        showMaximized();
        graph_->CreateBars();
        SetNumElements(50);
        // The change notification of this move runs at once and applies the count 50 again.
        scr_NumElement->setValue(5);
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
    QCoreApplication::processEvents();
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
    try {
        work();
    } catch (const WindowClosed&) {
        // The window is gone; the work it started is abandoned, and the program is ending.
    }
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
    for (int i = 1; i <= count; ++i) {
        array[i] = ScaledValue(h, SharedRandom().Next());
        lbl_SortType->SetText(QStringLiteral("Filling Element ") + QString::number(i));
        // Told to assistive technologies at the start and the end, not element by element.
        if (i == 1 || i == count) {
            lbl_SortType->Announce();
        }
        ProcessEvents();
    }
    lbl_SortType->SetText(QStringLiteral("Drawing Array"));
    ProcessEvents();
    DrawGraph(array);
    lbl_SortType->SetText(QString());
    ProcessEvents();
    SetFillMode(false);
}

void frm_SortMain::SetFillMode(bool busy) {
    FinishIt = !busy;
    scr_NumElement->setEnabled(!busy);
    cmd_Fill->setEnabled(!busy);
    cmd_Next->setEnabled(false);
    cmd_Finish->setEnabled(false);
    cmd_pause->setEnabled(false);
    SetSortButtonsEnabled(!busy);
    ProcessEvents();
}

void frm_SortMain::SetSortButtonsEnabled(bool enabled) {
    for (QPushButton* button : {cmd_Simple, cmd_Bubble, cmd_BubbleStop, cmd_Selection,
                                cmd_Insertion, cmd_Shell, cmd_Merge, cmd_Quick}) {
        button->setEnabled(enabled);
    }
}

void frm_SortMain::scr_NumElement_Change(int position) {
    RunHandler([this, position] { SetNumElements(static_cast<std::int16_t>(10 * position)); });
}

void frm_SortMain::scr_NumElement_Scroll(int position) {
    lbl_NumElements->SetText(QString::number(10 * position));
}

void frm_SortMain::cmd_Fill_Click() {
    RunHandler([this] { FillArray(ValueArray); });
}

// ---- Run control ----

void frm_SortMain::cmd_Sort_Click(const SortEntry& sort) {
    RunHandler([this, &sort] {
        SetSortMode(true,
                    QString::fromUtf8(sort.title.data(), static_cast<int>(sort.title.size())));
        sort.procedure(ValueArray, *this);
        SetSortMode(false, QString());
    });
}

void frm_SortMain::SetSortMode(bool running, const QString& title) {
    DrawGraph(ValueArray);
    lbl_SortType->SetText(running ? title : QString());
    if (running) {
        lbl_SortType->Announce();
    }
    FinishIt = !running;
    scr_NumElement->setEnabled(!running);
    cmd_Fill->setEnabled(!running);
    cmd_Next->setEnabled(running);
    cmd_Finish->setEnabled(running);
    cmd_pause->setEnabled(false);
    SetSortButtonsEnabled(!running);
}

void frm_SortMain::Pause() {
    StepGranted = false;
    while (!StepGranted && !FinishIt) {
        // The step's final state must be on screen before the wait.
        frames_.Flush();
        sleep_(200);
        ProcessEvents();
    }
    ProcessEvents();
}

void frm_SortMain::cmd_Next_Click() {
    StepGranted = true;
    cmd_pause->setEnabled(false);
}

void frm_SortMain::cmd_Finish_Click() {
    FinishIt = true;
    cmd_Finish->setEnabled(false);
    cmd_Next->setEnabled(false);
    cmd_pause->setEnabled(true);
}

void frm_SortMain::cmd_pause_Click() {
    FinishIt = false;
    cmd_Finish->setEnabled(true);
    cmd_Next->setEnabled(true);
    cmd_pause->setEnabled(false);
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
