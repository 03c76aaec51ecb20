// The window's controls and where they stand. Every control is placed from its geometry in
// twips; the layout is made for the maximized window and nothing moves at run time.

#include "app/frm_sortmain.h"

#include "display/twips.h"
#include "display/zoom.h"

#include "display/graph_colours.h"
#include "layout/window_table.h"
#include "sorting/fill.h"

#include <QFont>
#include <QScreen>

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace sortsteps {

namespace {

using namespace look;

QFont Verdana(int fontTwips) {
    QFont font(QString::fromUtf8(kFontFamily.data(), static_cast<qsizetype>(kFontFamily.size())));
    font.setPointSizeF(FontPoints(fontTwips));
    return font;
}

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

Qt::Alignment AlignmentOf(TextAlign align) {
    return align == TextAlign::Centre ? Qt::AlignHCenter : Qt::AlignLeft;
}

// The controls of the sort buttons, in the order of the look's table.
using W = WindowControls;
constexpr std::array<QPushButton * W::*, kButtonSorts> kSortButtonMembers{
    &W::cmd_Simple,    &W::cmd_Bubble, &W::cmd_BubbleStop, &W::cmd_Selection,
    &W::cmd_Insertion, &W::cmd_Merge,  &W::cmd_Shell,      &W::cmd_Quick,
};
static_assert(kSortButtonMembers.size() == kSortButtons.size());
constexpr std::array<QPushButton * W::*, 5> kControlButtonMembers{
    &W::cmd_Fill, &W::cmd_Next, &W::cmd_Finish, &W::cmd_pause, &W::cmd_Show};
static_assert(kControlButtonMembers.size() == kControlButtons.size());

} // namespace

void frm_SortMain::CreateControls() {
    using namespace look;
    const double t = LayoutTwipsPerPixel();
    // Every control is remembered with its twips, so that a zoom can place it again.
    const auto place = [this, t](QWidget* widget, const TwipBox& r, double points = 0) {
        layout_.Add(widget, {r.left, r.top, r.width, r.height, points}, t);
    };
    const QColor defaultText = palette().color(QPalette::WindowText);

    setWindowTitle(Text(kWindowCaption));
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, ToQColor(kWindowBackground));
    setPalette(windowPalette);
    setAutoFillBackground(true);
    resize(TwipsToPixels(kClientWidth, t), TwipsToPixels(kClientHeight, t));

    // Graph area and marker strip; the strip is created later, so it lies over the graph's
    // bottom 15 twips.
    ui_.Picture1 = new PictureArea(this, kGraphArea.width, kGraphArea.height, t);
    place(ui_.Picture1, kGraphArea);
    ui_.Picture1->SetBackColour(ToQColor(kGraphBackground));
    ui_.Picture2 = new PictureArea(this, kMarkerStrip.width, kMarkerStrip.height, t);
    place(ui_.Picture2, kMarkerStrip);
    ui_.Picture2->SetBackColour(palette().color(QPalette::Button));
    graph_ = std::make_unique<GraphView>(*ui_.Picture1, *ui_.Picture2, [this] { pump_.Process(); });

    const auto makeLabel = [&](const LabelLook& look,
                               std::optional<QColor> textColour = std::nullopt) {
        auto* label = new TextLabel(this);
        const double points = FontPoints(look.fontTwips);
        place(label, look.place, points);
        label->setFont(Verdana(look.fontTwips));
        label->SetText(Text(look.text));
        label->SetTextAlignment(AlignmentOf(look.align));
        if (!textColour) {
            textColour = look.textColour ? ToQColor(*look.textColour) : defaultText;
        }
        label->SetTextColour(*textColour);
        label->SetBorder(look.border);
        if (look.background) {
            label->SetOpaqueBackground(ToQColor(*look.background));
        }
        label->SetScheduler(&frames_);
        return label;
    };

    // Title and step text.
    ui_.lbl_SortType = makeLabel(kTitleLabel);
    ui_.lbl_1 = makeLabel(kStepLineLabels[0]);
    ui_.lbl_2 = makeLabel(kStepLineLabels[1]);
    ui_.lbl_3 = makeLabel(kStepLineLabels[2]);

    // Legend: a sample line and a label beside it, per row.
    const auto makeSample = [&](const LegendRowLook& row, const QColor& colour) {
        auto* line = new LineControl(this, QPointF(row.x1 / t, row.y / t),
                                     QPointF(row.x2 / t, row.y / t), row.width, colour);
        layout_.AddLine(line, row.x1, row.x2, row.y, row.width);
        return line;
    };
    // Their colours are the palette's: the bars' own, and darker green and blue texts.
    const GraphPalette& colours = PaletteFor(PaletteId::Default);
    ui_.lin_exred = makeSample(kLegendRows[0], colours.red);
    ui_.lin_exyellow = makeSample(kLegendRows[1], colours.yellow);
    ui_.lin_exgreen = makeSample(kLegendRows[2], colours.green);
    ui_.lin_exblue = makeSample(kLegendRows[3], colours.blue);
    ui_.lbl_red = makeLabel(kLegendRows[0].label, colours.redText);
    ui_.lbl_yellow = makeLabel(kLegendRows[1].label, colours.yellowText);
    ui_.lbl_green = makeLabel(kLegendRows[2].label, colours.greenText);
    ui_.lbl_blue = makeLabel(kLegendRows[3].label, colours.blueText);
    annotations_ = std::make_unique<StepAnnotations>(
        std::array<StepAnnotations::LegendRow, 4>{{{ui_.lin_exred, ui_.lbl_red},
                                                   {ui_.lin_exyellow, ui_.lbl_yellow},
                                                   {ui_.lin_exgreen, ui_.lbl_green},
                                                   {ui_.lin_exblue, ui_.lbl_blue}}},
        std::array<TextLabel*, 3>{ui_.lbl_1, ui_.lbl_2, ui_.lbl_3});

    // Push buttons are drawn in exactly their own background colour.
    const auto makeButton = [&](const ButtonLook& look) {
        auto* button = new QPushButton(Text(look.caption), this);
        place(button, look.place, FontPoints(kButtonFont));
        button->setObjectName(Text(look.name));
        button->setFont(Verdana(kButtonFont));
        button->setStyleSheet(
            // The style's own focus rectangle would tint the face; the window's focus frame
            // is drawn outside the button instead.
            QStringLiteral("QPushButton { background-color: %1; border: 1px solid black; "
                           "outline: none; }"
                           "QPushButton:pressed { border: 2px solid black; }"
                           "QPushButton:disabled { color: gray; }")
                .arg(ToQColor(look.background).name()));
        return button;
    };

    for (std::size_t b = 0; b < kSortButtons.size(); ++b) {
        const ButtonLook& button = kSortButtons[b];
        const auto entry = std::find_if(sorts_.begin(), sorts_.end(),
                                        [&](const SortEntry& e) { return e.name == button.sort; });
        // Every table the window is given names the same sorts, in the same order.
        if (entry == sorts_.end()) {
            qFatal("no sort named %s for %s", button.sort.data(), button.name.data());
        }
        ui_.*kSortButtonMembers[b] = makeButton(button);
        ui_.SortButtons[static_cast<std::size_t>(entry - sorts_.begin())] =
            ui_.*kSortButtonMembers[b];
    }

    // The group labels under the two sort columns: coloured text on black.
    ui_.Label2 = makeLabel(kGroupLabels[0]);
    ui_.Label3 = makeLabel(kGroupLabels[1]);

    // Control column.
    for (std::size_t b = 0; b < kControlButtons.size(); ++b) {
        ui_.*kControlButtonMembers[b] = makeButton(kControlButtons[b]);
    }
    ui_.scr_NumElement = new QScrollBar(Qt::Horizontal, this);
    ui_.scr_NumElement->setObjectName(Text(kCountBarName));
    place(ui_.scr_NumElement, kCountBar);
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
    ui_.Label1 = makeLabel(kCountCaption);
    ui_.lbl_NumElements = makeLabel(kCountLabel);

    // Framing rectangles last, so that their outlines show over what they enclose.
    for (const TwipBox& frame : kFrames) {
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
            // A panel that would stand off screen at this zoom makes the window fit instead.
            SetZoom({layout_.Percent(), layout_.Fits() || (panelFitsTheWindow_ &&
                                                           lesson_->Shown() && !HoldsLayout())});
        },
        [this](const FillChoice& choice) { fill_ = choice; }, [this] { return fill_; },
        [this](QWidget* view) { keys_->ListenTo(view); }});
    predict_ = std::make_unique<PredictRoom>(PredictRoom::Window{
        graph_.get(), ui_.Picture1, ui_.Picture2, announcer_.get(), lesson_.get(), &browser_,
        [this] { return static_cast<int>(state_.NumElements); }, [this] { return waiting_; }});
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

bool frm_SortMain::HoldsLayout() const {
    // Before it is shown the window will have its screen's room; once shown, it has what the
    // window manager gave it.
    QSize room = size();
    if (!isVisible() && screen() != nullptr) {
        room = screen()->availableGeometry().size();
    }
    const QSize extent = layout_.Extent();
    return LayoutHolds(room.width(), room.height(), LayoutTwipsPerPixel(), extent.width(),
                       extent.height());
}

double frm_SortMain::LayoutTwipsPerPixel() const {
    return layout_.TwipsPerPixel(TwipsPerPixel(this));
}

} // namespace sortsteps
