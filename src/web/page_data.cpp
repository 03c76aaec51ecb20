/*
 * Builds the JSON texts the page reads by plain string concatenation. The small writers at the top
 * each return one complete JSON value and List joins such values into an array, so the public
 * functions only nest them. LookJson writes the tables that belong to no lesson, PredictJson the
 * state of a run's questions, and StepJson, IdleJson and StartJson pass a picture made for a
 * lesson through PictureJson and add its values. Captions and messages go through JsonText, which
 * quotes them, while Colour returns bare text that its callers must put in quotes.
 */
#include "web/page_data.h"

#include "display/step_colouring.h"
#include "display/step_tone.h"
#include "layout/auto_play_speeds.h"
#include "layout/key_table.h"
#include "layout/run_modes.h"
#include "layout/window_table.h"
#include "lesson/lesson_run.h"
#include "lesson/predict.h"
#include "sorting/array_limits.h"
#include "sorting/shapes.h"

#include <cstdio>

namespace sortsteps::web {

namespace {

using namespace look;

// Seventeen significant digits let a double be read back as exactly the same value, so 0.1 is
// written as 0.10000000000000001. The argument must be finite, since JSON has no form for infinity
// or NaN.
std::string Number(double x) {
    // The longest text has a sign, 17 digits, a point and an exponent such as e-308, 24 characters
    // in all, so 32 bytes hold it with its end mark.
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", x);
    return text;
}

// Two hex digits for each part, so 255, 128, 0 becomes #ff8000. The eight bytes are just enough
// for the hash, six digits and the end mark, which holds while each part lies in 0 to 255.
std::string Colour(const Rgb& c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

// The four numbers carry no names, so their order of left, top, width and height is what a reader
// depends on.
std::string Box(const TwipBox& b) {
    return "[" + std::to_string(b.left) + "," + std::to_string(b.top) + "," +
           std::to_string(b.width) + "," + std::to_string(b.height) + "]";
}

std::string Label(const LabelLook& l) {
    std::string out = "{\"name\":" + JsonText(l.name) + ",\"place\":" + Box(l.place) +
                      ",\"text\":" + JsonText(l.text) +
                      ",\"align\":" + (l.align == TextAlign::Centre ? "\"center\"" : "\"left\"") +
                      ",\"points\":" + Number(FontPoints(l.fontTwips)) +
                      ",\"border\":" + (l.border ? "true" : "false");
    // A colour that is not set leaves its key out altogether instead of writing null, so a reader
    // has to test whether the key is there. The background below follows the same rule.
    if (l.textColour) {
        out += ",\"colour\":\"" + Colour(*l.textColour) + "\"";
    }
    if (l.background) {
        out += ",\"background\":\"" + Colour(*l.background) + "\"";
    }
    return out + "}";
}

std::string Button(const ButtonLook& b) {
    std::string out = "{\"name\":" + JsonText(b.name) + ",\"caption\":" + JsonText(b.caption) +
                      ",\"place\":" + Box(b.place) + ",\"background\":\"" + Colour(b.background) +
                      "\"";
    // Only a button that names a sort gets this key, which tells the sort buttons from the other
    // controls.
    if (!b.sort.empty()) {
        out += ",\"sort\":" + JsonText(b.sort);
    }
    return out + "}";
}

// The samples and the texts are both written in the order red, yellow, green, blue. The two arrays
// are matched by position, so a change of order in one must be made in the other.
std::string Palette(const PaletteColours& p) {
    return "{\"name\":" + JsonText(p.name) + ",\"neutral\":\"" + Colour(p.neutral) +
           "\",\"samples\":[\"" + Colour(p.red) + "\",\"" + Colour(p.yellow) + "\",\"" +
           Colour(p.green) + "\",\"" + Colour(p.blue) + "\"],\"texts\":[\"" + Colour(p.redText) +
           "\",\"" + Colour(p.yellowText) + "\",\"" + Colour(p.greenText) + "\",\"" +
           Colour(p.blueText) + "\"]}";
}

// Writes the items in their own order, with write turning each into a finished JSON value. Items 1
// and 2 give [1,2], and an empty range gives [].
template <typename Items, typename Write> std::string List(const Items& items, Write write) {
    std::string out = "[";
    for (const auto& item : items) {
        // The text starts as the opening bracket alone, so a size above 1 means an item is already
        // there and a comma is due. This relies on write returning some text for each item.
        if (out.size() > 1) {
            out += ",";
        }
        out += write(item);
    }
    return out + "]";
}

// A line that is not drawn becomes null rather than being dropped, so that the lines after it in a
// list keep their positions.
std::string Line(const std::optional<PictureLine>& line) {
    if (!line) {
        return "null";
    }
    return "[" + Number(line->x) + "," + std::to_string(line->width) + ",\"" +
           Colour(line->colour) + "\"]";
}

// A row without text is null, which stays distinct from a row whose text is empty.
std::string Legend(const LegendRows& legend) {
    return List(legend, [](const LegendText& row) { return row ? JsonText(*row) : "null"; });
}

std::string Lines(const StepLines& lines) {
    return List(lines, [](const std::string& line) { return JsonText(line); });
}

// The largest of predict mode's marks, in CSS pixels: seen on a phone's scaled graph too.
constexpr int kPredictMarkPixels = 12;
// The score's row in the lesson panel.
constexpr std::string_view kPredictCaption = "Predicted";

// These words go into the JSON without escaping, so they must stay free of quotes and backslashes.
// With no default case a compiler can point out a Verdict that has no word here; the return at the
// end serves only a value outside the enumeration.
const char* VerdictName(Verdict verdict) {
    switch (verdict) {
    case Verdict::Right:
        return "right";
    case Verdict::Wrong:
        return "wrong";
    case Verdict::Missed:
        return "missed";
    }
    return "";
}

// "Right: element 4. Wrong: elements 2 and 7. Missed: element 9." for the panel.
std::string VerdictWords(const Judgement& judgement) {
    std::string out;
    // The outer loop fixes the order of the sentences as right, wrong, missed, however the judged
    // bars are ordered. Within one verdict the bars keep the order they have in the judgement.
    for (const auto& [verdict, name] :
         {std::pair{Verdict::Right, "Right"}, std::pair{Verdict::Wrong, "Wrong"},
          std::pair{Verdict::Missed, "Missed"}}) {
        std::vector<int> bars;
        for (const JudgedBar& bar : judgement.bars) {
            if (bar.verdict == verdict) {
                bars.push_back(bar.element);
            }
        }
        // A verdict that no bar received adds no sentence, so a judgement without bars gives an
        // empty string.
        if (!bars.empty()) {
            out += (out.empty() ? "" : " ") + std::string(name) + ": " + AnswerText(bars) + ".";
        }
    }
    return out;
}

} // namespace

// Rewrites the browser's name of the key into the key table's spelling and then searches the
// table. "n" with Ctrl held becomes "N" and then "Ctrl+N"; a key outside the name list goes on
// under its own name.
int PageKeyRow(std::string_view key, bool ctrl, bool choosing) {
    static const std::vector<std::pair<std::string_view, std::string_view>> kNames{
        {"ArrowRight", "Right"}, {"ArrowLeft", "Left"}, {"ArrowUp", "Up"},   {"ArrowDown", "Down"},
        {"PageDown", "PgDown"},  {"PageUp", "PgUp"},    {"Enter", "Return"}, {" ", "Space"}};
    std::string name(key);
    for (const auto& [dom, portable] : kNames) {
        if (key == dom) {
            name = portable;
        }
    }
    // Only a single letter a to z is raised, so that the key finds the same row with or without
    // Shift. Longer names such as "Escape" must keep their case to match.
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') {
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
    }
    // The prefix comes last because both steps above look at the bare key: the letter test needs a
    // name one character long.
    if (ctrl) {
        name = "Ctrl+" + name;
    }
    const std::vector<KeyLook>& rows = KeyLooks();
    // Returns the first matching row in table order. The index counts the skipped rows too, so it
    // is also the position of the row in the "keys" array of LookJson, which lists the whole table
    // in the same order.
    const auto find = [&](bool ahead) {
        for (std::size_t r = 0; r < rows.size(); ++r) {
            if (!OnPage(rows[r].action) || rows[r].ahead != ahead) {
                continue;
            }
            for (const std::string_view k : rows[r].keys) {
                if (k == name) {
                    return static_cast<int>(r);
                }
            }
        }
        return -1;
    };
    // While a question waits, a row that acts ahead wins over an ordinary row with the same key. A
    // key that no such row takes still falls through to the ordinary rows, so the rest of the
    // keyboard goes on working.
    const int first = choosing ? find(true) : -1;
    return first >= 0 ? first : find(false);
}

// Every key is written on every call: with no question waiting or no judgement to show, the texts
// are empty strings and the verdicts an empty array. A reader therefore never has to test for a
// missing key.
std::string PredictJson(const LessonRun& run, const GraphMarks* marks,
                        const look::PaletteColours& palette) {
    const Prediction& p = run.Predicted();
    const std::optional<Question>& q = p.Pending();
    std::string out = std::string("{\"on\":") + (run.PredictOn() ? "true" : "false") +
                      ",\"asking\":" + (q ? "true" : "false") +
                      ",\"question\":" + JsonText(q ? QuestionText(*q) : std::string()) +
                      ",\"chosen\":" + List(p.Choice(), [](int e) { return std::to_string(e); }) +
                      ",\"cursor\":" + std::to_string(p.Cursor());
    const Judgement* judged = run.JudgementShown();
    out += ",\"verdicts\":";
    // The colours of the verdicts come from the marks of the step on screen, so without marks the
    // list stays empty. The judgement's texts below need no marks and are written all the same.
    if (judged != nullptr && marks != nullptr) {
        out += List(judged->bars, [&](const JudgedBar& bar) {
            // A bar judged wrong takes the plain text colour; a right or missed one takes the
            // colour the step itself gives that bar, adapted by ColourIn to the graph's
            // background.
            const Rgb colour =
                bar.verdict == Verdict::Wrong
                    ? kPlainText
                    : ColourIn(palette, ColourOf(bar.element, *marks), kGraphBackground);
            std::string item = "[";
            item += std::to_string(bar.element);
            item += ",\"";
            item += VerdictName(bar.verdict);
            item += "\",\"" + Colour(colour) + "\"]";
            return item;
        });
    } else {
        out += "[]";
    }
    out += ",\"judgement\":" + JsonText(judged != nullptr ? JudgementText(*judged) : std::string());
    out +=
        ",\"verdictWords\":" + JsonText(judged != nullptr ? VerdictWords(*judged) : std::string());
    out += ",\"score\":" + JsonText(run.ScoreShown());
    // After the run the score is its final one, a sentence of its own.
    out += std::string(",\"final\":") + (run.Running() ? "false" : "true");
    return out + "}";
}

std::string JsonText(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        // Where char is signed, a byte of a UTF-8 sequence such as 0xC3 is negative and would pass
        // the test for control characters below; as unsigned char it is 195 and is copied.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            // The escape takes six characters and the end mark, so eight bytes are enough.
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", u);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Starts at index 1 because elements are numbered from 1 and slot 0 is no element. Values of 0, 5,
// 3 give [5,3], and an array with slot 0 alone gives [].
std::string ValuesJson(const Values& values) {
    std::string out = "[";
    for (std::size_t i = 1; i < values.size(); ++i) {
        if (i > 1) {
            out += ",";
        }
        out += std::to_string(values[i]);
    }
    return out + "]";
}

// PageKeyRow, PageWhat and LookJson all ask this one test, so an action refused here takes no key
// and is marked as absent in the key list at the same time.
bool OnPage(WindowAction action) {
    return action != WindowAction::Presenter;
}

// Two actions have a wording of their own for the page, which replaces the table's text. Any other
// row keeps the table's text, with a note added if the page lacks the action.
std::string PageWhat(const KeyLook& row) {
    if (row.action == WindowAction::CopyPicture) {
        return "Copy the graph's picture";
    }
    if (row.action == WindowAction::SaveSteps) {
        return "Save the graph's picture as PNG";
    }
    return std::string(row.what) + (OnPage(row.action) ? "" : " (not on the page)");
}

std::string AriaKeys(const KeyLook& row) {
    std::string keys;
    for (const std::string_view key : row.keys) {
        std::string name(key);
        for (const auto& [portable, aria] :
             {std::pair{"Ctrl+", "Control+"}, std::pair{"Right", "ArrowRight"},
              std::pair{"Left", "ArrowLeft"}, std::pair{"PgDown", "PageDown"},
              std::pair{"PgUp", "PageUp"}}) {
            const std::string_view p(portable);
            // rfind from position 0 is a test for a prefix. A modifier, known by its final plus
            // sign, may have any key after it, so "Ctrl+C" becomes "Control+C"; a key name has to
            // match in full, so that "Right" is replaced but a longer name that begins with it is
            // not.
            if (name.rfind(p, 0) == 0 && (p.back() == '+' || name.size() == p.size())) {
                name = aria + name.substr(p.size());
            }
        }
        // The row's alternatives are separated by single blanks, the form aria-keyshortcuts
        // expects.
        keys += (keys.empty() ? "" : " ") + name;
    }
    return keys;
}

// Takes no lesson, so nothing here changes with the array or the run. Each key after the first
// brings its own leading comma, which is why the caption has to stay first.
std::string LookJson() {
    std::string out = "{";
    out += "\"caption\":" + JsonText(kWindowCaption);
    out += ",\"layoutSize\":[" + std::to_string(LayoutExtent().width) + "," +
           std::to_string(LayoutExtent().height) + "]";
    out += ",\"windowBackground\":\"" + Colour(kWindowBackground) + "\"";
    out += ",\"graphBackground\":\"" + Colour(kGraphBackground) + "\"";
    out += ",\"plainText\":\"" + Colour(kPlainText) + "\"";
    out += ",\"buttonFace\":\"" + Colour(kButtonFace) + "\"";
    out += ",\"disabledText\":\"" + Colour(kDisabledText) + "\"";
    // Both places are in twips, like the other boxes here; the page has to scale them to its own
    // pixels.
    out += ",\"graph\":" + Box(kGraphArea) + ",\"markers\":" + Box(kMarkerStrip);
    out += ",\"title\":" + Label(kTitleLabel);
    out += ",\"stepLines\":" + List(kStepLineLabels, Label);
    // A legend row pairs its sample line, given as x1, x2, y and width, with the label beside it.
    out += ",\"legend\":" + List(kLegendRows, [](const LegendRowLook& row) {
               return "{\"sample\":[" + std::to_string(row.x1) + "," + std::to_string(row.x2) +
                      "," + std::to_string(row.y) + "," + std::to_string(row.width) +
                      "],\"label\":" + Label(row.label) + "}";
           });
    out += ",\"sortButtons\":" + List(kSortButtons, Button);
    out += ",\"groupLabels\":" + List(kGroupLabels, Label);
    out += ",\"controlButtons\":" + List(kControlButtons, Button);
    out += ",\"buttonPoints\":" + Number(FontPoints(kButtonFont));
    out += ",\"hideSteps\":" + JsonText(kHideStepsCaption);
    out += ",\"showSteps\":" + JsonText(kShowStepsCaption);
    // The limits and the step are the constants of the array itself, so the page's count control
    // offers the range they set and needs no numbers of its own.
    out += ",\"countBar\":{\"name\":" + JsonText(kCountBarName) + ",\"place\":" + Box(kCountBar) +
           ",\"min\":" + std::to_string(kFewestElements) +
           ",\"max\":" + std::to_string(kMostElements) + ",\"step\":" + std::to_string(kCountStep) +
           "}";
    out += ",\"countCaption\":" + Label(kCountCaption);
    out += ",\"countLabel\":" + Label(kCountLabel);
    out += ",\"frames\":" + List(kFrames, Box);
    // The array holds addresses, so the palettes are not copied, and the lambda follows each
    // pointer. The order is default first, then colour-blind.
    out += ",\"palettes\":" + List(std::array{&kDefaultColours, &kColourBlindColours},
                                   [](const PaletteColours* p) { return Palette(*p); });
    out += ",\"sorts\":" + List(SortTable(), [](const SortEntry& s) {
               return "{\"name\":" + JsonText(s.name) + ",\"title\":" + JsonText(s.title) + "}";
           });
    // Rows stay in table order, and rows the page lacks are listed too with "onPage" false.
    // Leaving one out would shift the indices that PageKeyRow returns. Within a row, "keys" and
    // "names" run in parallel, one display name for each key.
    out += ",\"keys\":" + List(KeyLooks(), [](const KeyLook& k) {
               std::string row =
                   "{\"action\":" + JsonText(ActionName(k.action)) +
                   ",\"what\":" + JsonText(PageWhat(k)) +
                   ",\"onPage\":" + (OnPage(k.action) ? "true" : "false") +
                   ",\"ariaKeys\":" + JsonText(AriaKeys(k)) +
                   ",\"keys\":" + List(k.keys, [](std::string_view key) { return JsonText(key); }) +
                   ",\"names\":" +
                   List(k.keys, [](std::string_view key) { return JsonText(KeyDisplayName(key)); });
               // The tip is written only with a button, since it has nothing else to belong to.
               if (!k.button.empty()) {
                   row += ",\"button\":" + JsonText(k.button) + ",\"tip\":" + JsonText(KeyTip(k));
               }
               if (!k.description.empty()) {
                   row += ",\"description\":" + JsonText(k.description);
               }
               // A sort without a button starts by its name.
               if (k.button.empty() && !k.sort.empty()) {
                   row += ",\"sort\":" + JsonText(k.sort);
               }
               return row + "}";
           });
    // Split lines are dashed as Qt dashes them: four widths on, two off.
    out += ",\"dash\":[4,2]";
    out += ",\"finishStepsPerSecond\":" + std::to_string(kFinishStepsPerSecond);
    // The panel stands to the right of the window's layout, one gap beyond its width, so its left
    // edge lies outside "layoutSize" and the page must allow for the extra width.
    out += ",\"panel\":" +
           Box(TwipBox{LayoutExtent().width + LessonPanelPlace::kGap, LessonPanelPlace::kTop,
                       LessonPanelPlace::kWidth, LessonPanelPlace::kHeight});
    out += ",\"tone\":{\"ms\":" + std::to_string(StepTone::kMilliseconds) +
           ",\"fadeMs\":" + std::to_string(StepTone::kFadeMilliseconds) +
           ",\"amplitude\":" + Number(StepTone::kAmplitude) + "}";
    out += ",\"shapeCaption\":" + JsonText(kLessonChoiceCaption);
    out += ",\"shapes\":" + List(ShapeNames(), [](const ShapeName& s) { return JsonText(s.name); });
    out += ",\"fontFamily\":" + JsonText(kFontFamily);
    out += ",\"autoPlaySpeeds\":" + List(kAutoPlaySpeeds, [](int s) { return std::to_string(s); });
    out += ",\"defaultAutoPlaySpeed\":" + std::to_string(kDefaultAutoPlaySpeed);
    // Predict mode's marks along the graph's top: at most this many CSS pixels, and narrower
    // than a bar's spacing.
    out += ",\"predictMark\":" + std::to_string(kPredictMarkPixels);
    out += ",\"predictCaption\":" + JsonText(kPredictCaption);
    return out + "}";
}

// Bars are written as x, width, y2 and colour, without their lower end, which is given once as
// "y1" for the whole picture.
std::string PictureJson(const GraphPicture& picture) {
    // The first bar can speak for all because NeutralPicture, where each picture begins, gives
    // every bar the same lower end. A picture without bars has no first one to ask, hence the 0.
    const double y1 = picture.bars.empty() ? 0 : picture.bars.front().y1;
    std::string out = "{\"y1\":" + Number(y1) + ",\"bars\":";
    out += List(picture.bars, [](const PictureLine& bar) {
        return "[" + Number(bar.x) + "," + std::to_string(bar.width) + "," + Number(bar.y2) +
               ",\"" + Colour(bar.colour) + "\"]";
    });
    // Splits and markers are told apart only by position, so an absent one has to appear as null
    // through Line.
    out += ",\"splits\":" + List(picture.splits, Line);
    out += ",\"markers\":" + List(picture.markers, Line);
    return out + "}";
}

// The picture is computed afresh from the recorded values and marks, so the same step can be
// written at any scale, split width or palette without running the sort again. The index k is
// handed on without a check here.
std::string StepJson(const Lesson& lesson, std::size_t k, double twipsPerPixel, int splitWidth,
                     const look::PaletteColours& palette) {
    const RecordedStep step = lesson.Steps().At(k);
    return "{\"picture\":" +
           PictureJson(StepPicture(step.values, step.marks, lesson.HeightScale(), twipsPerPixel,
                                   splitWidth, palette)) +
           ",\"legend\":" + Legend(step.legend) + ",\"lines\":" + Lines(step.lines) +
           ",\"values\":" + ValuesJson(step.values) + "}";
}

// Uses the neutral colours and no marks, for an array that no step is showing. The legend and
// lines come from the lesson, which keeps them after a run has ended.
std::string IdleJson(const Lesson& lesson, double twipsPerPixel,
                     const look::PaletteColours& palette) {
    return "{\"picture\":" +
           PictureJson(
               NeutralPicture(lesson.Array(), lesson.HeightScale(), twipsPerPixel, palette)) +
           ",\"legend\":" + Legend(lesson.FinalLegend()) +
           ",\"lines\":" + Lines(lesson.FinalLines()) +
           ",\"values\":" + ValuesJson(lesson.Array()) + "}";
}

// Draws the array saved before the sort changed it, at the same height scale as the run's steps,
// so the bars do not change size when the first step follows.
std::string StartJson(const Lesson& lesson, double twipsPerPixel,
                      const look::PaletteColours& palette) {
    return "{\"picture\":" +
           PictureJson(
               NeutralPicture(lesson.RunStart(), lesson.HeightScale(), twipsPerPixel, palette)) +
           ",\"values\":" + ValuesJson(lesson.RunStart()) + "}";
}

std::string TraceStepJson(const RecordedStep& step) {
    std::string out = "{\"call\":\"UpdateGraph\"";
    // Only the marks that were given appear, each as a key of its own between "call" and "values".
    // The names are written without escaping, so they must be plain identifiers.
    ForEachGivenMark(step.marks, [&out](std::string_view key, int value) {
        out += ",\"" + std::string(key) + "\":" + std::to_string(value);
    });
    return out + ",\"values\":" + ValuesJson(step.values) + ",\"legend\":" + Legend(step.legend) +
           ",\"lines\":" + Lines(step.lines) + "}";
}

} // namespace sortsteps::web
