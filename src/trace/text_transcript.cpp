/*
 * Turns the calls of a running sort into readable text, written to the stream as they arrive.
 * ShowStepText only stores the narration; ShowStep prints it with the bars and split lines, so the
 * text has to be set before the step it belongs to, and it stays for later steps until replaced.
 * ShowLines has to come before the first step if every block is to carry its listing line. Done
 * reports the step number that ShowStep has been counting.
 */
#include "trace/text_transcript.h"

#include "display/step_colouring.h"

#include <algorithm>

namespace sortsteps {

namespace {

// Joins the elements from index 1 on with single spaces, leaving out slot 0: slots {0, 3, 1} give
// "3 1". With no elements the result is empty.
std::string ValueList(const Values& values) {
    std::string list;
    for (std::size_t i = 1; i < values.size(); ++i) {
        if (i > 1) {
            list += ' ';
        }
        list += std::to_string(values[i]);
    }
    return list;
}

// Only exactly 1 takes the singular: "1 move", but "0 moves".
std::string Counted(std::uint64_t number, const char* one, const char* many) {
    return std::to_string(number) + ' ' + (number == 1 ? one : many);
}

std::string CountsText(const SortCounts& counts) {
    return Counted(counts.comparisons, "comparison", "comparisons") + ", " +
           Counted(counts.exchanges, "exchange", "exchanges") + ", " +
           Counted(counts.moves, "move", "moves");
}

// A listing line as a step names it, without the indent that shows its nesting.
std::string_view WithoutIndent(std::string_view line) {
    // An empty or all-blank line makes the search return npos; min brings that down to the line's
    // size, so substr yields an empty view instead of throwing.
    return line.substr(std::min(line.find_first_not_of(' '), line.size()));
}

} // namespace

TextTranscript::TextTranscript(std::ostream& out, std::string_view title, const Values& values)
    : out_(out) {
    out_ << title << " of " << UpperBound(values) << " values: " << ValueList(values) << '\n'
         << "Bars are named by index, with their value in brackets.\n";
}

// Only the pointer to the counted run is kept, so the caller must keep that object alive until the
// last step. Null leaves out the "so far" lines.
void TextTranscript::ShowLines(Listing listing, const CountedRun* countsSoFar) {
    listing_ = listing;
    showLines_ = true;
    countsSoFar_ = countsSoFar;
    out_ << "\nListing:\n";
    for (std::size_t k = 0; k < listing.size(); ++k) {
        // Numbers below 10 get one more space, so that 9 and 10 line up on their last digit.
        out_ << (k + 1 < 10 ? "     " : "    ") << k + 1 << "  " << listing[k] << '\n';
    }
}

void TextTranscript::SetLegend(const LegendText& red, const LegendText& yellow,
                               const LegendText& green, const LegendText& blue) {
    const LegendRows legend{red, yellow, green, blue};
    // A repeated legend prints nothing. The stored one starts as four empty strings, which differ
    // from four absent rows, so a first call that clears all rows still prints "Legend: cleared".
    if (legend == legend_) {
        return;
    }
    legend_ = legend;
    static const char* const kRows[] = {"red", "yellow", "green", "blue"};
    out_ << "\nLegend:";
    bool any = false;
    for (std::size_t row = 0; row < legend.size(); ++row) {
        if (legend[row]) {
            out_ << "\n    " << kRows[row] << ": \"" << *legend[row] << '"';
            any = true;
        }
    }
    out_ << (any ? "\n" : " cleared\n");
}

void TextTranscript::ShowStepText(const std::string& line1, const std::string& line2,
                                  const std::string& line3) {
    lines_ = {line1, line2, line3};
}

void TextTranscript::ShowStep(const Values& DisplayArray, const GraphMarks& marks) {
    ++steps_;
    out_ << "\nStep " << steps_ << '\n';
    for (const std::string& line : lines_) {
        out_ << (line.empty() ? "    |" : "    | ") << line << '\n';
    }

    // The bars by the colour the step gives them; unmarked bars are blue and not listed.
    const int count = UpperBound(DisplayArray);
    // The order of this table is the order of the colour rows within a block; a colour without
    // bars gets no row.
    static const std::pair<BarColour, const char*> kColours[] = {{BarColour::Red, "red"},
                                                                 {BarColour::Yellow, "yellow"},
                                                                 {BarColour::Green, "green"},
                                                                 {BarColour::Hidden, "hidden"}};
    for (const auto& [colour, name] : kColours) {
        std::string bars;
        for (int i = 1; i <= count; ++i) {
            if (ColourOf(i, marks) == colour) {
                if (!bars.empty()) {
                    bars += ", ";
                }
                bars += std::to_string(i);
                bars += " (";
                bars += std::to_string(DisplayArray[static_cast<std::size_t>(i)]);
                bars += ')';
            }
        }
        if (!bars.empty()) {
            out_ << "    " << name << ": " << bars << '\n';
        }
    }

    // The place right of the last bar is where the split line left of bar count + 1 stands.
    std::string splits;
    // -1 means no line. ISplit1 names the bar to the right of its line, ISplit2 the bar to the
    // left: with 10 bars, an ISplit1 of 4 reads "before bar 4" and 11 reads "after bar 10".
    if (marks.ISplit1 != -1) {
        splits = marks.ISplit1 > count ? "after bar " + std::to_string(count)
                                       : "before bar " + std::to_string(marks.ISplit1);
    }
    if (marks.ISplit2 != -1) {
        if (!splits.empty()) {
            splits += ", ";
        }
        splits += "after bar " + std::to_string(marks.ISplit2);
    }
    if (!splits.empty()) {
        out_ << "    split lines: " << splits << '\n';
    }

    if (showLines_) {
        const int line = StepLine();
        out_ << "    line " << line;
        if (line >= 1 && static_cast<std::size_t>(line) <= listing_.size()) {
            out_ << ": " << WithoutIndent(listing_[static_cast<std::size_t>(line) - 1]);
        }
        out_ << '\n';
    }
    if (countsSoFar_ != nullptr) {
        // steps_ was already raised for this step, while the counted run is indexed from 0: step 1
        // reads At(0).
        out_ << "    so far: "
             << CountsText(countsSoFar_->At(static_cast<std::size_t>(steps_) - 1).sort) << '\n';
    }
}

void TextTranscript::Done(const Values& values) {
    out_ << "\nDone after " << steps_ << (steps_ == 1 ? " step" : " steps") << ": "
         << ValueList(values) << '\n';
}

void TextTranscript::Counts(const SortCounts& counts) {
    out_ << "Counted: " << CountsText(counts) << '\n';
}

} // namespace sortsteps
