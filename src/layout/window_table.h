#pragma once

#include "sorting/array_limits.h"
#include "sorting/sort_table.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace sortsteps::look {

// The window's look as plain data: where every control stands in twips, its caption, its font
// size and its colours. The desktop window and the web page are both laid out from this one
// table, so neither holds a position, a caption or a colour of its own.

// A 24-bit colour.
struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// A control's rectangle in twips, from the window's top-left corner.
struct TwipBox {
    int left, top, width, height;
};

enum class TextAlign { Left, Centre };

// Every font is Verdana (the chart's too), in sizes given in twips (20 to the point).
inline constexpr std::string_view kFontFamily = "Verdana";
inline constexpr int kStepTextFont = 285; // 14.25 pt
inline constexpr int kButtonFont = 225;   // 11.25 pt
inline constexpr int kCountFont = 315;    // 15.75 pt

inline constexpr double FontPoints(int fontTwips) {
    return fontTwips / 20.0;
}

inline constexpr std::string_view kWindowCaption = "Next";
// The client area of the window before it is maximized.
inline constexpr int kClientWidth = 10515;
inline constexpr int kClientHeight = 9225;
inline constexpr Rgb kWindowBackground{0, 192, 192};
inline constexpr Rgb kGraphBackground{128, 255, 255};
// Where the toolkit gives no colour of its own (the page): the texts, borders and outlines, and
// the marker strip, which takes the buttons' face colour.
inline constexpr Rgb kPlainText{0, 0, 0};
inline constexpr Rgb kButtonFace{239, 239, 239};
inline constexpr Rgb kDisabledText{128, 128, 128};

// The graph area and, created after it so that it lies over the graph's bottom 15 twips, the
// marker strip.
inline constexpr TwipBox kGraphArea{240, 120, 14775, kGraphHeight};
inline constexpr TwipBox kMarkerStrip{240, 6480, 14775, 375};

// A label: its place, design caption, alignment, font, text colour (none: the plain text
// colour), a thin border, and an opaque background (none: transparent).
struct LabelLook {
    std::string_view name;
    TwipBox place;
    std::string_view text;
    TextAlign align;
    int fontTwips;
    std::optional<Rgb> textColour = std::nullopt;
    bool border = false;
    std::optional<Rgb> background = std::nullopt;
};

// The title and the three step lines.
inline constexpr LabelLook kTitleLabel{
    "lbl_SortType", {240, 6960, 8415, 375}, "", TextAlign::Centre, kStepTextFont};
inline constexpr std::array<LabelLook, 3> kStepLineLabels{{
    {"lbl_1", {240, 7320, 8415, 375}, "", TextAlign::Left, kStepTextFont},
    {"lbl_2", {240, 7680, 8415, 375}, "", TextAlign::Left, kStepTextFont},
    {"lbl_3", {240, 8040, 8415, 375}, "", TextAlign::Left, kStepTextFont},
}};

// A legend row: a sample line from x1 to x2 at y, width pixels wide, in the row's bar colour,
// and the label beside it in the row's text colour (both the palette's).
struct LegendRowLook {
    std::string_view sampleName;
    int x1, x2, y, width;
    LabelLook label;
};
inline constexpr std::array<LegendRowLook, 4> kLegendRows{{
    {"lin_exred",
     240,
     1680,
     8760,
     8,
     {"lbl_red", {1800, 8640, 6855, 375}, "", TextAlign::Left, kStepTextFont}},
    {"lin_exyellow",
     240,
     1680,
     9120,
     8,
     {"lbl_yellow", {1800, 9000, 6855, 375}, "", TextAlign::Left, kStepTextFont}},
    {"lin_exgreen",
     240,
     1680,
     9480,
     8,
     {"lbl_green", {1800, 9360, 6855, 375}, "", TextAlign::Left, kStepTextFont}},
    {"lin_exblue",
     240,
     1680,
     9840,
     8,
     {"lbl_blue", {1800, 9720, 6855, 375}, "", TextAlign::Left, kStepTextFont}},
}};

// A push button, drawn in exactly its background colour; a sort button names its sort.
struct ButtonLook {
    std::string_view name;
    std::string_view caption;
    TwipBox place;
    Rgb background;
    std::string_view sort = {};
};
inline constexpr Rgb kQuadraticButtons{0, 255, 0};
inline constexpr Rgb kLogarithmicButtons{128, 128, 255};
inline constexpr Rgb kControlButtonColour{255, 128, 128};
inline constexpr int kSortButtonWidth = 1455;
inline constexpr int kButtonHeight = 495;

// A sort button as written here: its sort, its object name and its top edge. Its caption
// comes from the sort's row, its column and colour from the sort's family.
struct SortButtonRow {
    std::string_view sort;
    std::string_view name;
    int top;
};

// The sort buttons in creation order, which is also the order of their keys 1 to 8.
inline constexpr std::array<SortButtonRow, kButtonSorts> kSortButtonRows{{
    {"simple", "cmd_Simple", 7080},
    {"bubble", "cmd_Bubble", 7680},
    {"bubble-exit", "cmd_BubbleStop", 8280},
    {"selection", "cmd_Selection", 8880},
    {"insertion", "cmd_Insertion", 9600},
    {"merge", "cmd_Merge", 7080},
    {"shell", "cmd_Shell", 7680},
    {"quick", "cmd_Quick", 8280},
}};

// The order in which the window enables and disables the sort buttons, as places in
// kSortButtonRows: the program has always changed Shell before Merge, unlike their places on
// the form and in the sort table, and screen readers are told of the changes in this order.
inline constexpr std::array<std::size_t, kButtonSorts> kSortButtonChangeOrder{0, 1, 2, 3,
                                                                              4, 6, 5, 7};

// The sort buttons in creation order, each made from its row and its sort's row.
inline constexpr std::array<ButtonLook, kButtonSorts> kSortButtons = [] {
    std::array<ButtonLook, kButtonSorts> buttons{};
    for (std::size_t b = 0; b < kButtonSorts; ++b) {
        const SortButtonRow& row = kSortButtonRows[b];
        const SortRow& sort = kSortRows[SortIndex(row.sort)];
        const bool quadratic = sort.family == SortFamily::Quadratic;
        buttons[b] =
            ButtonLook{row.name,
                       sort.caption,
                       {quadratic ? 8880 : 10680, row.top, kSortButtonWidth, kButtonHeight},
                       quadratic ? kQuadraticButtons : kLogarithmicButtons,
                       sort.name};
    }
    return buttons;
}();

// Each of the window's sorts has exactly one button, and each permutation is one.
constexpr bool SortButtonsCoverTheButtonSorts() {
    std::array<int, kButtonSorts> buttonsOf{};
    std::array<int, kButtonSorts> changesOf{};
    for (std::size_t b = 0; b < kButtonSorts; ++b) {
        const std::size_t s = SortIndex(kSortButtonRows[b].sort);
        if (s >= kButtonSorts || kSortButtonChangeOrder[b] >= kButtonSorts) {
            return false;
        }
        ++buttonsOf[s];
        ++changesOf[kSortButtonChangeOrder[b]];
    }
    for (std::size_t s = 0; s < kButtonSorts; ++s) {
        if (buttonsOf[s] != 1 || changesOf[s] != 1) {
            return false;
        }
    }
    return true;
}
static_assert(SortButtonsCoverTheButtonSorts(),
              "every sort of the first rows needs a button of its own");

// The group labels under the two sort columns: coloured text on black.
inline constexpr std::array<LabelLook, 2> kGroupLabels{{
    {"Label2",
     {8760, 10320, 1695, 375},
     "N * N",
     TextAlign::Centre,
     kCountFont,
     Rgb{0, 255, 0},
     false,
     Rgb{0, 0, 0}},
    {"Label3",
     {10560, 10320, 1695, 375},
     "N Lg(N)",
     TextAlign::Centre,
     kCountFont,
     Rgb{0, 0, 255},
     false,
     Rgb{0, 0, 0}},
}};

// The control column.
inline constexpr std::array<ButtonLook, 5> kControlButtons{{
    {"cmd_Fill", "Fill", {12600, 7080, 2415, kButtonHeight}, kControlButtonColour},
    {"cmd_Next", "Next", {12600, 7680, 2415, kButtonHeight}, kControlButtonColour},
    {"cmd_Finish", "Finish", {12600, 8280, 2415, kButtonHeight}, kControlButtonColour},
    {"cmd_pause", "Pause", {12600, 8880, 2415, kButtonHeight}, kControlButtonColour},
    {"cmd_Show", "Hide Steps", {12600, 9480, 2415, kButtonHeight}, kControlButtonColour},
}};
// The captions of the step-display toggle: steps drawn, and steps hidden.
inline constexpr std::string_view kHideStepsCaption = "Hide Steps";
inline constexpr std::string_view kShowStepsCaption = "Show Steps";

inline constexpr std::string_view kCountBarName = "scr_NumElement";
inline constexpr TwipBox kCountBar{12600, 10200, 2415, 495};

// The count row.
inline constexpr LabelLook kCountCaption{"Label1",
                                         {240, 10320, 7455, 495},
                                         "Number of Elements:",
                                         TextAlign::Left,
                                         kStepTextFont,
                                         std::nullopt,
                                         true};
inline constexpr LabelLook kCountLabel{
    "lbl_NumElements", {7800, 10320, 855, 495}, "400", TextAlign::Centre,
    kCountFont,        Rgb{255, 0, 0},          true};

// The framing rectangles, drawn last so that their outlines show over what they enclose.
inline constexpr std::array<TwipBox, 6> kFrames{{
    {240, 120, 14775, 6735},   // graph area and marker strip
    {8760, 6960, 1695, 2535},  // Simple, Bubble, Bubble Exit, Selection
    {8760, 9480, 1695, 735},   // Insertion
    {10560, 6960, 1695, 1935}, // Merge, Shell, Quick
    {8760, 6960, 3495, 3855},  // both sort columns and their labels
    {12480, 6960, 2655, 3855}, // the control column
}};

// The caption of the lesson panel's choice of the fill's shape.
inline constexpr std::string_view kLessonChoiceCaption = "Fill and count change make:";

// The panel's place beside the layout, in twips: as narrow as lets a 1024-pixel projector hold the
// layout and the panel at 70 %, and taller than the layout, since screens have height to spare.
struct LessonPanelPlace {
    static constexpr int kGap = 120; // from the layout's right edge
    static constexpr int kTop = 120;
    static constexpr int kWidth = 6600;
    static constexpr int kHeight = 11900;
};

// How far the controls reach, in twips from the window's top-left corner: what a zoom to fit
// must show.
struct TwipSize {
    int width = 0, height = 0;
};
constexpr TwipSize LayoutExtent() {
    TwipSize extent;
    const auto reach = [&extent](const TwipBox& b) {
        extent.width = std::max(extent.width, b.left + b.width);
        extent.height = std::max(extent.height, b.top + b.height);
    };
    reach(kGraphArea);
    reach(kMarkerStrip);
    reach(kTitleLabel.place);
    for (const LabelLook& l : kStepLineLabels) {
        reach(l.place);
    }
    for (const LegendRowLook& row : kLegendRows) {
        reach({0, 0, std::max(row.x1, row.x2), row.y});
        reach(row.label.place);
    }
    for (const ButtonLook& b : kSortButtons) {
        reach(b.place);
    }
    for (const LabelLook& l : kGroupLabels) {
        reach(l.place);
    }
    for (const ButtonLook& b : kControlButtons) {
        reach(b.place);
    }
    reach(kCountBar);
    reach(kCountCaption.place);
    reach(kCountLabel.place);
    for (const TwipBox& f : kFrames) {
        reach(f);
    }
    return extent;
}

} // namespace sortsteps::look
