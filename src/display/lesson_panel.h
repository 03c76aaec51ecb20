#pragma once

#include "display/frame_scheduler.h"
#include "display/graph_colours.h"
#include "layout/window_table.h"
#include "sorting/listings.h"
#include "sorting/shapes.h"
#include "sorting/sort_counter.h"
#include "sorting/values.h"

#include <QImage>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPainter;

namespace sortsteps {

// A row of the panel's counts: "Comparisons", "12", "1225" (the lesson engine's words).
struct CountRow {
    QString name;
    QString soFar;
    QString total;

    bool operator==(const CountRow&) const = default;
};

// What the lesson panel shows: the running sort's listing with the line of the step on screen
// lit, and the run's counts up to that step beside the whole run's, in rows that the window's
// lesson room writes with the lesson engine's words.
struct LessonView {
    QString title; // the sort's title; empty before the first run
    Listing listing;
    int line = 0; // the lit line, from 1; 0 lights none
    std::optional<RunCounts> soFar;
    std::optional<RunCounts> total;
    std::vector<CountRow> counts = {}; // the counts as the panel writes them; empty for none
    // Predict mode: its words under the counts (the last answer judged, the question waiting,
    // the score at the run's end), in place of the shape choice, which gives way to them.
    bool predict = false;
    QStringList predictLines = {};

    bool operator==(const LessonView& other) const {
        return title == other.title && listing.data() == other.listing.data() &&
               line == other.line && soFar == other.soFar && total == other.total &&
               counts == other.counts && predict == other.predict &&
               predictLines == other.predictLines;
    }
};

// The colours the panel paints besides the palette's: its ground, its text and its line
// numbers, which a picture of it must show exactly.
std::vector<QColor> LessonPanelColours();

// The panel's place beside the layout, in twips (the web page's too), and the shape choice
// under the counts, from the panel's top-left corner: its label, the shape box and the values
// field under it (a real-X test clicks them here).
struct LessonPlace : look::LessonPanelPlace {
    static constexpr int kChoiceLeft = 120;
    static constexpr int kChoiceTop = 9810;
    static constexpr int kShapeBoxTop = kChoiceTop + 390;
    static constexpr int kValuesFieldTop = kChoiceTop + 900;
};

// How Fill and a count change shape the array: one of the shapes, or values of the user's own
// (the --values syntax: 2 to 400 numbers from 0 to 6375, separated by commas).
struct FillChoice {
    Shape shape = Shape::Random;
    std::optional<Values> values; // elements 0..n; given: Fill shows these

    bool operator==(const FillChoice&) const = default;
};

// The lesson panel: listing, lit line and counts painted from twips, so that it follows the
// zoom the window places it at, and under them the choice of the fill's shape.
class LessonPanel : public DeferredWidget {
public:
    // Reads typed values, the error it gives on failure; the window's --values checks.
    using ReadValues =
        std::function<std::optional<Values>(const std::string& list, std::string& error)>;

    LessonPanel(QWidget* parent, ReadValues readValues);
    ~LessonPanel() override;

    void Show(const LessonView& view);
    const LessonView& View() const { return view_; }
    void SetPalette(const GraphPalette& palette);

    // Told of every choice of the fill's shape that is valid; typed values are read when
    // Enter is pressed in their field, and an error shows under it.
    void OnFillChosen(std::function<void(const FillChoice&)> chosen) {
        chosen_ = std::move(chosen);
    }
    FillChoice Choice() const { return choice_; }
    // Shows a choice made elsewhere (--shape, --values) without telling it back.
    void ShowChoice(const FillChoice& choice);
    QComboBox* ShapeBox() const { return shapeBox_; }
    QLineEdit* ValuesField() const { return valuesField_; }
    QString Error() const;

    // The panel as painted at this size, for a picture of its own.
    QImage Picture(QSize size) const;
    // Where listing line `line` (from 1) is painted at this size, wrapped rows and all, in
    // pixels; empty for a line the listing lacks or that finds no room.
    QRectF LineBand(int line, QSize size) const;
    // Where count row `row` (0: the heading) is painted at this size, and predict mode's words
    // under the counts, in pixels.
    QRectF CountRowBand(int row, QSize size) const;
    QRectF PredictBand(QSize size) const;
    // How many rows the listing takes at this size, and how many the panel has for it.
    int ListingRowsUsed(QSize size) const;
    static int ListingRowsAvailable();
    // The pixel size of the listing's and the counts' text at twips-per-pixel t.
    static int TextPixels(double t);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Each listing line's first row and its rows, wrapped to the panel's width at this size.
    struct LineRows {
        int first;
        QStringList parts;
        double left; // twips
    };
    std::vector<LineRows> ListingRows(QSize size) const;
    void Paint(QPainter& painter, QSize size) const;
    void PlaceChoice();
    void ShapeChanged();
    void ValuesEntered();

    LessonView view_;
    GraphPalette palette_;
    ReadValues readValues_;
    std::function<void(const FillChoice&)> chosen_;
    FillChoice choice_;
    QLabel* choiceLabel_ = nullptr;
    QComboBox* shapeBox_ = nullptr;
    QLineEdit* valuesField_ = nullptr;
    QLabel* errorLabel_ = nullptr;
    // Where the focus was before the values field took it, given back once values are taken.
    QPointer<QWidget> focusBefore_;
    // The application's focus changes, followed until the panel goes: deleting its children
    // moves the focus, which must not reach a panel half destroyed.
    QMetaObject::Connection focusWatch_;
};

} // namespace sortsteps
