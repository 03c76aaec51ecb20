/*
 * Builds what a screen reader says from a recorded step's lines, legend and marks, and words the
 * announcements around a run. StepSpeech tries three sources in turn: ShortStepSpeech, which
 * recognises the wording of the lines; ScreenSpeech, which reads out lines and legend; and
 * PassEndSpeech, where both give nothing. The short form hangs on the exact wording of the lines,
 * so a reworded line drops to the longer speech without any error. Bars are numbered from 1 and
 * gathered in ascending order, which the wording of ranges depends on. Nothing here keeps state
 * between calls.
 */
#include "lesson/speech.h"

#include "display/step_colouring.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <regex>
#include <utility>
#include <vector>

namespace sortsteps {

namespace {

// The result is a view into the caller's text and must not outlive it.
std::string_view Trimmed(std::string_view text) {
    // The cast is needed because isspace is undefined for a negative char, which a byte beyond
    // ASCII can be.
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

// The index of a colour here is its legend row and its place in MarkedBars, so the order must
// agree with both.
constexpr std::array<BarColour, 4> kRowColours{BarColour::Red, BarColour::Yellow, BarColour::Green,
                                               BarColour::Blue};

std::string RowText(const RecordedStep& step, std::size_t row) {
    // The trimmed view is copied within the same expression, because value_or hands back a
    // temporary.
    return std::string(Trimmed(step.legend[row].value_or("")));
}

// Expects at least one bar, in ascending order. Bars 4 and 7 give "element 4, 300 and element 7,
// 900"; beyond three bars the values are left out to keep the speech short.
std::string BarsOfRole(const std::vector<int>& bars, const Values& values) {
    const auto value = [&](int i) {
        // The element number is the index itself, with no shift by one; an element without a value
        // is said as 0.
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
    // In an ascending list without duplicates the span equals the size only where there is no gap:
    // 2, 3, 4, 5 gives 5 - 2 + 1 = 4 and is said as a range, while 1, 4, 7, 10 spans 10 and is
    // said as "4 elements".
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
        // Trimmed again, so that no space is left before the full stop. A text of nothing but an
        // ellipsis ends up empty, and four dots leave one, which then serves as the full stop.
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

namespace {

// The bars of each legend colour among elements 1 to count.
struct MarkedBars {
    std::array<std::vector<int>, 4> byRow; // red, yellow, green, blue
};

// A bar has one colour and so lands in at most one row; a colour without a row is left out.
// Counting upwards makes front and back of each list its lowest and highest bar.
MarkedBars BarsOf(const RecordedStep& step, int count) {
    MarkedBars marked;
    for (int i = 1; i <= count; ++i) {
        const BarColour colour = ColourOf(i, step.marks);
        for (std::size_t row = 0; row < kRowColours.size(); ++row) {
            if (kRowColours[row] == colour) {
                marked.byRow[row].push_back(i);
            }
        }
    }
    return marked;
}

std::string ValueOf(const RecordedStep& step, int i) {
    // A negative number wraps to a huge index here and so falls under the same test, giving 0.
    const auto k = static_cast<std::size_t>(i);
    return std::to_string(k < step.values.size() ? step.values[k] : 0);
}

// "10, 300": a bar and its value.
std::string BarAndValue(const RecordedStep& step, int i) {
    return std::to_string(i) + ", " + ValueOf(step, i);
}

// "2 to 5", or the one bar: a part of the array by its ends.
std::string Stretch(const std::vector<int>& bars) {
    // Needs at least one bar, which callers check first. Only the two ends are said, so a gap
    // between them would go unheard.
    if (bars.size() == 1) {
        return std::to_string(bars.front());
    }
    return std::to_string(bars.front()) + " to " + std::to_string(bars.back());
}

bool Matches(const std::string& line, const char* pattern, std::smatch& m) {
    // The whole line has to fit the pattern, not just a part. The matches point into the line, so
    // it must live as long as m is read; that is why ShortStepSpeech keeps its trimmed lines in
    // named strings.
    return std::regex_match(line, m, std::regex(pattern));
}

// The step in a few words, the news first, for the step lines the sorts write; empty for
// lines it does not know.
std::string ShortStepSpeech(const RecordedStep& step, int count) {
    const std::string first(Trimmed(step.lines[0]));
    const std::string second(Trimmed(step.lines[1]));
    const std::string third(Trimmed(step.lines[2]));
    const MarkedBars bars = BarsOf(step, count);
    const std::vector<int>& red = bars.byRow[0];
    const std::vector<int>& yellow = bars.byRow[1];
    const std::vector<int>& green = bars.byRow[2];
    std::smatch m;
    std::smatch n;
    // The first form that fits wins. The forms down to the gap line take their bars from numbers
    // in the text, the later ones mostly from the colours.
    if (Matches(second, R"(Comparing Elements (\d+) and (\d+))", m)) {
        const int a = std::stoi(m[1]);
        const int b = std::stoi(m[2]);
        return "Compare " + m[1].str() + " and " + m[2].str() + ", " + ValueOf(step, a) + " and " +
               ValueOf(step, b) + '.';
    }
    if (Matches(second, R"(Comparing Parent Element (\d+) with its larger child, Element (\d+))",
                m)) {
        return "Parent " + BarAndValue(step, std::stoi(m[1])) + ", child " +
               BarAndValue(step, std::stoi(m[2])) + '.';
    }
    if (Matches(second, R"(so swap Elements (\d+) and (\d+))", m)) {
        return "Swap " + m[1].str() + " and " + m[2].str() + '.';
    }
    if (Matches(first, R"(Pass (\d+): the (\w+) digit)", m)) {
        // Tested before the plain pass line, because a bucket step carries the same first line and
        // would otherwise be said as the start of the pass. A second matcher keeps the pass match
        // intact for the return below.
        if (Matches(second, R"(Bucket (\d+): its next value goes to Element (\d+))", n)) {
            return "From bucket " + n[1].str() + " to " + BarAndValue(step, std::stoi(n[2])) + '.';
        }
        return "Pass " + m[1].str() + ", by the " + m[2].str() + " digit.";
    }
    // Both lines must fit, as the sentence needs a number from each: "Check 5, 300, smallest 2,
    // 100."
    if (Matches(second, R"(Best Candidate (\d+))", m) &&
        Matches(third, R"(Checking Element (\d+))", n)) {
        return "Check " + BarAndValue(step, std::stoi(n[1])) + ", smallest " +
               BarAndValue(step, std::stoi(m[1])) + '.';
    }
    if (Matches(second, R"(Swapped Element (\d+) with Element (\d+))", m)) {
        // An element swapped with itself has not moved, so "Swapped Element 3 with Element 3" is
        // said as "Element 3 stays."
        return m[1] == m[2] ? "Element " + m[1].str() + " stays."
                            : "Swap " + m[1].str() + " and " + m[2].str() + '.';
    }
    // The first line stays the same through one insertion, and the second tells how far it has
    // come; an empty second line is its start. A second line that fits none of the cases falls
    // through to the empty result, and StepSpeech then reads the step in full.
    if (Matches(first, R"(Looking for the location for Element (\d+))", m)) {
        if (second.empty()) {
            return "Insert " + BarAndValue(step, std::stoi(m[1])) + '.';
        }
        if (Matches(second, R"(Compare with Element (\d+))", n)) {
            return "Compare with " + BarAndValue(step, std::stoi(n[1])) + '.';
        }
        if (Matches(second, R"(Proper location found at (\d+))", n)) {
            return "Place found at " + n[1].str() + '.';
        }
        // Searching backwards from position 0 can only match there, so this tests for a prefix and
        // lets the rest of the line vary.
        if (second.rfind("Move the other", 0) == 0) {
            return "Make room.";
        }
        // The place is taken from the red bar, as the text tested here gives no number; with no
        // red bar the step is left to the longer speech.
        if (second.rfind("Then slot it", 0) == 0 && !red.empty()) {
            return "Insert at " + std::to_string(red.front()) + '.';
        }
    }
    if (Matches(first, R"(h = (\d+))", m) &&
        Matches(second, R"(Place Element (\d+) in its correct position)", n)) {
        return "Gap " + m[1].str() + ", place " + BarAndValue(step, std::stoi(n[1])) + '.';
    }
    // From here the text names no bar, so the colours must. A test for exactly one bar makes sure
    // there is no doubt which is meant; otherwise the longer speech takes over.
    if (first == "Select a pivot Element" && red.size() == 1) {
        return "Pivot " + BarAndValue(step, red.front()) + '.';
    }
    if (first.rfind("and put it at the extreme right", 0) == 0 && red.size() == 1) {
        return "Pivot to the end, " + std::to_string(red.front()) + '.';
    }
    if (first.rfind("Two Elements found to be incorrectly placed", 0) == 0 && yellow.size() == 1 &&
        green.size() == 1) {
        // Both positions come first and both values after, each time yellow before green: "Out of
        // place, 3 and 8, 700 and 200."
        return "Out of place, " + std::to_string(yellow.front()) + " and " +
               std::to_string(green.front()) + ", " + ValueOf(step, yellow.front()) + " and " +
               ValueOf(step, green.front()) + '.';
    }
    if (first == "so swap them" && yellow.size() == 1 && green.size() == 1) {
        return "Swap " + std::to_string(yellow.front()) + " and " + std::to_string(green.front()) +
               '.';
    }
    if (first.rfind("Then put the pivot element back", 0) == 0 && red.size() == 1) {
        return "Pivot in place at " + std::to_string(red.front()) + '.';
    }
    // Yellow and green are the two sections, each said by its ends: "Merge 1 to 2 with 3 to 4." A
    // section of one bar is said as that bar alone.
    if (first.rfind("The two subsections are sorted", 0) == 0 && !yellow.empty() &&
        !green.empty()) {
        return "Merge " + Stretch(yellow) + " with " + Stretch(green) + '.';
    }
    if (first == "Two sections merged." && !red.empty()) {
        return "Merged " + Stretch(red) + '.';
    }
    return {};
}

} // namespace

std::string StepSpeech(const RecordedStep& step, int count, std::string_view lineBefore) {
    std::string brief = ShortStepSpeech(step, count);
    if (brief.empty()) {
        brief = ScreenSpeech(step, count);
    }
    // Still empty only where no line has text and no legend role with a text marks a bar, so there
    // is nothing on screen to read.
    return brief.empty() ? PassEndSpeech(lineBefore, step.marks.ISplit1) : brief;
}

std::string ScreenSpeech(const RecordedStep& step, int count) {
    std::vector<std::string> parts;
    for (const std::string& line : step.lines) {
        std::string s = Sentence(line);
        if (!s.empty()) {
            parts.push_back(std::move(s));
        }
    }
    for (std::size_t row = 0; row < kRowColours.size(); ++row) {
        const std::string role = RowText(step, row);
        // A colour without a legend text is passed over even where bars carry it, since there is
        // no word for what it means.
        if (role.empty()) {
            continue;
        }
        std::vector<int> bars;
        // Gathered upwards, as the range test in BarsOfRole needs.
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

std::string SpokenListingLine(std::string_view line) {
    // No entry begins another, so their order does not matter. The operators are matched with
    // their spaces: "n - 1" becomes "n minus 1", while "n-1" stays as it is.
    static constexpr std::pair<std::string_view, std::string_view> kSaid[] = {
        {", ..., ", " to "},     {" - ", " minus "}, {" * ", " times "},
        {" / ", " divided by "}, {":", ","},         {";", ","}};
    std::string text;
    // Reads left to right and copies what no entry matches; replaced text is not looked at again.
    // "for i = 1, ..., n - 1:" becomes "for i = 1 to n minus 1," and loses its last comma below.
    for (std::string_view rest = Trimmed(line); !rest.empty();) {
        const auto said = std::find_if(std::begin(kSaid), std::end(kSaid),
                                       [&](const auto& s) { return rest.starts_with(s.first); });
        if (said != std::end(kSaid)) {
            text += said->second;
            rest.remove_prefix(said->first.size());
        } else {
            text += rest.front();
            rest.remove_prefix(1);
        }
    }
    // A closing colon leaves a comma where the sentence ends.
    while (!text.empty() && text.back() == ',') {
        text.pop_back();
    }
    return text;
}

std::string PausedSpeech(std::size_t step, std::size_t steps) {
    // The step already counts from 1 here, unlike the position in RevisitSpeech, so nothing is
    // added.
    std::string text = "Paused at step " + std::to_string(step);
    if (steps != 0) {
        text += " of " + std::to_string(steps);
    }
    return text + ".";
}

std::string PassEndSpeech(std::string_view lineBefore, int splitAt) {
    std::smatch m;
    // Kept in a named string because the match below points into it.
    const std::string before(Trimmed(lineBefore));
    // Only the opening words are taken: "Pass 2: the tens digit" gives "Pass 2". A line that does
    // not begin so gives a plain "Done".
    const bool pass = std::regex_search(before, m, std::regex(R"(^Pass \d+)"));
    std::string text = pass ? m[0].str() + " done" : "Done";
    // The split is the first bar after the ordered part: 5 gives "elements 1 to 4" and 2 gives
    // "element 1". At 1 or below nothing precedes it, and no elements are named.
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

// A bare phrase without a full stop, unlike FillSpeech.
std::string CountSpeech(int count) {
    return std::to_string(count) + " elements";
}

std::string BarSpeech(int element, int count, int value, const std::string& role) {
    std::string text = "Element " + std::to_string(element) + " of " + std::to_string(count) +
                       ", " + std::to_string(value);
    // An empty role, which RoleOfBar gives where the colour has no legend text, adds no stray
    // comma.
    if (!role.empty()) {
        text += ", " + role;
    }
    return text;
}

} // namespace sortsteps
