#pragma once

#include "app/announcer.h"
#include "app/lesson_room.h"
#include "app/step_browser.h"
#include "display/graph_view.h"
#include "display/lesson_panel.h"
#include "display/picture_area.h"
#include "lesson/predict.h"

#include <QObject>

#include <cstddef>
#include <functional>
#include <optional>

namespace sortsteps {

// Predict mode in the window (key Q, --predict): before each new step of a run the student
// marks the bars it will mark, by clicks on the bars or by the choice keys, and Next judges the
// answer. The questions come from the run foretold on copies of its start, so they are the
// live run's own; the engine (lesson/predict.*) asks, judges and scores, this room only shows
// its marks on the graph, its words in the lesson panel, and tells them to a screen reader.
class PredictRoom : public QObject {
public:
    struct Window {
        GraphView* graph;
        PictureArea* graphArea;
        PictureArea* markerStrip;
        Announcer* announcer;
        LessonRoom* lesson;
        const StepBrowser* browser;
        std::function<int()> count; // the bars of the array
        // The run waits for Next (the choice keys and clicks act only then).
        std::function<bool()> waiting;
    };

    explicit PredictRoom(Window window);
    ~PredictRoom() override;

    bool On() const { return on_; }
    // On shows the lesson panel, where the words stand, and off hides it again if it showed
    // it; during a run that waits, the question for its next new step is asked at once.
    // tell: the switch is told to a screen reader (not at start-up's --predict).
    void SetOn(bool on, bool tell = true);
    void Toggle() { SetOn(!on_); }

    // The window's run: a sort starts from these values and this generator (kept as copies,
    // so that turning predict mode on later in the run still foretells it).
    void RunStarted(const SortEntry& sort, const Values& values, const RandomSource& random,
                    int count);
    // The live step k is about to be told and drawn: the answer to its question is told with
    // it, and, where ask, the question for the step after it waits.
    void StepArriving(std::size_t k, bool ask);
    // Next on the live step: the waiting question is answered.
    void Granted();
    // The run goes to its end without waiting (Finish): nothing is asked any more.
    void StopAsking();
    // The run ended: the score is shown, and told with the run's end.
    void RunEnded();
    // The step on screen changed (a new one, Back, Next through the history, a redraw).
    void StepShown();

    // A question waits and the step it follows is on screen: the choice keys act.
    bool QuestionWaits() const;
    void MoveCursor(int by);
    void ToggleAtCursor();

    const Prediction& Student() const { return prediction_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Foretells the running sort from its start, and starts asking.
    void Foretell();
    void AddTo(LessonView& view) const;
    std::optional<GraphView::StudentMarks> Marks() const;
    QString QuestionWords() const;
    // The graph's marks and the panel's words as they stand now.
    void Update();

    Window window_;
    bool on_ = false;
    bool shownPanel_ = false; // the lesson panel was shown by turning predict mode on
    // The running sort's start, kept for foretelling it.
    const SortEntry* sort_ = nullptr;
    Values startValues_;
    std::optional<RandomSource> startRandom_;
    int count_ = 0;
    std::optional<StepHistory> foretold_;
    Prediction prediction_;
    bool scored_ = false; // the run's score stands in the panel (during the run and after it)
    bool ended_ = false;  // and the run has ended
    std::string title_;
};

} // namespace sortsteps
