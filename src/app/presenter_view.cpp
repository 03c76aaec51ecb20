/*
 * Shows a second copy of the lesson panel in its own top-level window. The window is built on the
 * first opening, and closing only hides it, so later openings reuse it. Show, ShowChoice and
 * SetPalette pass changes on whenever the panel exists, even while hidden. SetOpen fills the panel
 * and places the window before making it visible.
 */
#include "app/presenter_view.h"

#include "display/screen_choice.h"
#include "layout/window_table.h"
#include "options/value_list.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace sortsteps {

namespace {

ScreenBox BoxOf(const QRect& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}

} // namespace

// The view's window: the panel as large as its shape allows, centred on the window's ground.
class PresenterView::ViewWindowType : public QWidget {
public:
    // The panel keeps its proportions, so bare ground can appear around it; filling the background
    // paints that ground in the chosen colour.
    ViewWindowType() {
        setWindowTitle(QStringLiteral("Lesson panel: presenter view"));
        QPalette colours = palette();
        colours.setColor(QPalette::Window, ToQColor(look::kWindowBackground));
        setPalette(colours);
        setAutoFillBackground(true);
    }

    // Null until Make sets it; a resize before then lays out nothing.
    LessonPanel* panel = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (panel != nullptr) {
            const ScreenBox box =
                FittedBox(BoxOf(rect()), LessonPlace::kWidth, LessonPlace::kHeight);
            panel->setGeometry(box.left, box.top, box.width, box.height);
        }
    }
};

PresenterView::PresenterView(Window window)
    : window_(std::move(window)), palette_(PaletteFor(PaletteId::Default)) {}

// Defined here because the header only declares ViewWindowType, and unique_ptr needs the complete
// type to delete it.
PresenterView::~PresenterView() = default;

// Visibility is the test, so a view closed from its title bar counts as closed and SetOpen can
// show it again.
bool PresenterView::Open() const {
    return view_ != nullptr && view_->isVisible();
}

QWidget* PresenterView::ViewWindow() const {
    return view_.get();
}

// Called once, when view_ is still null. panel_ is a plain pointer to a panel made on the view, so
// it is valid only while view_ lives.
void PresenterView::Make() {
    view_ = std::make_unique<ViewWindowType>();
    panel_ = new LessonPanel(view_.get(), options::ReadValueList);
    panel_->setObjectName(QStringLiteral("presenterPanel"));
    panel_->SetScheduler(window_.frames);
    panel_->SetPalette(palette_);
    panel_->OnFillChosen([this](const FillChoice& choice) {
        // Calling an empty std::function throws, so the callbacks are optional only because of
        // these checks.
        if (window_.fillChosen) {
            window_.fillChosen(choice);
        }
    });
    view_->panel = panel_;
    // Comes last, so the callback receives a view that already has its panel.
    if (window_.made) {
        window_.made(view_.get());
    }
}

void PresenterView::Place() {
    // On a screen the window is not on, where there is one; the panel as large as the screen's
    // height allows, less room for the window manager's frame.
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty()) {
        return;
    }
    // indexOf gives -1 for a screen not in the list; raising it to 0 keeps the cast to an unsigned
    // index valid.
    const qsizetype own = std::max<qsizetype>(0, screens.indexOf(window_.window->screen()));
    QScreen* chosen = screens[static_cast<qsizetype>(
        OtherScreen(static_cast<std::size_t>(screens.size()), static_cast<std::size_t>(own)))];
    view_->setScreen(chosen);
    const ScreenBox screen = BoxOf(chosen->availableGeometry());
    // On a 1920 by 1080 available area the margin is 54, which leaves a room of 1812 by 972 for
    // the panel's shape.
    const int margin = screen.height / 20;
    const ScreenBox room{screen.left + margin, screen.top + margin, screen.width - 2 * margin,
                         screen.height - 2 * margin};
    const ScreenBox box = FittedBox(room, LessonPlace::kWidth, LessonPlace::kHeight);
    view_->setGeometry(box.left, box.top, box.width, box.height);
}

void PresenterView::SetOpen(bool open, const LessonView& view, const FillChoice& choice) {
    if (open == Open()) {
        return;
    }
    if (!open) {
        // view_ cannot be null here: Open() was true, or the call would have returned above.
        view_->hide();
        return;
    }
    if (view_ == nullptr) {
        Make();
    }
    panel_->Show(view);
    panel_->ShowChoice(choice);
    Place();
    view_->show();
}

void PresenterView::Show(const LessonView& view) {
    if (panel_ != nullptr) {
        panel_->Show(view);
    }
}

void PresenterView::ShowChoice(const FillChoice& choice) {
    if (panel_ != nullptr) {
        panel_->ShowChoice(choice);
    }
}

void PresenterView::SetPalette(const GraphPalette& palette) {
    // Kept even without a panel, so that Make can give it to one built later.
    palette_ = palette;
    if (panel_ != nullptr) {
        panel_->SetPalette(palette);
    }
}

} // namespace sortsteps
