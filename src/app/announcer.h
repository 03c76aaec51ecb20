#pragma once

#include "display/step_history.h"
#include "display/text_label.h"

#include <QPointer>
#include <QString>

#include <array>
#include <cstddef>
#include <functional>

namespace sortsteps {

// What a screen reader says, built from what the window shows.

// One step: its lines that are not empty, each closed by a full stop, then each legend role that
// marks bars among elements 1 to count, with those bars ("Current Element: element 10, 1200.").
// A role of more than three bars names their range, or their number where they have gaps.
QString StepSpeech(const RecordedStep& step, int count);
// A step of the history shown again: "Step k of m." (k from 1) before the step's own words.
QString RevisitSpeech(std::size_t position, std::size_t steps, const QString& stepSpeech);
// The end of a run: "Bubble Sort: 45 steps, sorted."
QString RunEndSpeech(const QString& title, std::size_t steps);
// The applied count: "50 elements".
QString CountSpeech(int count);
// One bar as the graph offers it to be explored: "Element 3 of 10, 4800", and the legend role
// that marks it in the step on screen (", Current Element"), if any.
QString BarSpeech(int element, int count, int value, const QString& role);
// The legend role of bar element in a shown step: the text of the legend row of its colour, or
// empty where its colour has no row with a text.
QString RoleOfBar(const RecordedStep& step, int element);

// The one place that decides what assistive technologies are told and when. Speech goes
// through a channel that the screen reader speaks whatever has the focus (see Notice in the
// .cpp); the labels' own text changes are told as well, for screen readers that review them,
// each only when it changed. While no assistive technology listens nothing is told at all.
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
    // Speaks through speak, and tells only while listening says so (tests).
    Announcer(Labels labels, Speak speak, std::function<bool()> listening);

    // A sort starts: its title is said together with its first step, or with its end.
    void SortStarted(const QString& title);
    // A new step is on screen: said at once when the run goes step by step; a run to the end
    // says nothing per step.
    void StepShown(const Values& values, const GraphMarks& marks, const LegendRows& legend,
                   const StepLines& lines, int count, bool runToEnd);
    // A step of the history is on screen again (position from 0, of steps).
    void StepRevisited(const RecordedStep& step, int count, std::size_t position,
                       std::size_t steps);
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
    bool Listening() const { return listening_(); }
    void TellLines();
    void Say(const QString& text);

    Labels labels_;
    Speak speak_;
    std::function<bool()> listening_;
    QString heldTitle_; // the starting sort's title, said with its first step
    bool ready_ = false;
};

} // namespace sortsteps
