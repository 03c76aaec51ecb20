// The window's controls and where they stand. Every control is placed from its geometry in
// twips; the layout is made for the maximized window and nothing moves at run time.

#include "app/frm_sortmain.h"

#include "display/twips.h"
#include "display/zoom.h"

#include "display/graph_colours.h"
#include "sorting/fill.h"

#include <QFont>

#include <algorithm>
#include <string_view>

namespace sortsteps {

namespace {

QFont Verdana(double points) {
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(points);
    return font;
}

struct Twips {
    int left, top, width, height;
};

struct LabelLook {
    Twips place;
    const char* text;
    Qt::Alignment alignment;
    double points;
    QColor textColour; // invalid: the default text colour
    bool border = false;
    QColor background = {}; // invalid: transparent
};

struct ButtonLook {
    const char* name;
    int left, top, width, height;
    QColor background;
};

constexpr double kStepTextPoints = 14.25;
constexpr double kButtonPoints = 11.25;
constexpr double kCountPoints = 15.75;

const QColor kQuadratic{0, 255, 0};
const QColor kLogarithmic{128, 128, 255};
const QColor kControlButtons{255, 128, 128};

// Which button starts which sort (by the sort's name), with its caption, in creation order.
struct SortButtonPlace {
    std::string_view sort;
    const char* caption;
    const char* name;
    int left, top;
    QColor background;
    QPushButton* WindowControls::*member;
};
constexpr int kSortButtonWidth = 1455;
constexpr int kButtonHeight = 495;
using W = WindowControls;
const SortButtonPlace kSortButtons[] = {
    {"simple", "Simple", "cmd_Simple", 8880, 7080, kQuadratic, &W::cmd_Simple},
    {"bubble", "Bubble", "cmd_Bubble", 8880, 7680, kQuadratic, &W::cmd_Bubble},
    {"bubble-exit", "Bubble Exit", "cmd_BubbleStop", 8880, 8280, kQuadratic, &W::cmd_BubbleStop},
    {"selection", "Selection", "cmd_Selection", 8880, 8880, kQuadratic, &W::cmd_Selection},
    {"insertion", "Insertion", "cmd_Insertion", 8880, 9600, kQuadratic, &W::cmd_Insertion},
    {"merge", "Merge", "cmd_Merge", 10680, 7080, kLogarithmic, &W::cmd_Merge},
    {"shell", "Shell", "cmd_Shell", 10680, 7680, kLogarithmic, &W::cmd_Shell},
    {"quick", "Quick", "cmd_Quick", 10680, 8280, kLogarithmic, &W::cmd_Quick},
};

const Twips kFrames[] = {
    {240, 120, 14775, 6735},   // Image6: graph area and marker strip
    {8760, 6960, 1695, 2535},  // Image5: Simple, Bubble, Bubble Exit, Selection
    {8760, 9480, 1695, 735},   // Image4: Insertion
    {10560, 6960, 1695, 1935}, // Image2: Merge, Shell, Quick
    {8760, 6960, 3495, 3855},  // Image3: both sort columns and their labels
    {12480, 6960, 2655, 3855}, // Image1: the control column
};

} // namespace

void frm_SortMain::CreateControls() {
    const double t = LayoutTwipsPerPixel();
    // Every control is remembered with its twips, so that a zoom can place it again.
    const auto place = [this, t](QWidget* widget, const Twips& r, double points = 0) {
        layout_.Add(widget, {r.left, r.top, r.width, r.height, points}, t);
    };
    const QColor defaultText = palette().color(QPalette::WindowText);

    setWindowTitle(QStringLiteral("Next"));
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, QColor(0, 192, 192));
    setPalette(windowPalette);
    setAutoFillBackground(true);
    resize(TwipsToPixels(10515, t), TwipsToPixels(9225, t));

    // Graph area and marker strip; the strip is created later, so it lies over the graph's
    // bottom 15 twips.
    ui_.Picture1 = new PictureArea(this, 14775, kGraphHeight, t);
    place(ui_.Picture1, {240, 120, 14775, kGraphHeight});
    ui_.Picture1->SetBackColour(QColor(128, 255, 255));
    ui_.Picture2 = new PictureArea(this, 14775, 375, t);
    place(ui_.Picture2, {240, 6480, 14775, 375});
    ui_.Picture2->SetBackColour(palette().color(QPalette::Button));
    graph_ = std::make_unique<GraphView>(*ui_.Picture1, *ui_.Picture2, [this] { pump_.Process(); });

    const auto makeLabel = [&](const LabelLook& look) {
        auto* label = new TextLabel(this);
        place(label, look.place, look.points);
        label->setFont(Verdana(look.points));
        label->SetText(QString::fromUtf8(look.text));
        label->SetTextAlignment(look.alignment);
        label->SetTextColour(look.textColour.isValid() ? look.textColour : defaultText);
        label->SetBorder(look.border);
        if (look.background.isValid()) {
            label->SetOpaqueBackground(look.background);
        }
        label->SetScheduler(&frames_);
        return label;
    };

    // Title and step text.
    ui_.lbl_SortType =
        makeLabel({{240, 6960, 8415, 375}, "", Qt::AlignHCenter, kStepTextPoints, {}});
    ui_.lbl_1 = makeLabel({{240, 7320, 8415, 375}, "", Qt::AlignLeft, kStepTextPoints, {}});
    ui_.lbl_2 = makeLabel({{240, 7680, 8415, 375}, "", Qt::AlignLeft, kStepTextPoints, {}});
    ui_.lbl_3 = makeLabel({{240, 8040, 8415, 375}, "", Qt::AlignLeft, kStepTextPoints, {}});

    // Legend: a sample line from x = 240 to 1680 twips and a label beside it, per row.
    const auto makeSample = [&](int y, const QColor& colour) {
        auto* line =
            new LineControl(this, QPointF(240 / t, y / t), QPointF(1680 / t, y / t), 8, colour);
        layout_.AddLine(line, 240, 1680, y, 8);
        return line;
    };
    // Their colours are the palette's: the bars' own, and darker green and blue texts.
    const GraphPalette& colours = PaletteFor(PaletteId::Default);
    ui_.lin_exred = makeSample(8760, colours.red);
    ui_.lin_exyellow = makeSample(9120, colours.yellow);
    ui_.lin_exgreen = makeSample(9480, colours.green);
    ui_.lin_exblue = makeSample(9840, colours.blue);
    ui_.lbl_red =
        makeLabel({{1800, 8640, 6855, 375}, "", Qt::AlignLeft, kStepTextPoints, colours.redText});
    ui_.lbl_yellow = makeLabel(
        {{1800, 9000, 6855, 375}, "", Qt::AlignLeft, kStepTextPoints, colours.yellowText});
    ui_.lbl_green =
        makeLabel({{1800, 9360, 6855, 375}, "", Qt::AlignLeft, kStepTextPoints, colours.greenText});
    ui_.lbl_blue =
        makeLabel({{1800, 9720, 6855, 375}, "", Qt::AlignLeft, kStepTextPoints, colours.blueText});
    annotations_ = std::make_unique<StepAnnotations>(
        std::array<StepAnnotations::LegendRow, 4>{{{ui_.lin_exred, ui_.lbl_red},
                                                   {ui_.lin_exyellow, ui_.lbl_yellow},
                                                   {ui_.lin_exgreen, ui_.lbl_green},
                                                   {ui_.lin_exblue, ui_.lbl_blue}}},
        std::array<TextLabel*, 3>{ui_.lbl_1, ui_.lbl_2, ui_.lbl_3});

    // Push buttons are drawn in exactly their own background colour.
    const auto makeButton = [&](const QString& caption, const ButtonLook& look) {
        auto* button = new QPushButton(caption, this);
        place(button, {look.left, look.top, look.width, look.height}, kButtonPoints);
        button->setObjectName(QString::fromUtf8(look.name));
        button->setFont(Verdana(kButtonPoints));
        button->setStyleSheet(
            // The style's own focus rectangle would tint the face; the window's focus frame
            // is drawn outside the button instead.
            QStringLiteral("QPushButton { background-color: %1; border: 1px solid black; "
                           "outline: none; }"
                           "QPushButton:pressed { border: 2px solid black; }"
                           "QPushButton:disabled { color: gray; }")
                .arg(look.background.name()));
        return button;
    };

    for (const SortButtonPlace& button : kSortButtons) {
        const auto entry = std::find_if(sorts_.begin(), sorts_.end(),
                                        [&](const SortEntry& e) { return e.name == button.sort; });
        // Every table the window is given names the same eight sorts.
        if (entry == sorts_.end()) {
            qFatal("no sort named %s for %s", button.sort.data(), button.name);
        }
        ui_.*button.member = makeButton(QString::fromUtf8(button.caption),
                                        {button.name, button.left, button.top, kSortButtonWidth,
                                         kButtonHeight, button.background});
        ui_.SortButtons[static_cast<std::size_t>(entry - sorts_.begin())] = ui_.*button.member;
    }

    // The group labels under the two sort columns: coloured text on black.
    const auto makeGroupLabel = [&](int left, const char* text, const QColor& colour) {
        return makeLabel({{left, 10320, 1695, 375},
                          text,
                          Qt::AlignHCenter,
                          kCountPoints,
                          colour,
                          false,
                          Qt::black});
    };
    ui_.Label2 = makeGroupLabel(8760, "N * N", QColor(0, 255, 0));
    ui_.Label3 = makeGroupLabel(10560, "N Lg(N)", QColor(0, 0, 255));

    // Control column.
    ui_.cmd_Fill =
        makeButton("Fill", {"cmd_Fill", 12600, 7080, 2415, kButtonHeight, kControlButtons});
    ui_.cmd_Next =
        makeButton("Next", {"cmd_Next", 12600, 7680, 2415, kButtonHeight, kControlButtons});
    ui_.cmd_Finish =
        makeButton("Finish", {"cmd_Finish", 12600, 8280, 2415, kButtonHeight, kControlButtons});
    ui_.cmd_pause =
        makeButton("Pause", {"cmd_pause", 12600, 8880, 2415, kButtonHeight, kControlButtons});
    ui_.cmd_Show =
        makeButton("Hide Steps", {"cmd_Show", 12600, 9480, 2415, kButtonHeight, kControlButtons});
    ui_.scr_NumElement = new QScrollBar(Qt::Horizontal, this);
    ui_.scr_NumElement->setObjectName(QStringLiteral("scr_NumElement"));
    place(ui_.scr_NumElement, {12600, 10200, 2415, 495});
    ui_.scr_NumElement->setRange(kFirstCountPosition, kLastCountPosition);
    ui_.scr_NumElement->setSingleStep(1);
    ui_.scr_NumElement->setPageStep(1);
    ui_.scr_NumElement->setValue(kFirstCountPosition);
    // A dragged thumb applies its count on release only; the label follows it meanwhile.
    ui_.scr_NumElement->setTracking(false);
    ui_.scr_NumElement->setFocusPolicy(Qt::StrongFocus);
    // Qt's scroll bars invert their keys by default, so that the left arrow key would add.
    ui_.scr_NumElement->setInvertedControls(false);

    // Count row.
    ui_.Label1 = makeLabel(
        {{240, 10320, 7455, 495}, "Number of Elements:", Qt::AlignLeft, kStepTextPoints, {}, true});
    ui_.lbl_NumElements = makeLabel(
        {{7800, 10320, 855, 495}, "400", Qt::AlignHCenter, kCountPoints, QColor(255, 0, 0), true});

    // Framing rectangles last, so that their outlines show over what they enclose.
    for (const Twips& frame : kFrames) {
        place(new FrameRectangle(this), frame);
    }
    ui_.focusFrame = new FocusFrame(this);

    ui_.Picture1->SetScheduler(&frames_);
    ui_.Picture2->SetScheduler(&frames_);
    DescribeControls();
    announcer_ = std::make_unique<Announcer>(
        this, Announcer::Labels{
                  ui_.lbl_SortType, {ui_.lbl_1, ui_.lbl_2, ui_.lbl_3}, ui_.lbl_NumElements});

    // The lesson panel stands beside the layout, made when first asked for.
    lesson_ = std::make_unique<LessonRoom>(LessonRoom::Window{
        this, announcer_.get(), &browser_, &frames_,
        [this](QWidget* panel) {
            layout_.Add(panel,
                        {layout_.Extent().width() + LessonPlace::kGap, LessonPlace::kTop,
                         LessonPlace::kWidth, LessonPlace::kHeight},
                        LayoutTwipsPerPixel());
        },
        [this] {
            SetZoom({layout_.Percent(), layout_.Fits()});
        },
        [this](const FillChoice& choice) {
            shape_ = choice.shape;
            typedValues_ = choice.values;
        },
        [this] {
            return FillChoice{shape_, typedValues_};
        }});
}

void frm_SortMain::DescribeControls() {
    // The caption stays "Next"; a screen reader names the window by the program, so that the
    // caption is not taken for the button.
    setAccessibleName(QStringLiteral("sortsteps"));
    // Buttons and labels are named by their captions and texts; the rest is named here.
    // A sort button says what its sort does, as its tooltip does.
    for (const KeyRow& row : KeyTable()) {
        if (row.button != nullptr && !row.description.empty()) {
            findChild<QPushButton*>(QString::fromUtf8(row.button))
                ->setAccessibleDescription(Utf8Text(row.description));
        }
    }
    ui_.cmd_Fill->setAccessibleDescription(
        QStringLiteral("Fills the array with new random values."));
    // Short and fixed: the steps are announced as they come (see Announcer).
    ui_.cmd_Next->setAccessibleDescription(
        QStringLiteral("Shows the next step of the running sort."));
    ui_.cmd_Finish->setAccessibleDescription(
        QStringLiteral("Runs the sort to its end without waiting for Next."));
    ui_.cmd_pause->setAccessibleDescription(
        QStringLiteral("Goes back to showing one step at a time, each after Next."));
    ui_.cmd_Show->setAccessibleDescription(
        QStringLiteral("Turns the drawing of the steps off or on; the step texts go on."));
    ui_.scr_NumElement->setAccessibleName(QStringLiteral("Number of Elements"));
    ui_.scr_NumElement->setAccessibleDescription(
        QStringLiteral("Chooses how many elements to sort: ten times its position, 10 to 400."));
    ui_.Picture1->setAccessibleName(QStringLiteral("Graph"));
    ui_.Picture1->setAccessibleDescription(
        QStringLiteral("One bar per element, as high as its value; the legend says what the "
                       "colours of a step mean."));
    ui_.Picture2->setAccessibleName(QStringLiteral("Markers"));
    ui_.Picture2->setAccessibleDescription(
        QStringLiteral("Short lines under the bars that the step marks."));
    ui_.lbl_SortType->setAccessibleDescription(QStringLiteral("The running sort, or the fill"));
    const QString stepLine = QStringLiteral("Step text, line %1");
    ui_.lbl_1->setAccessibleDescription(stepLine.arg(1));
    ui_.lbl_2->setAccessibleDescription(stepLine.arg(2));
    ui_.lbl_3->setAccessibleDescription(stepLine.arg(3));
    const QString legendRow = QStringLiteral("Legend, %1 row");
    ui_.lbl_red->setAccessibleDescription(legendRow.arg("red"));
    ui_.lbl_yellow->setAccessibleDescription(legendRow.arg("yellow"));
    ui_.lbl_green->setAccessibleDescription(legendRow.arg("green"));
    ui_.lbl_blue->setAccessibleDescription(legendRow.arg("blue"));
    ui_.lbl_NumElements->setAccessibleDescription(QStringLiteral("Number of Elements"));
}

void frm_SortMain::ApplyLayout() {
    const double t = LayoutTwipsPerPixel();
    layout_.Apply(t);
    ui_.Picture1->SetTwipsPerPixel(t);
    ui_.Picture2->SetTwipsPerPixel(t);
    graph_->SetSplitWidth(ZoomedPixels(1, layout_.Percent()));
    if (keys_ != nullptr) {
        keys_->ListFontChanged();
    }
}

double frm_SortMain::LayoutTwipsPerPixel() const {
    return layout_.TwipsPerPixel(TwipsPerPixel(this));
}

} // namespace sortsteps
