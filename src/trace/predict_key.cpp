/*
 * Derives the questions from the recorded steps with QuestionsOf, then prints a head line with the
 * array and one line per question with its answer.
 */
#include "trace/predict_key.h"

#include "lesson/predict.h"

#include <cctype>

namespace sortsteps {

namespace {

// The cast to unsigned char is needed because toupper is undefined for negative char values; empty
// text comes back unchanged.
std::string Capitalized(std::string text) {
    if (!text.empty()) {
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    }
    return text;
}

} // namespace

void WritePredictKey(std::ostream& out, std::string_view title, const Values& values,
                     const StepHistory& steps) {
    const int count = UpperBound(values);
    const std::vector<Question> questions = QuestionsOf(steps, count);
    out << title << " of " << count << " values, " << questions.size()
        << (questions.size() == 1 ? " question:" : " questions:");
    // Elements start at index 1, so slot 0 is skipped.
    for (std::size_t i = 1; i < values.size(); ++i) {
        out << ' ' << values[i];
    }
    out << "\nBars are named by index; each question is asked while the step before it shows.\n";
    if (!questions.empty()) {
        out << '\n';
    }
    for (const Question& question : questions) {
        // question.step counts from 0: a stored 2 prints as "Step 3".
        out << "Step " << question.step + 1 << "  " << QuestionText(question) << "  "
            << Capitalized(AnswerText(question.answer)) << ".\n";
    }
}

} // namespace sortsteps
