#pragma once

#include "display/step_history.h"
#include "display/text_label.h"
#include "lesson/speech.h"
#include "lesson/speech_pace.h"

#include <QPointer>
#include <QString>
#include <QTimer>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace sortsteps {

// The one place that decides what assistive technologies are told and when. Speech goes
// through a channel that the screen reader speaks whatever has the focus (see Notice in the
// .cpp); the labels' own text changes are told as well, for screen readers that review them,
// each only when it changed. While no assistive technology listens nothing is told at all.
// What the user asked for is said at once; the steps of auto-play keep pace with the voice
// (SpeechPace).
class Announcer {
public:
    struct Labels {
        TextLabel* title = nullptr; // the running sort, or the fill
        std::array<TextLabel*, 3> lines{};
        TextLabel* count = nullptr;
    };
    using Speak = std::function<void(const QString&)>;

    // Speaks through a notice that it adds, hidden, to window.
    Announcer(QWidget* window, Labels labels);
    // Speaks through speak, and tells only while listening says so, by clock's milliseconds
    // (empty: a steady clock) (tests).
    Announcer(Labels labels, Speak speak, std::function<bool()> listening,
              std::function<std::int64_t()> clock = {});
    ~Announcer();

    bool Listening() const { return listening_(); }

    // A sort starts: its title is said together with its first step, or with its end. Given
    // its first step (worked out beforehand), the title and that step are said now, before the
    // focus moves to the run's controls, so that the screen reader says them first.
    void SortStarted(const QString& title, const std::optional<RecordedStep>& firstStep = {},
                     int count = 0);
    // A new step is on screen: said at once when the run goes step by step, in step with the
    // voice when it came by itself (auto-play); a run to the end says nothing per step.
    void StepShown(const Values& values, const GraphMarks& marks, const LegendRows& legend,
                   const StepLines& lines, int count, bool runToEnd, bool byItself = false);
    // Auto-play was stopped on step k (from 1) of steps (0: not known).
    void Paused(std::size_t step, std::size_t steps);
    // Says a step of auto-play that waits for the voice, once its time has come (the timer).
    void SayDue();
    // A step of the history is on screen again (position from 0, of steps).
    // lineBefore: the first line of the step before it, for an end of pass.
    void StepRevisited(const RecordedStep& step, int count, std::size_t position, std::size_t steps,
                       const std::string& lineBefore = {});
    // The lesson panel's lit line changed: said after the next step's own words.
    void NoteLesson(const QString& text) { lessonNote_ = text; }
    // Predict mode's words, said with what is told next (a run's start, a step, its end): the
    // answer just judged before its own words, the question now waiting after them.
    void NotePrediction(const QString& before, const QString& after) {
        predictBefore_ = before;
        predictAfter_ = after;
    }
    // Says text now, asked for by the user (the lesson panel read out).
    void Tell(const QString& text);
    // A run has ended after steps steps, its array sorted.
    void RunEnded(const QString& title, std::size_t steps);
    // The window's start-up is done. The counts that it applies are not said: the screen
    // reader is busy with the new window and its focus then.
    void WindowReady() { ready_ = true; }
    // A count is applied; its fill follows.
    void CountApplied(int count);
    // The fill's progress on the title label: told at the first and the last element only.
    void FillProgress(int element, int count);

private:
    void TellLines();
    // Says text, at once where asked, else in step with the voice.
    void Say(const QString& text, bool asked = true);
    // text with the lesson panel's note after it, which is said only once.
    QString WithLessonNote(const QString& text);
    // text between predict mode's words, which are said only once.
    QString WithPrediction(const QString& text);

    Labels labels_;
    Speak speak_;
    std::function<bool()> listening_;
    QString heldTitle_;  // the starting sort's title, said with its first step
    QString lessonNote_; // the lesson panel's new line, said with the next step
    QString predictBefore_, predictAfter_;
    std::string lineBefore_; // the first line of the step told last, for the end of its pass
    QString toldFirst_;      // the first step's words, said with the title before it was drawn
    bool ready_ = false;
    std::function<std::int64_t()> clock_;
    SpeechPace pace_;
    std::unique_ptr<QTimer> due_; // wakes the step that waits for the voice
};

} // namespace sortsteps
