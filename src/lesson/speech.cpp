#include "lesson/speech.h"

#include "display/step_colouring.h"

#include <array>
#include <cctype>
#include <vector>

namespace sortsteps {

namespace {

std::string_view Trimmed(std::string_view text) {
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && space(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string Capitalized(std::string text) {
    if (!text.empty()) {
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    }
    return text;
}

constexpr std::array<BarColour, 4> kRowColours{BarColour::Red, BarColour::Yellow, BarColour::Green,
                                               BarColour::Blue};

std::string RowText(const RecordedStep& step, std::size_t row) {
    return std::string(Trimmed(step.legend[row].value_or("")));
}

std::string BarsOfRole(const std::vector<int>& bars, const Values& values) {
    const auto value = [&](int i) {
        return static_cast<std::size_t>(i) < values.size() ? values[static_cast<std::size_t>(i)]
                                                           : 0;
    };
    if (bars.size() <= 3) {
        std::string named;
        for (const int i : bars) {
            if (!named.empty()) {
                named += " and ";
            }
            named += "element " + std::to_string(i) + ", " + std::to_string(value(i));
        }
        return named;
    }
    if (bars.back() - bars.front() + 1 == static_cast<int>(bars.size())) {
        return "elements " + std::to_string(bars.front()) + " to " + std::to_string(bars.back());
    }
    return std::to_string(bars.size()) + " elements";
}

} // namespace

std::string Sentence(std::string_view text) {
    std::string_view t = Trimmed(text);
    // A trailing ellipsis is read out as "dot dot dot".
    while (t.ends_with("...")) {
        t = Trimmed(t.substr(0, t.size() - 3));
    }
    if (t.empty() || t.ends_with('.') || t.ends_with('!') || t.ends_with('?')) {
        return std::string(t);
    }
    return std::string(t) + '.';
}

std::string RoleOfBar(const RecordedStep& step, int element) {
    const BarColour colour = ColourOf(element, step.marks);
    for (std::size_t row = 0; row < kRowColours.size(); ++row) {
        if (kRowColours[row] == colour) {
            return RowText(step, row);
        }
    }
    return {};
}

std::string StepSpeech(const RecordedStep& step, int count) {
    std::vector<std::string> parts;
    for (const std::string& line : step.lines) {
        std::string s = Sentence(line);
        if (!s.empty()) {
            parts.push_back(std::move(s));
        }
    }
    for (std::size_t row = 0; row < kRowColours.size(); ++row) {
        const std::string role = RowText(step, row);
        if (role.empty()) {
            continue;
        }
        std::vector<int> bars;
        for (int i = 1; i <= count; ++i) {
            if (ColourOf(i, step.marks) == kRowColours[row]) {
                bars.push_back(i);
            }
        }
        if (!bars.empty()) {
            // A comma, not a colon: a screen reader reads a colon out as a word.
            parts.push_back(Capitalized(role) + ", " + BarsOfRole(bars, step.values) + '.');
        }
    }
    std::string text;
    for (const std::string& part : parts) {
        if (!text.empty()) {
            text += ' ';
        }
        text += part;
    }
    return text;
}

std::string RevisitSpeech(std::size_t position, std::size_t steps, const std::string& stepSpeech) {
    std::string text =
        "Step " + std::to_string(position + 1) + " of " + std::to_string(steps) + '.';
    if (!stepSpeech.empty()) {
        text += ' ' + stepSpeech;
    }
    return text;
}

std::string RunEndSpeech(const std::string& title, std::size_t steps) {
    return title + ", " + std::to_string(steps) + (steps == 1 ? " step" : " steps") + ", sorted.";
}

std::string PausedSpeech(std::size_t step, std::size_t steps) {
    std::string text = "Paused at step " + std::to_string(step);
    if (steps != 0) {
        text += " of " + std::to_string(steps);
    }
    return text + ".";
}

std::string PassEndSpeech(std::string_view lineBefore, int splitAt) {
    const std::string before = Sentence(lineBefore);
    const bool pass = before.rfind("Pass ", 0) == 0;
    std::string text = pass ? before.substr(0, before.size() - 1) + " done" : "Done";
    const int last = splitAt - 1;
    if (last >= 1) {
        text += last == 1 ? ", element 1" : ", elements 1 to " + std::to_string(last);
        text += pass ? " in place" : " in order";
    }
    return text + ".";
}

std::string SwitchSpeech(std::string_view what, bool on) {
    return std::string(what) + (on ? " on." : " off.");
}

std::string FillSpeech(int count) {
    return std::to_string(count) + " new values.";
}

std::string CountSpeech(int count) {
    return std::to_string(count) + " elements";
}

std::string BarSpeech(int element, int count, int value, const std::string& role) {
    std::string text = "Element " + std::to_string(element) + " of " + std::to_string(count) +
                       ", " + std::to_string(value);
    if (!role.empty()) {
        text += ", " + role;
    }
    return text;
}

} // namespace sortsteps
