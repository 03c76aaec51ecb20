/*
 * Feeds one view of the current sort step to two lesson panels, the one in the main window and the
 * presenter view's, so that both agree. A step comes in with its listing line, is joined with the
 * sort's listing and the browser's counts, passes through the added hook and goes to the panels.
 * The window's own panel is made on first showing, so its pointer is null until then and set
 * whenever shown_ is true outside SetShown. The line and sort last told decide whether a step is
 * spoken.
 */
#include "app/lesson_room.h"

#include "lesson/lesson_run.h"
#include "options/value_list.h"

namespace sortsteps {

namespace {

// The panel's view as the lesson engine reads panel content.
PanelContent ContentOf(const LessonView& view) {
    return PanelContent{view.title.toStdString(), view.listing, view.line, view.soFar, view.total};
}

} // namespace

LessonRoom::LessonRoom(Window window)
    : window_(std::move(window)), presenter_({window_.window, window_.frames,
                                              [this](const FillChoice& choice) {
                                                  if (window_.fillChosen) {
                                                      window_.fillChosen(choice);
                                                  }
                                                  // Both panels show the choice in force.
                                                  FillChoiceChanged();
                                              },
                                              window_.viewMade}),
      palette_(PaletteFor(PaletteId::Default)) {}

// The room keeps the palette because the panel may be made long after it was set. The callback
// captures this, so the room must stay at its address while the panel lives.
void LessonRoom::MakePanel() {
    panel_ = new LessonPanel(window_.window, options::ReadValueList);
    panel_->SetScheduler(window_.frames);
    panel_->SetPalette(palette_);
    panel_->OnFillChosen([this](const FillChoice& choice) {
        if (window_.fillChosen) {
            window_.fillChosen(choice);
        }
        if (window_.fillChoice) {
            presenter_.ShowChoice(window_.fillChoice());
        }
    });
    if (window_.fillChoice) {
        panel_->ShowChoice(window_.fillChoice());
    }
    if (window_.place) {
        window_.place(panel_);
    }
}

void LessonRoom::SetPalette(const GraphPalette& palette) {
    palette_ = palette;
    if (panel_ != nullptr) {
        panel_->SetPalette(palette);
    }
    presenter_.SetPalette(palette);
}

void LessonRoom::SetShown(bool shown) {
    if (shown == shown_) {
        return;
    }
    shown_ = shown;
    if (shown_ && panel_ == nullptr) {
        MakePanel();
    }
    if (shown_) {
        const StepBrowser& browser = *window_.browser;
        if (browser.Running() && !browser.History().Empty()) {
            // A run with no step in its history yet has nothing to index, so the panel keeps its
            // old view and only the hook's words are renewed.
            panel_->Show(CurrentView());
        } else if (add_) {
            panel_->Show(Added(panel_->View()));
        }
        toldLine_ = panel_->View().line;
        toldSort_ = browser.Sort();
    }
    panel_->setVisible(shown_);
    if (window_.extentChanged) {
        window_.extentChanged();
    }
}

void LessonRoom::SetPresenterOpen(bool open) {
    const FillChoice choice = window_.fillChoice ? window_.fillChoice() : FillChoice{};
    presenter_.SetOpen(open, Added(CurrentView()), choice);
}

LessonView LessonRoom::CurrentView() {
    const StepBrowser& browser = *window_.browser;
    if (browser.Running() && !browser.History().Empty()) {
        const std::size_t k = browser.Target();
        return ViewOf(k, browser.History().At(k).line);
    }
    // After a run a panel that followed it keeps its last step; one opened then shows the same.
    if (panel_ != nullptr && !panel_->View().title.isEmpty()) {
        return panel_->View();
    }
    return presenter_.Panel() != nullptr ? presenter_.Panel()->View() : LessonView{};
}

LessonView LessonRoom::ViewOf(std::size_t k, int line) {
    StepBrowser& browser = *window_.browser;
    LessonView view;
    if (const SortEntry* sort = browser.Sort()) {
        view.title = QString::fromUtf8(sort->title.data(), static_cast<int>(sort->title.size()));
        view.listing = ListingOf(sort->name);
    }
    view.line = line;
    // The counts are asked for before they are read; if there are none, soFar and total keep their
    // defaults.
    browser.MakeCounts();
    if (const CountedRun* counts = browser.History().Counts(); counts != nullptr) {
        // With 10 counted steps, k from 0 to 9 has a count so far; k = 10 gets the total alone.
        if (k < counts->Steps()) {
            view.soFar = counts->At(k);
        }
        if (counts->Steps() > 0) {
            view.total = counts->Total();
        }
    }
    // The rows are worded from the view itself, so line, soFar and total must be filled in by now.
    for (const CountRowText& row : CountRowsOf(ContentOf(view))) {
        view.counts.push_back({QString::fromStdString(row.name), QString::fromStdString(row.soFar),
                               QString::fromStdString(row.total)});
    }
    return Added(std::move(view));
}

// The hook can run twice on one view, as CurrentView may return one it has already written to; it
// must set its words, not append them.
LessonView LessonRoom::Added(LessonView view) const {
    if (add_) {
        add_(view);
    }
    return view;
}

void LessonRoom::Refresh() {
    if (!shown_ && !presenter_.Open()) {
        return;
    }
    const LessonView view = Added(CurrentView());
    presenter_.Show(view);
    if (shown_) {
        panel_->Show(view);
    }
}

void LessonRoom::StepShown(std::size_t k, int line) {
    // Hidden, the panel costs nothing: it is brought up to date when shown.
    if (!shown_ && !presenter_.Open()) {
        return;
    }
    const LessonView view = ViewOf(k, line);
    presenter_.Show(view);
    if (!shown_) {
        return;
    }
    panel_->Show(view);
    // The sort is compared too, since two sorts may light the same line number.
    if (view.line != toldLine_ || window_.browser->Sort() != toldSort_) {
        toldLine_ = view.line;
        toldSort_ = window_.browser->Sort();
        window_.announcer->NoteLesson(QString::fromStdString(PanelLineSpeech(ContentOf(view))));
    }
}

void LessonRoom::ArrayReplaced() {
    // Forgetting both lets a new run of the same sort tell its first line again.
    toldLine_ = 0;
    toldSort_ = nullptr;
    if (panel_ != nullptr) {
        panel_->Show(Added(LessonView{}));
    }
}

void LessonRoom::FillChoiceChanged() {
    if (window_.fillChoice) {
        if (panel_ != nullptr) {
            panel_->ShowChoice(window_.fillChoice());
        }
        presenter_.ShowChoice(window_.fillChoice());
    }
}

void LessonRoom::Read() {
    window_.announcer->Tell(QString::fromStdString(
        PanelSpeech(ContentOf(panel_ != nullptr ? panel_->View() : LessonView{}))));
}

} // namespace sortsteps
