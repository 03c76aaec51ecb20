#pragma once

#include "display/step_history.h"
#include "layout/run_modes.h"
#include "lesson/auto_play.h"
#include "lesson/predict.h"
#include "lesson/speech_pace.h"
#include "sorting/counted_run.h"
#include "sorting/listings.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sortsteps {

// The rate at which the window draws a run to its end with its steps shown: Simple Sort of 400
// as sortsteps-bench measures it (docs/performance.md). A run drawn from its recording rather
// than at a sort's own pace (the web page) draws at this rate, so that Finish takes about as
// long as in the window: longer the more steps the run has.
inline constexpr int kFinishStepsPerSecond = 1300;

// Where Next goes from the step on screen (shown, from 0) when live is the latest step shown:
// on through the steps shown before, then to a new step while the run has one, then the end.
enum class NextMove { Earlier, NewStep, End };
NextMove NextMoveFrom(std::size_t shown, std::size_t live, bool runHasMore);

// What the graph shows while its steps are hidden: the step drawn last, the array as the run's
// full redraw found it, or the array after the run.
inline constexpr long kDrawnStart = -1;
inline constexpr long kDrawnArray = -2;

// The lesson panel's content at the step on screen.
struct PanelContent {
    std::string title; // the running sort's, or the last run's; empty before the first run
    Listing listing;
    int line = 0; // the lit line, from 1; 0 lights none
    std::optional<RunCounts> soFar;
    std::optional<RunCounts> total;
};

// A row of the panel's counts: "Comparisons", "12", "1225"; "-" where a count is not known.
struct CountRowText {
    std::string name, soFar, total;
};
// Steps, comparisons, exchanges, and moves for a sort that moves values other than by
// exchanges. Empty while no counts are known.
std::vector<CountRowText> CountRowsOf(const PanelContent& content);
// The lit line as it is told: "Line 5, compare v with element pos - 1."; empty for none.
std::string PanelLineSpeech(const PanelContent& content);
// The panel read out: the title, the lit line, then each count "Steps 3 of 45.".
std::string PanelSpeech(const PanelContent& content);

// A run of a sort recorded beforehand, stepped through as the window steps through one: its
// mode and the controls the mode enables, the step on screen and the latest shown, Next, Back,
// Finish, Pause, auto-play, what the graph shows, the title, what a screen reader is told and
// the lesson panel's content. It is driven by moves (the user's, and Frame for each display
// frame) and holds no drawing.
class LessonRun {
public:
    // clock: milliseconds, steady; tests give their own.
    explicit LessonRun(std::function<std::int64_t()> clock);

    // A sort's run starts on its first step; a run without steps ends at once. steps and
    // counts stay alive for the run (counts may be null). count is the number of bars.
    void Start(std::string title, const StepHistory* steps, int count, Listing listing,
               std::shared_ptr<const CountedRun> counts);

    // The user's moves; each does what the window does with it, and nothing where the mode
    // does not take it.
    void Next();
    void Back();
    void Finish();
    // Back to step by step from a run to the end; during auto-play, auto-play stopped and told
    // ("Paused at step 41 of 120.").
    void Pause();
    void ToggleSteps();
    void ToggleAutoPlay();
    void ChangeSpeed(int by);
    // One display frame: auto-play's step when it is due, Finish's steps at its rate. Whether
    // anything changed.
    bool Frame();
    // A new count applied to the array (not during a run).
    void CountApplied(int count);
    // Says text at once, as the user asked for it (a fill, a switch, the panel read out); an
    // auto-play step waiting for the voice gives way to it.
    void Tell(std::string text);
    // The lesson panel is shown or hidden; a shown panel's changed line is told.
    void SetPanelShown(bool shown);
    bool PanelShown() const { return panelShown_; }

    // Predict mode (opt-in, off to begin with): switched while idle or waiting for Next, and it
    // shows the lesson panel. While it is on, every step a run reaches for the first time by
    // Next asks the question of the step after it; Next answers it (judged and scored) before
    // the step, whose words begin with the judgement and end with the next question. A step
    // shown again, auto-play and Finish ask nothing (a question waiting is dropped), and after
    // Finish the run asks no more. The end of a run says and keeps its score.
    void TogglePredict();
    bool PredictOn() const { return predictOn_; }
    // The student's side of the run: the question waiting, the bars chosen, the cursor, the last
    // answer judged and the score.
    const Prediction& Predicted() const { return prediction_; }
    // A click or tap on a bar, the choice keys: nothing while no question waits.
    void ToggleBar(int element);
    void MoveChoice(int by);
    void ToggleChoice();
    // The judgement shown with the step on screen: the answer given for it, when it is the step
    // that answer was judged on.
    const Judgement* JudgementShown() const;
    // The score as the panel shows it: "3 of 4" during the run; after a run in predict mode its
    // final score ("Quick Sort: 23 of 30 steps predicted"); "" otherwise.
    std::string ScoreShown() const;

    RunMode Mode() const { return mode_; }
    bool Running() const { return steps_ != nullptr; }
    const ModeStates& Enabled() const { return StatesOf(mode_); }
    std::size_t Shown() const { return shown_; }
    std::size_t Live() const { return live_; }
    std::size_t Steps() const { return steps_ != nullptr ? steps_->Size() : 0; }
    bool ShowSteps() const { return showSteps_; }
    bool AutoPlayOn() const { return autoPlay_.On(); }
    int StepsPerSecond() const { return autoPlay_.StepsPerSecond(); }
    // Whether moves come by themselves: Frame is wanted at every display frame.
    bool WantsFrames() const { return mode_ == RunMode::RunToEnd || autoPlay_.On(); }
    // What the graph shows: a step, kDrawnStart or kDrawnArray.
    long Drawn() const { return drawn_; }
    // The title label: the running sort with the step on screen and auto-play; empty after.
    std::string Title() const;
    // The control a run's keys go to: "next" waiting for Next, "pause" running to the end, ""
    // while no run holds the focus.
    std::string RunControl() const;
    // Whether the run ended with the last move (its focus goes back where it was).
    bool JustEnded() const { return justEnded_; }
    // What a screen reader is told after the last moves, once; "" for nothing.
    std::string TakeSpeech();
    PanelContent Panel() const;

private:
    // Step k on screen: live for a step the run reaches, else one of the history shown again.
    void Show(std::size_t k, bool live);
    // One frame's move of auto-play or of Finish; whether anything changed.
    bool Step();
    // Says text: at once where asked for, an auto-play step in step with the voice.
    void Say(std::string text, bool asked = true);
    void End();
    // One step on, as Next and auto-play both go: through the history, then a new step, then
    // the end.
    void Advance();
    void StepTo(std::size_t live);
    std::string LineNote();
    // Asks the question of the step after the live one, if the live one is on screen and waits
    // for Next (else none waits); whether one does.
    bool Ask();

    std::function<std::int64_t()> clock_;
    AutoPlay autoPlay_;
    RunMode mode_ = RunMode::Idle;
    const StepHistory* steps_ = nullptr;
    std::shared_ptr<const CountedRun> counts_;
    std::string title_, lastTitle_;
    Listing listing_;
    int count_ = 0;
    std::size_t shown_ = 0, live_ = 0;
    bool showSteps_ = true;
    long drawn_ = kDrawnArray;
    std::string heldTitle_;
    std::string speech_;
    SpeechPace pace_;
    bool panelShown_ = false;
    int toldLine_ = 0;
    std::string toldTitle_;
    std::string note_; // the panel's new line, said with the next step told
    Listing lastListing_;
    int lastLine_ = 0;
    std::optional<RunCounts> lastSoFar_, lastTotal_;
    bool justEnded_ = false;
    std::int64_t finishStart_ = 0;
    std::size_t finishFrom_ = 0;
    bool predictOn_ = false;
    Prediction prediction_;
    bool scored_ = false;        // this run (or the last) is scored
    std::string judgementWords_; // said first with the step the answer was about
    std::string finalScore_;
};

} // namespace sortsteps
