#pragma once

#include "display/step_history.h"
#include "sorting/random_source.h"
#include "sorting/sort_table.h"
#include "sorting/values.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace sortsteps {

// Predict mode: before each new step of a run the student marks the bars the step will mark,
// then the step is shown beside the answer and scored. The questions come from the run
// recorded beforehand, so that the window, the web page and the handout key ask the same.

// What a question asks for, by how its step shows its marks.
enum class Asking {
    Marked,      // the bars the step colours red, yellow or green, with the markers under them
    Markers,     // a gapped step (Shell Sort) colours its whole chain: the bars its markers
                 // stand under
    SectionEnds, // a merge's step colours whole sections: their ends, left, middle and right
};

// The question asked before step `step` (from 0) of a run: which bars will it mark red, yellow
// or green (a merge: which bars will bound its sections, left, middle and right)?
struct Question {
    std::size_t step = 0;
    // Bars the step marks as the step before marked them (the same colour or bound): told in
    // the question.
    std::vector<int> given;
    // Every other bar the step marks, ascending: what the student is to mark.
    std::vector<int> answer;
    // Where the step colours more bars than it asks for, the words say what is asked.
    Asking asking = Asking::Marked;

    bool operator==(const Question&) const = default;
};

// The question before step `step` (at least 1), shown after `before`; none where the step marks
// no bar anew (the end of a pass, the exchange of the bars just compared). Bars outside 1 to
// count are not asked for.
std::optional<Question> QuestionBefore(const RecordedStep& before, const RecordedStep& next,
                                       std::size_t step, int count);
// A whole run of sort recorded beforehand on copies of the values and the generator, so that
// the run shown afterwards draws the same pivots and shows the same steps: what the questions
// are asked from where the run is shown as it goes (the window).
StepHistory ForetoldRun(const SortEntry& sort, Values values, RandomSource random);
// Every question of a recorded run, in the order of its steps.
std::vector<Question> QuestionsOf(const StepHistory& steps, int count);

enum class Verdict { Right, Wrong, Missed };
struct JudgedBar {
    int element = 0;
    // Right: marked by the student and the step (a bar told in the question too); Wrong: by
    // the student only; Missed: asked for and marked by the step only.
    Verdict verdict = Verdict::Right;

    bool operator==(const JudgedBar&) const = default;
};
struct Judgement {
    std::size_t step = 0;
    bool right = false;          // exactly the answer marked
    std::vector<JudgedBar> bars; // every bar the student or the answer marked, ascending
    std::vector<int> answer;
    Asking asking = Asking::Marked; // as the question's
};
// The student's choice for a question judged.
Judgement Judge(const Question& question, const std::vector<int>& chosen);

// The words of predict mode, for the screen and the ear alike.
// "Which element will be marked with element 10?", "Which 2 elements will be marked next?"; a
// merge's: "Which 2 elements will end the sections, with element 4?"; a gapped step's: "Which
// element will a marker stand under next?"
std::string QuestionText(const Question& question);
// The answer as a handout gives it: "element 5", "elements 2 and 5", "elements 2, 5 and 9".
std::string AnswerText(const std::vector<int>& elements);
// "Right, elements 2 and 5." or "Not quite, the step marks elements 2 and 5." (a merge's: "Not
// quite, the sections end at elements 1 and 2."; a gapped step's: "Not quite, the marker stands
// under element 3.") (the student's wrong bars are shown in colour; the words say what was
// right).
std::string JudgementText(const Judgement& judgement);
// The score so far: "3 of 4".
std::string ScoreText(int right, int asked);
// The score at the end of a run: "Quick Sort: 23 of 30 steps predicted".
std::string FinalScoreText(const std::string& title, int right, int asked);
// The same for the ear, after the run's end is told: "23 of 30 steps predicted."
std::string FinalScoreSpeech(int right, int asked);

// The student's side of one run in predict mode: the question waiting, the bars marked for it,
// a cursor for choosing bars by keys, the last answer judged and the score.
class Prediction {
public:
    // A new run: every step it will show, recorded beforehand (alive for the run), and its
    // number of bars. The score starts at 0 of 0.
    void Start(const StepHistory* foretold, int count);
    // The run ended or was left: nothing is asked any more; the score stays to be read.
    void Stop();
    bool Active() const { return foretold_ != nullptr; }

    // The step before `step` is on screen and waits for Next: the question for `step`, if
    // any, with nothing marked and the cursor on the first bar the step on screen marks. A
    // step past the run's end asks nothing.
    const std::optional<Question>& AskBefore(std::size_t step);
    const std::optional<Question>& Pending() const { return pending_; }

    // Marks or unmarks a bar for the waiting question; nothing without one or outside 1 to
    // count.
    void Toggle(int element);
    bool Chosen(int element) const;
    const std::vector<int>& Choice() const { return choice_; }
    // The bar the arrow keys stand on (1 to count; 0 without a question), moved by `by` bars
    // and held inside the array; ToggleAtCursor marks or unmarks it.
    int Cursor() const { return cursor_; }
    void MoveCursor(int by);
    void ToggleAtCursor() { Toggle(cursor_); }

    // Next pressed: the waiting question judged and scored, and then no question waits; none
    // without a question.
    std::optional<Judgement> Answer();
    // The last answer judged in this run, until the next one is (shown with the step it asked
    // about, while the question after it already waits).
    const std::optional<Judgement>& LastJudgement() const { return last_; }

    int Right() const { return right_; }
    int Asked() const { return asked_; }

private:
    const StepHistory* foretold_ = nullptr;
    int count_ = 0;
    std::optional<Question> pending_;
    std::vector<int> choice_;
    int cursor_ = 0;
    std::optional<Judgement> last_;
    int right_ = 0, asked_ = 0;
};

} // namespace sortsteps
