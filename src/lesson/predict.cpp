/*
 * Turns a recorded run into questions about the bars the next step will mark, judges the student's
 * choice and puts the outcome into words. QuestionBefore compares the marks of two neighbouring
 * steps: what stays is told, what is new is asked for. QuestionsOf does this for a whole run,
 * Prediction for one step at a time. Prediction expects Start first, then AskBefore and Answer for
 * each step, with Toggle and MoveCursor between them. It holds only a pointer to the foretold
 * history, so that history must outlive its use, up to Stop or the next Start.
 */
#include "lesson/predict.h"

#include "display/step_colouring.h"

#include <algorithm>
#include <array>
#include <utility>

namespace sortsteps {

namespace {

// The bars a step marks, each with what marks it: red, yellow or green (0 to 2), or a merge's
// section bounds, left, middle and right (3 to 5); inside 1 to count.
std::vector<std::pair<int, int>> ColouredMarks(const RecordedStep& step, int count) {
    const GraphMarks& m = step.marks;
    // The position in this array is the kind in the resulting pair, so the order must stay. A
    // missing section bound becomes -1, which the range test below drops like any other mark
    // outside the array.
    const std::array<int, 6> marked{m.IRed,
                                    m.IYellow,
                                    m.IGreen,
                                    m.ILeft.value_or(-1),
                                    m.IMiddle.value_or(-1),
                                    m.IRight.value_or(-1)};
    std::vector<std::pair<int, int>> marks;
    for (std::size_t kind = 0; kind < marked.size(); ++kind) {
        if (marked[kind] >= 1 && marked[kind] <= count) {
            marks.emplace_back(marked[kind], static_cast<int>(kind));
        }
    }
    return marks;
}

// What a step's question asks for, by the colouring mode that shows the step.
Asking AskingOf(const GraphMarks& marks) {
    switch (ModeOf(marks)) {
    case ColouringMode::Gapped:
        return Asking::Markers;
    case ColouringMode::Section:
        return Asking::SectionEnds;
    case ColouringMode::Plain:
        break;
    }
    return Asking::Marked;
}

// Elements keep their order of arrival, so callers that need them ascending sort afterwards.
void AddOnce(std::vector<int>& elements, int element) {
    if (std::find(elements.begin(), elements.end(), element) == elements.end()) {
        elements.push_back(element);
    }
}

} // namespace

StepHistory ForetoldRun(const SortEntry& sort, Values values, RandomSource random) {
    StepHistory history;
    HistoryRecorder steps(history);
    sort.procedure(values, steps, random);
    return history;
}

std::optional<Question> QuestionBefore(const RecordedStep& before, const RecordedStep& next,
                                       std::size_t step, int count) {
    const auto was = ColouredMarks(before, count);
    Question question{step, {}, {}, AskingOf(next.marks)};
    for (const auto& mark : ColouredMarks(next, count)) {
        // The whole pair is compared, bar and kind. After red 4 and yellow 5, a step with red 5
        // and yellow 6 keeps nothing: bar 5 has changed colour, so both 5 and 6 are asked for.
        // After red 1 and yellow 2, a step with red 1 and yellow 3 tells 1 and asks for 3.
        const bool kept = std::find(was.begin(), was.end(), mark) != was.end();
        AddOnce(kept ? question.given : question.answer, mark.first);
    }
    // A bar marked in two colours, one of them kept, is known already.
    std::erase_if(question.answer, [&](int e) {
        return std::find(question.given.begin(), question.given.end(), e) != question.given.end();
    });
    // Tested only after the erasing: a step whose one new mark falls on a bar already told has
    // nothing left to ask.
    if (question.answer.empty()) {
        return std::nullopt;
    }
    std::sort(question.given.begin(), question.given.end());
    std::sort(question.answer.begin(), question.answer.end());
    return question;
}

std::vector<Question> QuestionsOf(const StepHistory& steps, int count) {
    std::vector<Question> questions;
    if (steps.Empty()) {
        return questions;
    }
    // Step 0 has no step before it and gets no question, so n steps yield at most n - 1 questions.
    RecordedStep before = steps.At(0);
    for (std::size_t k = 1; k < steps.Size(); ++k) {
        RecordedStep next = steps.At(k);
        if (auto question = QuestionBefore(before, next, k, count)) {
            questions.push_back(std::move(*question));
        }
        // Moved only once the question is built, since next must not be read afterwards.
        before = std::move(next);
    }
    return questions;
}

// Goes through the union of answer and choice. With answer 2 and 5, given 1 and chosen 1, 2 and 7,
// bars 1 and 2 are Right, 5 is Missed and 7 is Wrong, so the whole is not right. A told bar left
// unmarked does not enter the union and costs nothing.
Judgement Judge(const Question& question, const std::vector<int>& chosen) {
    Judgement judgement{question.step, false, {}, question.answer, question.asking};
    std::vector<int> all = question.answer;
    for (const int e : chosen) {
        AddOnce(all, e);
    }
    std::sort(all.begin(), all.end());
    const auto in = [](const std::vector<int>& set, int e) {
        return std::find(set.begin(), set.end(), e) != set.end();
    };
    bool right = true;
    for (const int e : all) {
        // A bar told in the question is marked by the step as well: marking it is no mistake.
        const bool asked = in(question.answer, e) || in(question.given, e);
        const bool marked = in(chosen, e);
        // An unmarked bar can only have come into the union from the answer, so the last case is a
        // missed one.
        const Verdict verdict = asked && marked ? Verdict::Right
                                : marked        ? Verdict::Wrong
                                                : Verdict::Missed;
        right = right && verdict == Verdict::Right;
        judgement.bars.push_back({e, verdict});
    }
    judgement.right = right;
    return judgement;
}

std::string AnswerText(const std::vector<int>& elements) {
    if (elements.empty()) {
        return "no element";
    }
    std::string text = elements.size() == 1 ? "element " : "elements ";
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (i > 0) {
            // For three elements, i = 1 puts a comma and i = 2, the last, puts "and" with no comma
            // before it.
            text += i + 1 == elements.size() ? " and " : ", ";
        }
        text += std::to_string(elements[i]);
    }
    return text;
}

// Expects a question with a non-empty answer, as QuestionBefore gives; the number of bars asked
// for is told, which is a hint to the student.
std::string QuestionText(const Question& question) {
    const std::size_t n = question.answer.size();
    std::string text =
        "Which " + (n == 1 ? std::string("element") : std::to_string(n) + " elements");
    switch (question.asking) {
    case Asking::Marked:
        text += " will be marked";
        break;
    case Asking::Markers:
        text += n == 1 ? " will a marker stand under" : " will markers stand under";
        break;
    case Asking::SectionEnds:
        text += n == 1 ? " will end a section" : " will end the sections";
        break;
    }
    if (question.given.empty()) {
        return text + " next?";
    }
    // "end the sections with element 1" would read as ending them by it.
    return text + (question.asking == Asking::SectionEnds ? ", with " : " with ") +
           AnswerText(question.given) + "?";
}

std::string JudgementText(const Judgement& judgement) {
    if (judgement.right) {
        return "Right, " + AnswerText(judgement.answer) + ".";
    }
    const bool one = judgement.answer.size() == 1;
    // Only the marker wording has to follow the number of bars; the other two read well before one
    // element or several.
    const char* const told = judgement.asking == Asking::SectionEnds ? "the sections end at "
                             : judgement.asking == Asking::Markers
                                 ? (one ? "the marker stands under " : "the markers stand under ")
                                 : "the step marks ";
    return "Not quite, " + std::string(told) + AnswerText(judgement.answer) + ".";
}

std::string ScoreText(int right, int asked) {
    return std::to_string(right) + " of " + std::to_string(asked);
}

std::string FinalScoreText(const std::string& title, int right, int asked) {
    // The noun follows the number asked, not the number right: "1 of 4 steps", but "0 of 1 step".
    return title + ": " + ScoreText(right, asked) + (asked == 1 ? " step" : " steps") +
           " predicted";
}

std::string FinalScoreSpeech(int right, int asked) {
    // No colon for the ear: a screen reader would say it.
    return ScoreText(right, asked) + (asked == 1 ? " step" : " steps") + " predicted.";
}

void Prediction::Start(const StepHistory* foretold, int count) {
    foretold_ = foretold;
    count_ = count;
    pending_.reset();
    choice_.clear();
    cursor_ = 0;
    last_.reset();
    right_ = asked_ = 0;
}

// The last judgement and the score are left alone, so they can be read until the next Start clears
// them.
void Prediction::Stop() {
    foretold_ = nullptr;
    pending_.reset();
    choice_.clear();
    cursor_ = 0;
}

// A question still waiting is dropped without being scored, because only Answer counts it. The
// reference returned is to the member itself, so its content changes with the next AskBefore,
// Answer, Stop or Start.
const std::optional<Question>& Prediction::AskBefore(std::size_t step) {
    pending_.reset();
    choice_.clear();
    cursor_ = 0;
    if (foretold_ == nullptr || step == 0 || step >= foretold_->Size()) {
        return pending_;
    }
    const RecordedStep before = foretold_->At(step - 1);
    pending_ = QuestionBefore(before, foretold_->At(step), step, count_);
    if (pending_) {
        const auto marks = ColouredMarks(before, count_);
        cursor_ = 1;
        if (!marks.empty()) {
            // Pairs compare by bar first, so this finds the lowest marked bar whatever its kind:
            // red 7 and yellow 3 give 3. The 1 set above stands where the step on screen marks
            // nothing.
            cursor_ = std::min_element(marks.begin(), marks.end())->first;
        }
    }
    return pending_;
}

void Prediction::Toggle(int element) {
    if (!pending_ || element < 1 || element > count_) {
        return;
    }
    const auto at = std::find(choice_.begin(), choice_.end(), element);
    if (at != choice_.end()) {
        choice_.erase(at);
    } else {
        // Inserting at the upper bound keeps the choice ascending, which the binary search in
        // Chosen relies on.
        choice_.insert(std::upper_bound(choice_.begin(), choice_.end(), element), element);
    }
}

bool Prediction::Chosen(int element) const {
    return std::binary_search(choice_.begin(), choice_.end(), element);
}

void Prediction::MoveCursor(int by) {
    if (pending_) {
        // The clamp needs count_ to be at least 1. A waiting question ensures that, since it asks
        // for a bar between 1 and count_.
        cursor_ = std::clamp(cursor_ + by, 1, count_);
    }
}

std::optional<Judgement> Prediction::Answer() {
    if (!pending_) {
        return std::nullopt;
    }
    // Judged before the question and the choice are cleared below. The judgement holds its own
    // copy of the answer, so it stays whole afterwards.
    Judgement judgement = Judge(*pending_, choice_);
    ++asked_;
    right_ += judgement.right ? 1 : 0;
    last_ = judgement;
    pending_.reset();
    choice_.clear();
    cursor_ = 0;
    return judgement;
}

} // namespace sortsteps
