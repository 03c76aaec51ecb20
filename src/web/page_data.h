#pragma once

#include "display/step_history.h"
#include "layout/key_table.h"
#include "lesson/lesson_run.h"
#include "web/web_lesson.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace sortsteps::web {

// What the page is told, as JSON texts it parses: everything it draws and says comes from here,
// so that the page itself holds no place, caption, colour or text of the window.

// Whether the page does what a key of the window does (the presenter view it has not).
bool OnPage(WindowAction action);
// What a key does on the page, for its key list.
std::string PageWhat(const look::KeyLook& row);
// A key row's keys as aria-keyshortcuts names them ("ArrowRight PageDown N").
std::string AriaKeys(const look::KeyLook& row);

// The row of the key table (from 0) that a key event's key ("ArrowRight", "n", " ") takes with
// Ctrl held or not, -1 for none or one the page does not have. While choosing (a question of
// predict mode waits) the rows that act ahead of the others, the choice keys, come first; else
// they take no key.
int PageKeyRow(std::string_view key, bool ctrl, bool choosing);

// What predict mode shows with the step on screen: "on", "asking", the "question", the bars
// "chosen" and the "cursor" while it waits; the "verdicts" of the answer judged on this step as
// [element, "right", "wrong" or "missed", colour] (a bar the step marks in the colour it
// marks it, a wrong one in the text's), their "judgement" and "verdictWords"; the "score" ("3 of
// 4" during the run; once it has ended, "final" and its final score). marks: the step on screen's
// (none while idle).
std::string PredictJson(const LessonRun& run, const GraphMarks* marks,
                        const look::PaletteColours& palette);

// text as a JSON string literal, quotes included.
std::string JsonText(std::string_view text);

// The window's look: the caption, the background colours, every control's place in twips with
// its caption, font and colours, the legend rows, the frames, both palettes, the keys with
// their actions and names, the sorts' names and titles, the element counts, the zoom steps and
// the auto-play speeds.
std::string LookJson();

// A picture of the graph and the marker strip: "bars" as [x, width, y2, colour] (every bar
// runs down to "y1"), "splits" and "markers" as [x, width, colour] or null, in twips and pixels.
std::string PictureJson(const GraphPicture& picture);

// What step k of the lesson's run shows: "picture", "legend" (four texts or null), "lines" and
// "values" (elements 1 to n).
std::string StepJson(const Lesson& lesson, std::size_t k, double twipsPerPixel, int splitWidth,
                     const look::PaletteColours& palette);

// The lesson's array after a full redraw, with the legend and lines the last run left.
std::string IdleJson(const Lesson& lesson, double twipsPerPixel,
                     const look::PaletteColours& palette);

// The array the lesson's run started from, after the full redraw that began the run, with the
// legend and lines standing at its first step.
std::string StartJson(const Lesson& lesson, double twipsPerPixel,
                      const look::PaletteColours& palette);

// Step k as sortsteps-trace writes an UpdateGraph call, for the page's test hook.
std::string TraceStepJson(const RecordedStep& step);

// The array's elements 1 to n.
std::string ValuesJson(const Values& values);

} // namespace sortsteps::web
