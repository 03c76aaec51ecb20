/*
 * Gives assistive technologies a view of the window through a factory that Qt asks for an object's
 * accessible interface. The factory answers for the window, its graph and its count bar, and
 * leaves other objects to Qt. The graph creates a bar's interface when it is first asked for,
 * registers it with Qt under an id and deletes it in its own destructor. Counts, values and steps
 * are read from the window at each call and not cached, so answers follow the array or the step on
 * screen.
 */
#include "app/window_accessibility.h"

#include "app/announcer.h"
#include "app/frm_sortmain.h"
#include "display/focus_frame.h"
#include "sorting/array_limits.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QScrollBar>

#include <vector>

namespace sortsteps {

namespace {

bool IsFiller(const QObject* o) {
    return dynamic_cast<const LineControl*>(o) || dynamic_cast<const FrameRectangle*>(o) ||
           dynamic_cast<const FocusFrame*>(o);
}

// Looks one level up only: an object nested deeper than the window's direct children yields
// nullptr, as does a null object.
frm_SortMain* WindowOf(QObject* o) {
    return o ? dynamic_cast<frm_SortMain*>(o->parent()) : nullptr;
}

// The window without its fillers among its children.
class AccessibleWindow : public QAccessibleWidget {
public:
    explicit AccessibleWindow(QWidget* w) : QAccessibleWidget(w, QAccessible::Window) {}

    int childCount() const override { return static_cast<int>(Children().size()); }
    QAccessibleInterface* child(int index) const override {
        const std::vector<QWidget*> children = Children();
        if (index < 0 || index >= static_cast<int>(children.size())) {
            return nullptr;
        }
        return QAccessible::queryAccessibleInterface(children[static_cast<std::size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) {
            return -1;
        }
        const std::vector<QWidget*> children = Children();
        for (std::size_t i = 0; i < children.size(); ++i) {
            // Matches by widget, not by interface pointer. An interface without an object, such as
            // a bar of the graph, never matches, because Children holds no null entries.
            if (children[i] == child->object()) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

private:
    // Built anew on each call and shared by childCount, child and indexOfChild, so that their
    // indexes agree as long as the window's children stay the same. The isWindow test drops
    // dialogs that have the window as parent but are windows of their own.
    std::vector<QWidget*> Children() const {
        std::vector<QWidget*> children;
        for (QObject* o : widget()->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w && !w->isWindow() && !IsFiller(w)) {
                children.push_back(w);
            }
        }
        return children;
    }
};

// One bar of the graph, read from the window whenever asked: it holds nothing of its own.
class AccessibleBar : public QAccessibleInterface {
public:
    // element counts from 1. The graph pointer is a plain one, which holds because the graph
    // deletes its bars when it is destroyed.
    AccessibleBar(QAccessibleInterface* graph, frm_SortMain* window, int element)
        : graph_(graph), window_(window), element_(element) {}

    // A bar stays registered when the count shrinks: after going from 400 to 10, bars 11 to 400
    // are merely invalid, and they become valid again once the count grows past them.
    bool isValid() const override { return window_ && element_ <= window_->State().NumElements; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return graph_->window(); }
    QAccessibleInterface* parent() const override { return graph_; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invisible = !isValid();
        s.readOnly = true;
        return s;
    }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !isValid()) {
            return {};
        }
        const int count = window_->State().NumElements;
        // While a sort runs, the step on screen; else the array as it stands.
        if (!window_->Browser().Title().isEmpty() && !window_->Browser().History().Empty()) {
            // The Empty test above keeps Size() - 1 from wrapping round; the minimum keeps a
            // target beyond the last recorded step inside the history.
            const std::size_t k =
                std::min(window_->Browser().Target(), window_->Browser().History().Size() - 1);
            const RecordedStep step = window_->Browser().History().At(k);
            // The element number is used as the index unchanged, so slot 0 of the values is never
            // read here; an element past the end reads as 0.
            const auto i = static_cast<std::size_t>(element_);
            return QString::fromStdString(BarSpeech(element_, count,
                                                    i < step.values.size() ? step.values[i] : 0,
                                                    RoleOfBar(step, element_)));
        }
        const auto i = static_cast<std::size_t>(element_);
        return QString::fromStdString(BarSpeech(
            element_, count,
            i < window_->State().ValueArray.size() ? window_->State().ValueArray[i] : 0, {}));
    }

    // An equal share of the graph's width, in element order.
    QRect rect() const override {
        // Multiplying before dividing makes each bar start where the one before ends. With a width
        // of 100 and 3 elements the edges are 0, 33, 66 and 100. With more elements than pixels
        // some shares come to 0, and these are widened to 1.
        const QRect area = graph_->rect();
        const int count = std::max<int>(1, window_->State().NumElements);
        const int left = area.left() + area.width() * (element_ - 1) / count;
        const int right = area.left() + area.width() * element_ / count;
        return {left, area.top(), std::max(1, right - left), area.height()};
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation) const override {
        return {};
    }

private:
    QAccessibleInterface* graph_;
    QPointer<frm_SortMain> window_;
    int element_;
};

// The graph as a list of its bars, elements 1 to the count, in order.
class AccessibleGraph : public QAccessibleWidget {
public:
    AccessibleGraph(QWidget* graph, frm_SortMain* window)
        : QAccessibleWidget(graph, QAccessible::List), window_(window) {}
    ~AccessibleGraph() override {
        for (const QAccessible::Id id : bars_) {
            if (id != 0) {
                QAccessible::deleteAccessibleInterface(id);
            }
        }
    }

    int childCount() const override { return window_ ? window_->State().NumElements : 0; }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) {
            return nullptr;
        }
        // Slot index holds the id of element index + 1, and 0 means not made yet. Reusing the id
        // returns the same interface each time, which indexOfChild relies on when it compares
        // pointers. The count must not exceed kMostElements, the size of bars_.
        auto& id = bars_[static_cast<std::size_t>(index)];
        if (id == 0) {
            auto* self = const_cast<AccessibleGraph*>(this);
            id = QAccessible::registerAccessibleInterface(
                new AccessibleBar(self, window_, index + 1));
        }
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (std::size_t i = 0; i < bars_.size(); ++i) {
            if (bars_[i] != 0 && QAccessible::accessibleInterface(bars_[i]) == child) {
                // A bar made earlier but now beyond the count is no longer a child, so it gets -1
                // like a stranger.
                return static_cast<int>(i) < childCount() ? static_cast<int>(i) : -1;
            }
        }
        return -1;
    }
    // Goes through child(i), so a search may create the bars it passes. Where bars widened to one
    // pixel overlap, the lowest element wins.
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i) {
            QAccessibleInterface* bar = child(i);
            if (bar && bar->rect().contains(x, y)) {
                return bar;
            }
        }
        return nullptr;
    }

private:
    QPointer<frm_SortMain> window_;
    // Mutable because child() is const in Qt's interface yet fills the ids in on demand.
    mutable std::vector<QAccessible::Id> bars_ = std::vector<QAccessible::Id>(kMostElements, 0);
};

// The count bar: its value is the element count (10 to 400), not the bar's position.
class AccessibleCountBar : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleCountBar(QScrollBar* bar) : QAccessibleWidget(bar, QAccessible::ScrollBar) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface) {
            // The cast must come before the conversion to void*: the value interface is a second
            // base, whose address differs from that of the first.
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            return QString::number(CountAtPosition(Bar()->value()));
        }
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return CountAtPosition(Bar()->value()); }
    void setCurrentValue(const QVariant& value) override {
        // Turns a count back into a bar position. Integer division drops any remainder, and the
        // scroll bar itself limits the result to its range.
        Bar()->setValue(value.toInt() / kCountStep);
    }
    QVariant maximumValue() const override { return CountAtPosition(Bar()->maximum()); }
    QVariant minimumValue() const override { return CountAtPosition(Bar()->minimum()); }
    QVariant minimumStepSize() const override { return kCountStep; }

private:
    QScrollBar* Bar() const { return static_cast<QScrollBar*>(widget()); }
};

// Returning nullptr declines the object, and Qt then goes on to its other factories. The window is
// tested first, since the remaining tests apply to its direct children.
QAccessibleInterface* WindowAccessibility(const QString&, QObject* object) {
    if (auto* window = dynamic_cast<frm_SortMain*>(object)) {
        return new AccessibleWindow(window);
    }
    frm_SortMain* window = WindowOf(object);
    if (!window) {
        return nullptr;
    }
    if (object == window->Ui().Picture1) {
        return new AccessibleGraph(window->Ui().Picture1, window);
    }
    if (object == window->Ui().scr_NumElement) {
        return new AccessibleCountBar(window->Ui().scr_NumElement);
    }
    return nullptr;
}

} // namespace

void InstallWindowAccessibility() {
    // The initialiser of a static local runs once, so repeated calls install the factory a single
    // time; the variable exists only for that.
    static const bool installed = [] {
        QAccessible::installFactory(WindowAccessibility);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace sortsteps
