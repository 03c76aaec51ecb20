/*
 * Paints the lesson panel's title, listing, counts and prediction words, and runs the shape box
 * and values field under the counts. Positions are held in twips and divided by a factor taken
 * from the panel's width in pixels, so that the painting, the bands reported to callers and the
 * child widgets agree at one size. Show and SetPalette store what Paint reads later, and Picture
 * runs the same Paint on an image. A user's choice goes through ShapeChanged or ValuesEntered into
 * choice_ and on to the chosen_ callback, while ShowChoice sets the same widgets without that
 * callback.
 */
#include "display/lesson_panel.h"

#include "display/twips.h"
#include "layout/window_table.h"
#include "sorting/rounding.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include <algorithm>
#include <cmath>

namespace sortsteps {

namespace {

// Where the panel's parts stand, in twips from its top-left corner. Its text is as large as the
// window's step text, so that the pseudo-code reads from the back of a room; long lines wrap,
// and the rows leave room for the longest listing wrapped.
constexpr int kMargin = 120;
constexpr int kTitleTop = 120;
constexpr int kTitleHeight = 420;
constexpr int kListingTop = kTitleTop + kTitleHeight + 60;
constexpr int kRowHeight = 330;
constexpr int kNumberWidth = 480;
constexpr int kIndentPerLevel = 240;
constexpr int kListingRows = 22;
// Follows from the rows above it: 600 + 22 * 330 + 120 = 7980 twips.
constexpr int kCountsTop = kListingTop + kListingRows * kRowHeight + 120;
constexpr int kCountRowHeight = 330;
constexpr int kChoiceTop = LessonPlace::kChoiceTop;
// The header states the choice's place as a plain number for its other users, so it is tied to the
// layout here: 7980 + 5 * 330 + 180 = 9810. A change to the listing's rows or heights stops the
// build until the header's number follows.
static_assert(kChoiceTop == kCountsTop + 5 * kCountRowHeight + 180);
static_assert(LessonPlace::kChoiceLeft == kMargin);
constexpr int kFieldHeight = 450;
// Predict mode's words: under the longest table of counts with its "Predicted" row, where the
// shape choice stands otherwise.
constexpr int kPredictTop = kCountsTop + 6 * kCountRowHeight + 60;

constexpr double kTitlePoints = look::FontPoints(look::kCountFont);
constexpr double kTextPoints = look::FontPoints(look::kStepTextFont);

const QColor kPanelBackground{255, 255, 255};
const QColor kPanelText{0, 0, 0};
const QColor kPanelFrame{0, 0, 0};
const QColor kLineNumbers{96, 96, 96};

QFont Verdana(double points, double t, bool bold = false) {
    QFont font(QString::fromUtf8(look::kFontFamily.data(), int(look::kFontFamily.size())));
    // A point is 20 twips: the font grows with the zoom as the layout's fonts do, rounded up so
    // that it is never smaller than the window's text at the same zoom.
    font.setPixelSize(std::max(1, static_cast<int>(std::ceil(points * 20 / t - 1e-9))));
    font.setBold(bold);
    return font;
}

// A listing line's nesting: four spaces to a level.
int IndentLevel(std::string_view line) {
    // Eight leading spaces give level 2 and six give level 1, as the division drops the remainder.
    // A blank line has no first character and counts as level 0.
    const std::size_t first = line.find_first_not_of(' ');
    return first == std::string_view::npos ? 0 : static_cast<int>(first / 4);
}

QString WithoutIndent(std::string_view line) {
    // For an empty or all-space line the search gives npos, which min turns into the line's size,
    // so the result is an empty string and not a read past the end.
    const std::size_t first = std::min(line.find_first_not_of(' '), line.size());
    return QString::fromUtf8(line.data() + first, static_cast<int>(line.size() - first));
}

// Breaks text into rows no wider than width at whole words.
QStringList Wrapped(const QString& text, const QFontMetricsF& metrics, double width) {
    // Fills rows greedily. Runs of spaces collapse to one, and a single word wider than the row is
    // not split but stands on a row of its own and runs over.
    QStringList rows;
    QString row;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = row.isEmpty() ? word : row + QLatin1Char(' ') + word;
        if (!row.isEmpty() && metrics.horizontalAdvance(longer) > width) {
            rows << row;
            row = word;
        } else {
            row = longer;
        }
    }
    // Added even when empty, so that empty text still yields one row: a blank listing line keeps
    // its number and its height, and the rows are never an empty list.
    rows << row;
    return rows;
}

// The shape choice: its arrow drawn as large as its text, so that it grows with the zoom as the
// rest of the panel does (the style's own arrow keeps one size).
class GrowingArrowBox : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        const QRect arrow =
            style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
        // The style draws the box without its arrow, whose rectangle is still used above to find
        // where the triangle belongs.
        option.subControls &= ~QStyle::SC_ComboBoxArrow;
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
        // The font's height sets the triangle's size: a height of 20 pixels gives one 9 wide and
        // 4.5 high. The limit on centreX keeps its right corner half a size inside the box when
        // the style's arrow area lies close to the edge.
        const double size = fontMetrics().height() * 0.45;
        const double centreX = std::min<double>(arrow.center().x() + 0.5, width() - size);
        const double centreY = height() / 2.0;
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                         QPalette::ButtonText));
        const QPointF triangle[] = {{centreX - size / 2, centreY - size / 4},
                                    {centreX + size / 2, centreY - size / 4},
                                    {centreX, centreY + size / 4}};
        painter.drawPolygon(triangle, 3);
    }
};

} // namespace

// The frame has the text's black, so these three cover it too.
std::vector<QColor> LessonPanelColours() {
    return {kPanelBackground, kPanelText, kLineNumbers};
}

LessonPanel::LessonPanel(QWidget* parent, ReadValues readValues)
    : DeferredWidget(parent), palette_(PaletteFor(PaletteId::Default)),
      readValues_(std::move(readValues)) {
    setObjectName(QStringLiteral("lessonPanel"));
    setAccessibleName(QStringLiteral("Lesson panel"));
    choiceLabel_ = new QLabel(QString::fromUtf8(look::kLessonChoiceCaption.data(),
                                                int(look::kLessonChoiceCaption.size())),
                              this);
    shapeBox_ = new GrowingArrowBox(this);
    shapeBox_->setObjectName(QStringLiteral("lessonShape"));
    shapeBox_->setAccessibleName(QStringLiteral("Shape of the array"));
    // The items stand in the order of ShapeNames(), with the typed values last. ShapeChanged and
    // ShowChoice turn indexes into shapes by that order, so an item added elsewhere in the list
    // would break both.
    for (const ShapeName& shape : ShapeNames()) {
        shapeBox_->addItem(QString::fromUtf8(shape.name.data(), int(shape.name.size())));
    }
    shapeBox_->addItem(QStringLiteral("typed values"));
    valuesField_ = new QLineEdit(this);
    valuesField_->setObjectName(QStringLiteral("lessonValues"));
    valuesField_->setAccessibleName(QStringLiteral("Values, separated by commas"));
    valuesField_->setPlaceholderText(QStringLiteral("e.g. 6000,5000,4000,100"));
    valuesField_->setEnabled(false);
    errorLabel_ = new QLabel(this);
    errorLabel_->setWordWrap(true);
    errorLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (QLabel* label : {choiceLabel_, errorLabel_}) {
        QPalette colours = label->palette();
        colours.setColor(QPalette::WindowText, kPanelText);
        label->setPalette(colours);
    }
    // Connected only after the box is filled and the field and error label exist: adding the first
    // item already changes the current index, and ShapeChanged uses both widgets.
    connect(shapeBox_, &QComboBox::currentIndexChanged, this, [this] { ShapeChanged(); });
    connect(valuesField_, &QLineEdit::returnPressed, this, [this] { ValuesEntered(); });
    focusWatch_ =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
            // A null old widget means that the focus came from outside the application; the widget
            // remembered earlier is then kept.
            if (now == valuesField_ && old != nullptr && old != valuesField_) {
                focusBefore_ = old;
            }
        });
    PlaceChoice();
}

// Cut here, while the members still exist. Qt would drop the connection by itself only in the
// QObject destructor, after focusBefore_ is gone and the child widgets are deleted.
LessonPanel::~LessonPanel() {
    disconnect(focusWatch_);
}

void LessonPanel::Show(const LessonView& view) {
    // An equal view causes no repaint. The listing is compared by its data pointer, not its text,
    // so listings must be told apart by their storage.
    if (view == view_) {
        return;
    }
    view_ = view;
    for (QWidget* widget :
         std::initializer_list<QWidget*>{choiceLabel_, shapeBox_, valuesField_, errorLabel_}) {
        widget->setVisible(!view_.predict);
    }
    Changed();
}

// Paint takes two colours from the palette, yellow for the lit line's band and red for its marker.
void LessonPanel::SetPalette(const GraphPalette& palette) {
    palette_ = palette;
    Changed();
}

QString LessonPanel::Error() const {
    return errorLabel_->text();
}

void LessonPanel::ShowChoice(const FillChoice& choice) {
    // Without the blocker, setCurrentIndex would run ShapeChanged, which tells the choice back
    // through chosen_ or moves the focus to the values field.
    const QSignalBlocker quiet(shapeBox_);
    choice_ = choice;
    // Starts at the typed values' item, which follows the last shape, and stays there when the
    // choice carries values of its own.
    int index = static_cast<int>(ShapeNames().size());
    if (!choice.values) {
        for (std::size_t k = 0; k < ShapeNames().size(); ++k) {
            if (ShapeNames()[k].shape == choice.shape) {
                index = static_cast<int>(k);
            }
        }
    }
    shapeBox_->setCurrentIndex(index);
    valuesField_->setEnabled(choice.values.has_value());
    QStringList list;
    // Element 0 is not one of the user's values and is skipped: {0, 6000, 5000} shows as
    // "6000,5000". A choice without values leaves the list empty, which clears the field.
    for (std::size_t i = 1; choice.values && i < choice.values->size(); ++i) {
        list << QString::number((*choice.values)[i]);
    }
    valuesField_->setText(list.join(QLatin1Char(',')));
    errorLabel_->clear();
}

// A named shape takes effect at once. Typed values do so only when they can be read: until then
// choice_ keeps the earlier choice and chosen_ is not called.
void LessonPanel::ShapeChanged() {
    const int index = shapeBox_->currentIndex();
    const bool typed = index >= static_cast<int>(ShapeNames().size());
    valuesField_->setEnabled(typed);
    errorLabel_->clear();
    if (typed) {
        // The focus moves before the text is read, so that the focus watch can note where it was
        // and ValuesEntered can give it back if the text already in the field is valid.
        valuesField_->setFocus(Qt::OtherFocusReason);
        if (!valuesField_->text().isEmpty()) {
            ValuesEntered();
        }
        return;
    }
    choice_ = FillChoice{ShapeNames()[static_cast<std::size_t>(index)].shape, std::nullopt};
    if (chosen_) {
        chosen_(choice_);
    }
}

// On failure the error is shown, the focus stays in the field for a correction, and choice_ is
// left as it was.
void LessonPanel::ValuesEntered() {
    std::string error;
    std::optional<Values> values = readValues_(valuesField_->text().toStdString(), error);
    if (!values) {
        errorLabel_->setText(QString::fromStdString(error));
        return;
    }
    errorLabel_->clear();
    // The shape is only a filler here, since ShowChoice looks at the values first.
    choice_ = FillChoice{Shape::Random, std::move(values)};
    // Taken: the window's keys (R to fill, the digits to sort) are the window's again.
    if (valuesField_->hasFocus()) {
        // The remembered widget may have been deleted, which empties the QPointer, or may since
        // have been disabled, hidden or moved to another window. In those cases the field just
        // gives up the focus.
        if (focusBefore_ != nullptr && focusBefore_->isEnabled() && focusBefore_->isVisible() &&
            focusBefore_->window() == window()) {
            focusBefore_->setFocus(Qt::OtherFocusReason);
        } else {
            valuesField_->clearFocus();
        }
    }
    if (chosen_) {
        chosen_(choice_);
    }
}

void LessonPanel::resizeEvent(QResizeEvent* event) {
    DeferredWidget::resizeEvent(event);
    PlaceChoice();
}

void LessonPanel::PlaceChoice() {
    // Twips per pixel at the present width; the fixed factor stands in while the width is 0 and
    // cannot be divided by.
    const double t = width() > 0 ? LessonPlace::kWidth / double(width()) : 15.0;
    const int inner = LessonPlace::kWidth - 2 * kMargin;
    const QFont font = Verdana(kTextPoints, t);
    choiceLabel_->setGeometry(TwipRect(kMargin, kChoiceTop, inner, kRowHeight, t));
    shapeBox_->setGeometry(TwipRect(kMargin, LessonPlace::kShapeBoxTop, 3600, kFieldHeight, t));
    valuesField_->setGeometry(
        TwipRect(kMargin, LessonPlace::kValuesFieldTop, inner, kFieldHeight, t));
    // The field ends at 900 + 450 = 1350 twips below the choice's top, so 1410 leaves a gap of 60.
    // The label takes the rest, down to half a margin above the panel's bottom.
    errorLabel_->setGeometry(TwipRect(kMargin, kChoiceTop + 1410, inner,
                                      LessonPlace::kHeight - kChoiceTop - 1410 - kMargin / 2, t));
    for (QWidget* widget :
         std::initializer_list<QWidget*>{choiceLabel_, shapeBox_, valuesField_, errorLabel_}) {
        widget->setFont(font);
    }
}

void LessonPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Paint(painter, size());
}

// Paint covers the whole image with the background first, so the image needs no clearing. The
// shape box, the field and their labels are child widgets and are not in the picture.
QImage LessonPanel::Picture(QSize size) const {
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    Paint(painter, size);
    return image;
}

std::vector<LessonPanel::LineRows> LessonPanel::ListingRows(QSize size) const {
    const double t = LessonPlace::kWidth / double(std::max(1, size.width()));
    // Wrapped as the lit line is drawn, bold, so that lighting a line never wraps it anew.
    const QFontMetricsF metrics(Verdana(kTextPoints, t, true));
    std::vector<LineRows> lines;
    int row = 0;
    for (const std::string_view source : view_.listing) {
        // Level 2 starts at 120 + 480 + 2 * 240 = 1080 twips. Wrapped rows of a line share this
        // left edge, and a deeper line has less width to wrap in.
        const double left = kMargin + kNumberWidth + IndentLevel(source) * kIndentPerLevel;
        QStringList parts =
            Wrapped(WithoutIndent(source), metrics, (LessonPlace::kWidth - kMargin - left) / t);
        lines.push_back({row, parts, left});
        // Counting goes on past the rows the panel has room for; LineBand and Paint do the
        // cutting.
        row += static_cast<int>(parts.size());
    }
    return lines;
}

QRectF LessonPanel::LineBand(int line, QSize size) const {
    const std::vector<LineRows> lines = ListingRows(size);
    if (line < 1 || static_cast<std::size_t>(line) > lines.size() ||
        lines[static_cast<std::size_t>(line) - 1].first >= kListingRows) {
        return {};
    }
    const LineRows& rows = lines[static_cast<std::size_t>(line) - 1];
    // A line that starts at row 20 and wraps to four rows shows two of them, as the listing has
    // 22.
    const int shown = std::min(static_cast<int>(rows.parts.size()), kListingRows - rows.first);
    const double t = LessonPlace::kWidth / double(std::max(1, size.width()));
    return {kMargin / 2 / t, (kListingTop + rows.first * kRowHeight) / t,
            (LessonPlace::kWidth - kMargin) / t, shown * kRowHeight / t};
}

// Uses the same arithmetic as Paint's drawRow, so the two must change together. Row 2 starts at
// 7980 + 2 * 330 = 8640 twips. The row is not checked against the counts in the view.
QRectF LessonPanel::CountRowBand(int row, QSize size) const {
    const double t = LessonPlace::kWidth / double(std::max(1, size.width()));
    return {kMargin / t, (kCountsTop + row * kCountRowHeight) / t,
            (LessonPlace::kWidth - 2 * kMargin) / t, kCountRowHeight / t};
}

QRectF LessonPanel::PredictBand(QSize size) const {
    const double t = LessonPlace::kWidth / double(std::max(1, size.width()));
    return {kMargin / t, kPredictTop / t, (LessonPlace::kWidth - 2 * kMargin) / t,
            (LessonPlace::kHeight - kMargin / 2 - kPredictTop) / t};
}

// The last line's first row plus its own rows. The result may exceed ListingRowsAvailable(), which
// means that the end of the listing is cut off.
int LessonPanel::ListingRowsUsed(QSize size) const {
    const std::vector<LineRows> lines = ListingRows(size);
    return lines.empty() ? 0 : lines.back().first + static_cast<int>(lines.back().parts.size());
}

int LessonPanel::ListingRowsAvailable() {
    return kListingRows;
}

int LessonPanel::TextPixels(double t) {
    return Verdana(kTextPoints, t).pixelSize();
}

void LessonPanel::Paint(QPainter& painter, QSize size) const {
    const double t = LessonPlace::kWidth / double(std::max(1, size.width()));
    const auto px = [t](double twips) { return twips / t; };
    painter.fillRect(QRect(QPoint(0, 0), size), kPanelBackground);
    painter.setPen(kPanelFrame);
    // One less each way, because a one-pixel outline is drawn that much beyond the rectangle's
    // width and height.
    painter.drawRect(QRect(0, 0, size.width() - 1, size.height() - 1));

    const double inner = LessonPlace::kWidth - 2 * kMargin;
    painter.setFont(Verdana(kTitlePoints, t, true));
    painter.setPen(kPanelText);
    painter.drawText(QRectF(px(kMargin), px(kTitleTop), px(inner), px(kTitleHeight)),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     view_.title.isEmpty() ? QStringLiteral("Lesson") : view_.title);

    const QFont text = Verdana(kTextPoints, t);
    const QFont lit = Verdana(kTextPoints, t, true);
    if (view_.listing.empty()) {
        painter.setFont(text);
        painter.drawText(QRectF(px(kMargin), px(kListingTop), px(inner), px(3 * kRowHeight)),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                         QStringLiteral("Start a sort: its pseudo-code shows here, the line of "
                                        "the step on screen lit."));
    }
    const std::vector<LineRows> lines = ListingRows(size);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const LineRows& line = lines[k];
        const bool isLit = static_cast<int>(k) + 1 == view_.line;
        const QRectF band = LineBand(static_cast<int>(k) + 1, size);
        if (isLit && !band.isEmpty()) {
            // The lit line takes the colour of the bars it is about, with a marker before it.
            painter.fillRect(band, palette_.yellow);
            // The band starts at 60 twips and the marker is 60 wide, so it ends at the margin,
            // where the line numbers' column begins.
            painter.fillRect(QRectF(band.left(), band.top(), px(60), band.height()), palette_.red);
        }
        if (line.first >= kListingRows) {
            continue;
        }
        painter.setFont(text);
        painter.setPen(isLit ? kPanelText : kLineNumbers);
        // Drawn on the line's first row only. The column is 90 twips narrower than its share,
        // which keeps the number clear of the text.
        painter.drawText(QRectF(px(kMargin), px(kListingTop + line.first * kRowHeight),
                                px(kNumberWidth - 90), px(kRowHeight)),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(k + 1));
        painter.setFont(isLit ? lit : text);
        painter.setPen(kPanelText);
        int row = line.first;
        for (const QString& part : line.parts) {
            if (row >= kListingRows) {
                break;
            }
            painter.drawText(QRectF(px(line.left), px(kListingTop + row * kRowHeight),
                                    px(LessonPlace::kWidth - kMargin - line.left), px(kRowHeight)),
                             Qt::AlignLeft | Qt::AlignVCenter, part);
            ++row;
        }
    }

    const std::vector<CountRow>& counts = view_.counts;
    if (!counts.empty()) {
        const double nameWidth = 2400;
        // What the name column leaves is split evenly between "so far" and "whole run".
        const double columnWidth = (inner - nameWidth) / 2;
        const auto drawRow = [&](int r, const QString& a, const QString& b, const QString& c,
                                 bool bold) {
            painter.setFont(bold ? lit : text);
            const double top = kCountsTop + r * kCountRowHeight;
            painter.drawText(QRectF(px(kMargin), px(top), px(nameWidth), px(kCountRowHeight)),
                             Qt::AlignLeft | Qt::AlignVCenter, a);
            painter.drawText(
                QRectF(px(kMargin + nameWidth), px(top), px(columnWidth), px(kCountRowHeight)),
                Qt::AlignRight | Qt::AlignVCenter, b);
            painter.drawText(QRectF(px(kMargin + nameWidth + columnWidth), px(top), px(columnWidth),
                                    px(kCountRowHeight)),
                             Qt::AlignRight | Qt::AlignVCenter, c);
        };
        painter.setPen(kPanelText);
        drawRow(0, QStringLiteral("Counts"), QStringLiteral("so far"), QStringLiteral("whole run"),
                true);
        for (std::size_t r = 0; r < counts.size(); ++r) {
            // Row 0 is the heading, so the counts start one row lower.
            drawRow(static_cast<int>(r) + 1, counts[r].name, counts[r].soFar, counts[r].total,
                    false);
        }
    }

    if (view_.predict) {
        const double top = kPredictTop;
        const QFontMetricsF metrics(text);
        painter.setFont(text);
        painter.setPen(kPanelText);
        int row = 0;
        for (const QString& line : view_.predictLines) {
            for (const QString& part : Wrapped(line, metrics, px(inner))) {
                // Stops before a row whose bottom would pass half a margin above the panel's edge,
                // the same limit as PredictBand's. This leaves Paint altogether, so anything to be
                // painted after these words would be skipped when they run long.
                if (top + (row + 1) * kRowHeight > LessonPlace::kHeight - kMargin / 2) {
                    return;
                }
                painter.drawText(
                    QRectF(px(kMargin), px(top + row * kRowHeight), px(inner), px(kRowHeight)),
                    Qt::AlignLeft | Qt::AlignVCenter, part);
                ++row;
            }
        }
    }
}

} // namespace sortsteps
