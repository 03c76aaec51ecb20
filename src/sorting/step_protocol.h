#pragma once

#include "sorting/values.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace sortsteps {

// A legend text that is left out hides its row; a given text, even an empty one, shows it.
using LegendText = std::optional<std::string>;

// The legend rows red, yellow, green, blue and the three step lines, as they stand.
using LegendRows = std::array<LegendText, 4>;
using StepLines = std::array<std::string, 3>;

// The index parameters of one step. The first six use -1 for "not shown"; the five optional
// ones are absent instead, and which of them are present selects how the bars are coloured.
struct GraphMarks {
    int ISplit1 = -1;
    int ISplit2 = -1;
    int IRed = -1;
    int IYellow = -1;
    int IGreen = -1;
    int iHide = -1;
    std::optional<int> IStart = std::nullopt;
    std::optional<int> IStep = std::nullopt;
    std::optional<int> ILeft = std::nullopt;
    std::optional<int> IMiddle = std::nullopt;
    std::optional<int> IRight = std::nullopt;

    bool operator==(const GraphMarks&) const = default;
};

// Calls f(name, value) for each mark by its name here, in this order: the first six always, the
// optional ones where present. For writers that name the marks (the trace's records, the page's
// copy of them), so that both name and order them alike.
template <typename F> void ForEachGivenMark(const GraphMarks& marks, F&& f) {
    f(std::string_view("ISplit1"), marks.ISplit1);
    f(std::string_view("ISplit2"), marks.ISplit2);
    f(std::string_view("IRed"), marks.IRed);
    f(std::string_view("IYellow"), marks.IYellow);
    f(std::string_view("IGreen"), marks.IGreen);
    f(std::string_view("iHide"), marks.iHide);
    for (const auto& [name, value] : {std::pair{std::string_view("IStart"), marks.IStart},
                                      std::pair{std::string_view("IStep"), marks.IStep},
                                      std::pair{std::string_view("ILeft"), marks.ILeft},
                                      std::pair{std::string_view("IMiddle"), marks.IMiddle},
                                      std::pair{std::string_view("IRight"), marks.IRight}}) {
        if (value) {
            f(name, *value);
        }
    }
}

// What a sort sees of the display: the three calls through which it narrates itself.
// The window draws and waits; the tests and the trace tool record.
class StepProtocol {
public:
    virtual ~StepProtocol() = default;

    // Shows the rows whose text is given, hides the others.
    virtual void SetLegend(const LegendText& red, const LegendText& yellow, const LegendText& green,
                           const LegendText& blue) = 0;

    // Writes the three lines that narrate the current step.
    virtual void ShowStepText(const std::string& line1, const std::string& line2,
                              const std::string& line3) = 0;

    // Shows one step and returns when the next one may begin. It may instead unwind with an
    // exception (the window does so when it closes mid-run); the sorts are exception-neutral:
    // they hold nothing that an unwinding would leak, and leave the array as the step shows it.
    void UpdateGraph(const Values& DisplayArray, int ISplit1, int ISplit2, int IRed, int IYellow,
                     int IGreen, int iHide, std::optional<int> IStart = std::nullopt,
                     std::optional<int> IStep = std::nullopt,
                     std::optional<int> ILeft = std::nullopt,
                     std::optional<int> IMiddle = std::nullopt,
                     std::optional<int> IRight = std::nullopt) {
        stepLine_ = std::exchange(nextLine_, 0);
        ShowStep(DisplayArray, GraphMarks{ISplit1, ISplit2, IRed, IYellow, IGreen, iHide, IStart,
                                          IStep, ILeft, IMiddle, IRight});
    }

    // The same, for a step whose marks are gathered already (a step shown again).
    void UpdateGraph(const Values& DisplayArray, const GraphMarks& marks) {
        stepLine_ = std::exchange(nextLine_, 0);
        ShowStep(DisplayArray, marks);
    }

    // Names the line of the sort's listing (listings.h) that the next UpdateGraph shows. A sort
    // calls it just before the step, so the line comes from the sort itself, not from its texts.
    void AtLine(int line) { nextLine_ = line; }

    // The listing line of the step being shown (inside ShowStep) or shown last; 0 when none was
    // named for it.
    int StepLine() const { return stepLine_; }

    // Clears the legend: every row left out.
    void ClearLegend() { SetLegend(std::nullopt, std::nullopt, std::nullopt, std::nullopt); }

    // Clears the three lines without a step.
    void ClearStepText() { ShowStepText("", "", ""); }

protected:
    // What UpdateGraph does, with its index parameters gathered in one place.
    virtual void ShowStep(const Values& DisplayArray, const GraphMarks& marks) = 0;

private:
    int nextLine_ = 0;
    int stepLine_ = 0;
};

} // namespace sortsteps
