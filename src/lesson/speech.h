#pragma once

#include "display/step_history.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace sortsteps {

// What a screen reader says, built from what is shown: the same words in the window and on the
// web page.

// A text closed by a full stop, unless it ends in punctuation already; trimmed, and empty where
// it holds nothing.
std::string Sentence(std::string_view text);
// One step for the ear: the news first, in a few words, with the marked bars' values
// ("Compare 10 and 9, 300 and 900.", "Swap 4 and 7."), for the lines the sorts write; lines it
// does not know are said as ScreenSpeech says them. No colon, semicolon or ellipsis, which a
// screen reader reads out as words. A step that shows no text and marks no bar, the end of a
// pass, is said as PassEndSpeech says it after lineBefore, the first line of the step before.
std::string StepSpeech(const RecordedStep& step, int count, std::string_view lineBefore = {});
// One step as the screen shows it: its lines that are not empty, each closed by a full stop, then
// each legend role that marks bars among elements 1 to count, with those bars ("Current Element,
// element 10, 1200."). A role of more than three bars names their range, or their number where they
// have gaps.
std::string ScreenSpeech(const RecordedStep& step, int count);
// A step that shows no text and marks no bar, the end of a pass: which pass ended, from the
// first line of the step before ("Pass 1"), and what now stands in order before the split
// line at splitAt: "Pass 1 done, element 1 in place."
std::string PassEndSpeech(std::string_view lineBefore, int splitAt);
// A step of the history shown again: "Step k of m." (k from 1) before the step's own words.
std::string RevisitSpeech(std::size_t position, std::size_t steps, const std::string& stepSpeech);
// The end of a run: "Bubble Sort, 45 steps, sorted."
std::string RunEndSpeech(const std::string& title, std::size_t steps);
// Auto-play stopped by the key P on step k (from 1) of a run of steps: "Paused at step 41 of
// 120." (steps 0: not known, left out).
std::string PausedSpeech(std::size_t step, std::size_t steps);
// A line of a sort's pseudo-code for the ear: a colon or semicolon becomes a comma, ", ..., "
// "to", and " - ", " * " and " / " are said as the operations, which a screen reader would
// otherwise read out as "colon", "dash", "star", "slash" or "dot dot dot"; trimmed.
std::string SpokenListingLine(std::string_view line);
// A switch the user turned: "Sound on.", "Lesson panel off."
std::string SwitchSpeech(std::string_view what, bool on);
// A fill of count elements asked for: "50 new values."
std::string FillSpeech(int count);
// The applied count: "50 elements".
std::string CountSpeech(int count);
// One bar as the graph offers it to be explored: "Element 3 of 10, 4800", and the legend role
// that marks it in the step on screen (", Current Element"), if any.
std::string BarSpeech(int element, int count, int value, const std::string& role);
// The legend role of bar element in a shown step: the text of the legend row of its colour, or
// empty where its colour has no row with a text.
std::string RoleOfBar(const RecordedStep& step, int element);

} // namespace sortsteps
