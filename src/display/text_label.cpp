/*
 * Paints a text label with an optional outline and background, and lets assistive technologies
 * read its text. The setters store a value and call Changed, leaving the drawing to paintEvent.
 * SetText sends no accessibility event: Announce does, by comparing text_ with announced_.
 * Constructing a label registers the factory through which Qt obtains the adapter that answers
 * queries from the label's current text.
 */
#include "display/text_label.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace sortsteps {

namespace {

// What assistive technologies see of a TextLabel: static text named by its text, readable
// through the text interface too (screen readers review text by it).
class AccessibleTextLabel : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleTextLabel(TextLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        // An accessible name set on the widget takes precedence over the label's text.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return Label()->Text();
        }
        return QAccessibleWidget::text(t);
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) {
            // The cast matters: with two base classes the text interface lies at another address
            // than this, and a void* can't be adjusted by the caller.
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(t);
    }

    // Read-only text: no selection, no cursor to move.
    QString text(int startOffset, int endOffset) const override {
        // endOffset is exclusive: offsets 2 and 5 in "sorting" become mid(2, 3), "rti".
        return Label()->Text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Label()->Text().size()); }
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = offset;
        return {};
    }

private:
    // The static cast holds because the factory creates this adapter only after its dynamic_cast
    // succeeded.
    TextLabel* Label() const { return static_cast<TextLabel*>(widget()); }
};

QAccessibleInterface* TextLabelAccessibility(const QString&, QObject* object) {
    // TextLabel has no meta-object of its own, so its class name is QWidget's.
    if (auto* label = dynamic_cast<TextLabel*>(object)) {
        return new AccessibleTextLabel(label);
    }
    // A null result lets Qt try other factories for the object.
    return nullptr;
}

} // namespace

TextLabel::TextLabel(QWidget* parent) : DeferredWidget(parent) {
    // A local static is initialised once, so only the first label constructed installs the
    // factory.
    static const bool installed = [] {
        QAccessible::installFactory(TextLabelAccessibility);
        return true;
    }();
    Q_UNUSED(installed);
    textColour_ = palette().color(QPalette::WindowText);
}

void TextLabel::Announce() {
    // Without an assistive technology listening nobody is told; a run to the end announces
    // hundreds of thousands of steps a second.
    if (!QAccessible::isActive() || text_ == announced_) {
        // Kept current even when nobody listens, so that a later announcement gives the right old
        // text.
        announced_ = text_;
        return;
    }
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    // Describes the change as announced_ replaced by text_ from offset 0, so announced_ may be
    // overwritten only afterwards.
    QAccessibleTextUpdateEvent text(this, 0, announced_, text_);
    QAccessible::updateAccessibility(&text);
    announced_ = text_;
}

void TextLabel::SetText(const QString& text) {
    if (text_ != text) {
        text_ = text;
        Changed();
    }
}

void TextLabel::SetTextAlignment(Qt::Alignment horizontal) {
    alignment_ = horizontal;
    Changed();
}

void TextLabel::SetTextColour(const QColor& colour) {
    textColour_ = colour;
    Changed();
}

void TextLabel::SetBorder(bool border) {
    border_ = border;
    Changed();
}

void TextLabel::SetOpaqueBackground(const QColor& colour) {
    opaque_ = true;
    background_ = colour;
    Changed();
}

void TextLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (opaque_) {
        painter.fillRect(rect(), background_);
    }
    QRect textArea = rect();
    if (border_) {
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
        // A one-pixel outline reaches one pixel beyond the rectangle's size: a 100 × 20 label
        // needs 99 × 19 to keep its right and bottom edges visible.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        textArea.adjust(2, 1, -2, -1);
    }
    // Returns only after the background and outline are drawn, so an empty label still shows both.
    if (text_.isEmpty()) {
        return;
    }
    painter.setFont(font());
    painter.setPen(textColour_);
    painter.drawText(textArea, static_cast<int>(alignment_ | Qt::AlignTop | Qt::TextWordWrap),
                     text_);
}

} // namespace sortsteps
