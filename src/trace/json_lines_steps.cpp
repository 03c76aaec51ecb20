/*
 * Turns the calls a sort makes on its step protocol into JSON text, one object per line. Each
 * record is assembled in the shared buffer line_: Begin empties it and writes the call's name, the
 * Add helpers append further members, and End closes the object and writes the line to out_.
 * Records must therefore be built one at a time, in that order. ShowStep also advances steps_, the
 * running total that Done and Counts report.
 */
#include "trace/json_lines_steps.h"

#include <charconv>

namespace sortsteps {

std::string JsonString(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    for (const char c : text) {
        switch (c) {
        case '"':
            quoted += "\\\"";
            break;
        case '\\':
            quoted += "\\\\";
            break;
        case '\b':
            quoted += "\\b";
            break;
        case '\f':
            quoted += "\\f";
            break;
        case '\n':
            quoted += "\\n";
            break;
        case '\r':
            quoted += "\\r";
            break;
        case '\t':
            quoted += "\\t";
            break;
        default:
            // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative
            // there, pass this test and be escaped one by one.
            if (static_cast<unsigned char>(c) < 0x20) {
                quoted += "\\u00";
                quoted += kHex[(c >> 4) & 0xF];
                quoted += kHex[c & 0xF];
            } else {
                quoted += c; // UTF-8 passes through unchanged
            }
        }
    }
    quoted += '"';
    return quoted;
}

void JsonLinesSteps::SetLegend(const LegendText& red, const LegendText& yellow,
                               const LegendText& green, const LegendText& blue) {
    Begin("SetLegend");
    const std::pair<std::string_view, const LegendText*> rows[] = {
        {"red", &red}, {"yellow", &yellow}, {"green", &green}, {"blue", &blue}};
    for (const auto& [key, text] : rows) {
        if (text->has_value()) { // a row left out has no key; a given empty one is ""
            line_ += ",\"";
            line_ += key;
            line_ += "\":";
            line_ += JsonString(**text);
        }
    }
    End();
}

void JsonLinesSteps::ShowStepText(const std::string& line1, const std::string& line2,
                                  const std::string& line3) {
    Begin("ShowStepText");
    line_ += ",\"lines\":[";
    line_ += JsonString(line1);
    line_ += ',';
    line_ += JsonString(line2);
    line_ += ',';
    line_ += JsonString(line3);
    line_ += ']';
    End();
}

void JsonLinesSteps::ShowStep(const Values& DisplayArray, const GraphMarks& marks) {
    // Counted before the record is built, so the first step has steps_ at 1 and looks up its
    // counts at index 0 below.
    ++steps_;
    Begin("UpdateGraph");
    ForEachGivenMark(marks, [this](std::string_view key, int value) { AddNumber(key, value); });
    if (lines_) {
        // UpdateGraph sets the step's line before it calls ShowStep, so this is the current step's
        // line, or 0 if the sort named none.
        AddNumber("line", StepLine());
    }
    if (countsSoFar_ != nullptr) {
        const SortCounts counts = countsSoFar_->At(steps_ - 1).sort;
        AddNumber("comparisons", static_cast<long long>(counts.comparisons));
        AddNumber("exchanges", static_cast<long long>(counts.exchanges));
        AddNumber("moves", static_cast<long long>(counts.moves));
    }
    AddValues(DisplayArray);
    End();
}

void JsonLinesSteps::Done(const Values& values) {
    Begin("Done");
    AddNumber("steps", static_cast<long long>(steps_));
    AddValues(values);
    End();
}

void JsonLinesSteps::Counts(const SortCounts& counts) {
    Begin("Counts");
    AddNumber("steps", static_cast<long long>(steps_));
    AddNumber("comparisons", static_cast<long long>(counts.comparisons));
    AddNumber("exchanges", static_cast<long long>(counts.exchanges));
    AddNumber("moves", static_cast<long long>(counts.moves));
    End();
}

void JsonLinesSteps::Begin(std::string_view call) {
    line_.clear();
    line_ += "{\"call\":\"";
    line_ += call;
    line_ += '"';
}

// The leading comma relies on Begin having written the "call" member first. The key goes in
// unescaped, so it must need no JSON escaping.
void JsonLinesSteps::AddNumber(std::string_view key, long long number) {
    line_ += ",\"";
    line_ += key;
    line_ += "\":";
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, number);
    // to_chars writes no terminating zero, so result.ptr marks the end of the digits.
    line_.append(digits, result.ptr);
}

// Elements 1 to n; element 0 is no bar.
void JsonLinesSteps::AddValues(const Values& values) {
    // An array that is empty or holds only element 0 gives [].
    line_ += ",\"values\":[";
    for (std::size_t i = 1; i < values.size(); ++i) {
        if (i > 1) {
            line_ += ',';
        }
        // A 16-bit value takes at most six characters, as in -32768.
        char digits[8];
        const auto result = std::to_chars(digits, digits + sizeof digits, values[i]);
        line_.append(digits, result.ptr);
    }
    line_ += ']';
}

void JsonLinesSteps::End() {
    line_ += "}\n";
    out_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
}

} // namespace sortsteps
