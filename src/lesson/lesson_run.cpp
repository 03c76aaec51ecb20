#include "lesson/lesson_run.h"

#include "layout/run_title.h"
#include "lesson/speech.h"

#include <algorithm>
#include <utility>

namespace sortsteps {

NextMove NextMoveFrom(std::size_t shown, std::size_t live, bool runHasMore) {
    if (shown < live) {
        return NextMove::Earlier;
    }
    return runHasMore ? NextMove::NewStep : NextMove::End;
}

std::vector<CountRowText> CountRowsOf(const PanelContent& content) {
    if (!content.soFar && !content.total) {
        return {};
    }
    const auto text = [](const std::optional<RunCounts>& counts, auto field) {
        return counts ? std::to_string(field(*counts)) : std::string("-");
    };
    const auto row = [&](std::string name, auto field) {
        return CountRowText{std::move(name), text(content.soFar, field),
                            text(content.total, field)};
    };
    std::vector<CountRowText> rows{
        row("Steps", [](const RunCounts& c) { return c.steps; }),
        row("Comparisons", [](const RunCounts& c) { return c.sort.comparisons; }),
        row("Exchanges", [](const RunCounts& c) { return c.sort.exchanges; }),
    };
    // Only insertion, Shell and merge sort move values other than by exchanges.
    if ((content.total && content.total->sort.moves > 0) ||
        (content.soFar && content.soFar->sort.moves > 0)) {
        rows.push_back(row("Moves", [](const RunCounts& c) { return c.sort.moves; }));
    }
    return rows;
}

std::string PanelLineSpeech(const PanelContent& content) {
    if (content.line < 1 || static_cast<std::size_t>(content.line) > content.listing.size()) {
        return {};
    }
    const std::string_view line = content.listing[static_cast<std::size_t>(content.line) - 1];
    return "Line " + std::to_string(content.line) + ", " + SpokenListingLine(line) + '.';
}

std::string PanelSpeech(const PanelContent& content) {
    std::vector<std::string> parts;
    if (!content.title.empty()) {
        parts.push_back(content.title + '.');
    }
    if (std::string line = PanelLineSpeech(content); !line.empty()) {
        parts.push_back(std::move(line));
    }
    for (const CountRowText& row : CountRowsOf(content)) {
        parts.push_back(row.name + ' ' + row.soFar + " of " + row.total + '.');
    }
    if (parts.empty()) {
        return "Lesson panel, no sort has run yet.";
    }
    std::string text;
    for (const std::string& part : parts) {
        text += (text.empty() ? "" : " ") + part;
    }
    return text;
}

LessonRun::LessonRun(std::function<std::int64_t()> clock)
    : clock_(std::move(clock)), autoPlay_(clock_) {}

void LessonRun::Start(std::string title, const StepHistory* steps, int count, Listing listing,
                      std::shared_ptr<const CountedRun> counts) {
    if (Running()) {
        return;
    }
    title_ = std::move(title);
    steps_ = steps;
    count_ = count;
    listing_ = listing;
    counts_ = std::move(counts);
    shown_ = live_ = 0;
    justEnded_ = false;
    mode_ = RunMode::StepMode;
    drawn_ = kDrawnStart;
    // The title is said together with the first step, or with the end.
    heldTitle_ = title_;
    finalScore_.clear();
    scored_ = predictOn_;
    if (predictOn_) {
        prediction_.Start(steps_, count_);
    }
    if (Steps() == 0) {
        End();
        return;
    }
    Show(0, true);
}

void LessonRun::Next() {
    justEnded_ = false;
    autoPlay_.Stop();
    if (mode_ != RunMode::StepMode) {
        return;
    }
    // The question waiting is answered before its step is shown, which tells the judgement.
    if (std::optional<Judgement> judged = prediction_.Answer()) {
        judgementWords_ = JudgementText(*judged);
    }
    Advance();
}

void LessonRun::Advance() {
    switch (NextMoveFrom(shown_, live_, live_ + 1 < Steps())) {
    case NextMove::Earlier:
        Show(shown_ + 1, false);
        break;
    case NextMove::NewStep:
        StepTo(live_ + 1);
        break;
    case NextMove::End:
        End();
        break;
    }
}

void LessonRun::Back() {
    justEnded_ = false;
    autoPlay_.Stop();
    if (mode_ == RunMode::StepMode && shown_ > 0) {
        Show(shown_ - 1, false);
    }
}

void LessonRun::Finish() {
    justEnded_ = false;
    if (mode_ != RunMode::StepMode) {
        return;
    }
    autoPlay_.Stop();
    mode_ = RunMode::RunToEnd;
    // A run to the end asks no more; its score stays.
    prediction_.Stop();
    // From an earlier step the run goes on from the live one, which is not told again: the
    // end is.
    if (shown_ != live_) {
        shown_ = live_;
        if (showSteps_) {
            drawn_ = static_cast<long>(live_);
        }
    }
    // Undrawn steps cost nothing to pass: the run ends at once.
    if (!showSteps_) {
        End();
        return;
    }
    finishStart_ = clock_();
    finishFrom_ = live_;
}

void LessonRun::Pause() {
    justEnded_ = false;
    if (mode_ == RunMode::RunToEnd) {
        mode_ = RunMode::StepMode;
    } else if (autoPlay_.On()) {
        // Pause's button is off while auto-play steps; its key stops auto-play and says where.
        autoPlay_.Stop();
        Say(PausedSpeech(shown_ + 1, Steps()));
    }
}

void LessonRun::ToggleSteps() {
    showSteps_ = !showSteps_;
}

void LessonRun::ToggleAutoPlay() {
    if (mode_ == RunMode::StepMode || autoPlay_.On()) {
        autoPlay_.Toggle();
        // Auto-play's steps come without answers: a question waits only while it is off.
        if (autoPlay_.On()) {
            prediction_.AskBefore(0);
        } else if (mode_ == RunMode::StepMode && Ask()) {
            Say(QuestionText(*prediction_.Pending()));
        }
    }
}

void LessonRun::ChangeSpeed(int by) {
    autoPlay_.ChangeSpeed(by);
}

bool LessonRun::Frame() {
    justEnded_ = false;
    const bool changed = Step();
    // An auto-play step that waited for the voice goes once it should be free: the newest,
    // this frame's own included.
    if (std::optional<std::string> due = pace_.TakeDue(clock_())) {
        speech_ = std::move(*due);
        return true;
    }
    return changed;
}

bool LessonRun::Step() {
    if (mode_ == RunMode::RunToEnd) {
        if (!showSteps_) {
            End();
            return true;
        }
        const std::int64_t elapsed = std::max<std::int64_t>(0, clock_() - finishStart_);
        const std::size_t target =
            finishFrom_ + static_cast<std::size_t>(elapsed * kFinishStepsPerSecond / 1000);
        // The last step is drawn before the run ends, as the window draws it.
        if (target + 1 >= Steps()) {
            StepTo(Steps() - 1);
            End();
            return true;
        }
        if (target <= live_) {
            return false;
        }
        StepTo(target);
        return true;
    }
    // Auto-play presses Next by itself, without stopping itself as the button does.
    if (mode_ == RunMode::StepMode && autoPlay_.TakeDueGrant()) {
        Advance();
        return true;
    }
    return false;
}

void LessonRun::CountApplied(int count) {
    if (!Running()) {
        Say(CountSpeech(count));
    }
}

void LessonRun::Tell(std::string text) {
    Say(std::move(text));
}

void LessonRun::SetPanelShown(bool shown) {
    panelShown_ = shown;
}

void LessonRun::TogglePredict() {
    if (mode_ != RunMode::Idle && mode_ != RunMode::StepMode) {
        return;
    }
    predictOn_ = !predictOn_;
    std::string text = SwitchSpeech("Predict mode", predictOn_);
    if (!predictOn_) {
        prediction_.Stop();
        scored_ = false;
        finalScore_.clear();
    } else {
        // The question and the score are shown in the panel.
        panelShown_ = true;
        if (Running()) {
            scored_ = true;
            prediction_.Start(steps_, count_);
            if (Ask()) {
                text += ' ' + QuestionText(*prediction_.Pending());
            }
        }
    }
    Say(std::move(text));
}

void LessonRun::ToggleBar(int element) {
    if (mode_ != RunMode::StepMode || !prediction_.Pending()) {
        return;
    }
    prediction_.Toggle(element);
    if (element >= 1 && element <= count_) {
        Say("Element " + std::to_string(element) +
            (prediction_.Chosen(element) ? " chosen." : " not chosen."));
    }
}

void LessonRun::MoveChoice(int by) {
    if (mode_ != RunMode::StepMode || !prediction_.Pending()) {
        return;
    }
    prediction_.MoveCursor(by);
    const int e = prediction_.Cursor();
    const RecordedStep step = steps_->At(shown_);
    Say(BarSpeech(e, count_, step.values[static_cast<std::size_t>(e)], RoleOfBar(step, e)) +
        (prediction_.Chosen(e) ? ", chosen" : ""));
}

void LessonRun::ToggleChoice() {
    ToggleBar(prediction_.Cursor());
}

const Judgement* LessonRun::JudgementShown() const {
    const std::optional<Judgement>& last = prediction_.LastJudgement();
    return Running() && scored_ && last && last->step == shown_ ? &*last : nullptr;
}

std::string LessonRun::ScoreShown() const {
    if (Running()) {
        return scored_ ? ScoreText(prediction_.Right(), prediction_.Asked()) : std::string();
    }
    return finalScore_;
}

bool LessonRun::Ask() {
    // A step shown again, or one that auto-play or Finish brought, asks nothing.
    if (!prediction_.Active() || mode_ != RunMode::StepMode || autoPlay_.On() || shown_ != live_) {
        prediction_.AskBefore(0);
        return false;
    }
    return prediction_.AskBefore(live_ + 1).has_value();
}

std::string LessonRun::Title() const {
    if (!Running()) {
        return {};
    }
    return RunTitleText(title_, shown_, live_ + 1, autoPlay_.On(), autoPlay_.StepsPerSecond());
}

std::string LessonRun::RunControl() const {
    switch (mode_) {
    case RunMode::StepMode:
        return "next";
    case RunMode::RunToEnd:
        return "pause";
    default:
        return {};
    }
}

std::string LessonRun::TakeSpeech() {
    return std::exchange(speech_, std::string());
}

PanelContent LessonRun::Panel() const {
    PanelContent content;
    content.title = Running() ? title_ : lastTitle_;
    content.listing = Running() ? listing_ : Listing{};
    if (Running()) {
        content.line = steps_->At(shown_).line;
        if (counts_ && shown_ < counts_->Steps()) {
            content.soFar = counts_->At(shown_);
            content.total = counts_->Total();
        }
    } else {
        content.line = lastLine_;
        content.listing = lastListing_;
        content.soFar = lastSoFar_;
        content.total = lastTotal_;
    }
    return content;
}

void LessonRun::StepTo(std::size_t live) {
    live_ = live;
    Show(live, true);
}

void LessonRun::Show(std::size_t k, bool live) {
    shown_ = k;
    if (showSteps_) {
        drawn_ = static_cast<long>(k);
    }
    // A run to the end would tell thousands of steps a second, which no listener can follow.
    if (mode_ == RunMode::RunToEnd) {
        LineNote();
        return;
    }
    const RecordedStep step = steps_->At(k);
    // An end of pass shows no text: the step before says which pass ended.
    const bool blank = step.lines[0].empty() && step.lines[1].empty() && step.lines[2].empty();
    std::string text =
        StepSpeech(step, count_, blank && k > 0 ? steps_->At(k - 1).lines[0] : std::string());
    if (live) {
        if (!heldTitle_.empty()) {
            text = Sentence(heldTitle_) + ' ' + text;
            heldTitle_.clear();
        }
    } else {
        text = RevisitSpeech(k, live_ + 1, text);
    }
    const std::string note = LineNote();
    if (!note.empty()) {
        text = text.empty() ? note : text + ' ' + note;
    }
    // Predict mode: the answer's judgement first, the next question last.
    if (!judgementWords_.empty()) {
        text = std::exchange(judgementWords_, std::string()) + ' ' + text;
    }
    if (Ask()) {
        text += ' ' + QuestionText(*prediction_.Pending());
    }
    // Auto-play's steps come by themselves: they keep pace with the voice.
    Say(std::move(text), !autoPlay_.On());
}

std::string LessonRun::LineNote() {
    if (!panelShown_) {
        return {};
    }
    const PanelContent content = Panel();
    if (content.line == toldLine_ && title_ == toldTitle_) {
        return std::exchange(note_, std::string());
    }
    toldLine_ = content.line;
    toldTitle_ = title_;
    note_ = PanelLineSpeech(content);
    // Said with this step, unless the run goes to its end, when it waits for the next step told.
    if (mode_ == RunMode::RunToEnd) {
        return {};
    }
    return std::exchange(note_, std::string());
}

void LessonRun::End() {
    const PanelContent last = Panel();
    lastTitle_ = title_;
    lastListing_ = listing_;
    lastLine_ = last.line;
    lastSoFar_ = last.soFar;
    lastTotal_ = last.total;
    const std::size_t steps = Steps();
    heldTitle_.clear();
    prediction_.Stop();
    std::string score;
    if (scored_) {
        finalScore_ = FinalScoreText(title_, prediction_.Right(), prediction_.Asked());
        score = ' ' + FinalScoreSpeech(prediction_.Right(), prediction_.Asked());
    }

    autoPlay_.Stop();
    steps_ = nullptr;
    counts_.reset();
    mode_ = RunMode::Idle;
    drawn_ = kDrawnArray;
    shown_ = live_ = 0;
    justEnded_ = true;
    Say(RunEndSpeech(title_, steps) + score);
}

void LessonRun::Say(std::string text, bool asked) {
    // An announcement not yet taken gives way to the newer one.
    if (text.empty()) {
        return;
    }
    if (std::optional<std::string> now = pace_.Offer(std::move(text), clock_(), asked)) {
        speech_ = std::move(*now);
    }
}

} // namespace sortsteps
