/*
 * Puts questions about the coming step to the student and shows the answers' results in three
 * places: marks on the graph, lines in the lesson panel and words for the announcer. RunStarted
 * copies a run's start, Foretell replays it into foretold_, and prediction_ asks from that
 * history. For each step, Granted answers the waiting question, then StepArriving announces the
 * judgement and asks about the step after. Handlers that change what is on view end in Update,
 * which derives marks and panel lines afresh from the current state. RunEnded drops the run's
 * start but leaves the score readable.
 */
#include "app/predict_room.h"

#include "lesson/speech.h"

#include <QMouseEvent>

#include <algorithm>

namespace sortsteps {

namespace {

// Doubles as the key by which AddTo finds and removes its own row.
const QString kPredictedRow = QStringLiteral("Predicted");

// Missed shares the final return, so every path out of the switch yields a value.
GraphView::Verdict ShownVerdict(Verdict verdict) {
    switch (verdict) {
    case Verdict::Right:
        return GraphView::Verdict::Right;
    case Verdict::Wrong:
        return GraphView::Verdict::Wrong;
    case Verdict::Missed:
        break;
    }
    return GraphView::Verdict::Missed;
}

} // namespace

// The window's objects are used through plain pointers, so they must outlive the room. Qt drops
// the two event filters itself when the room is destroyed.
PredictRoom::PredictRoom(Window window) : window_(std::move(window)) {
    window_.graphArea->installEventFilter(this);
    window_.markerStrip->installEventFilter(this);
    window_.lesson->SetAddition([this](LessonView& view) { AddTo(view); });
}

// The addition captures this, so it must be taken back before the room goes.
PredictRoom::~PredictRoom() {
    window_.lesson->SetAddition({});
}

// Setting the state it already has does nothing, so the panel is not touched and nothing is told
// twice. shownPanel_ records that the panel was hidden before, and only then does switching off
// hide it.
void PredictRoom::SetOn(bool on, bool tell) {
    if (on == on_) {
        return;
    }
    on_ = on;
    const StepBrowser& browser = *window_.browser;
    if (on_) {
        if (!window_.lesson->Shown()) {
            shownPanel_ = true;
            window_.lesson->SetShown(true);
        }
        if (browser.Running() && sort_ != nullptr && !prediction_.Active()) {
            Foretell();
            // The run already stands on a step: the question is for its next new one.
            if (window_.waiting()) {
                // Steps count from 0, so the history's size is the number of the next one: with
                // steps 0 to 2 recorded, the question is about step 3.
                prediction_.AskBefore(browser.History().Size());
            }
        }
    } else {
        prediction_.Stop();
        if (std::exchange(shownPanel_, false)) {
            window_.lesson->SetShown(false);
        }
    }
    if (tell) {
        QString words = QString::fromStdString(SwitchSpeech("Predict mode", on_));
        if (QuestionWaits()) {
            words += QLatin1Char(' ') + QuestionWords();
        }
        window_.announcer->Tell(words);
    }
    Update();
}

void PredictRoom::RunStarted(const SortEntry& sort, const Values& values,
                             const RandomSource& random, int count) {
    // Only the address is kept, so the entry must live until RunEnded. The values and generator
    // are copied because the live sort changes its own.
    sort_ = &sort;
    title_ = std::string(sort.title);
    startValues_ = values;
    startRandom_ = random;
    count_ = count;
    foretold_.reset();
    prediction_ = Prediction{};
    scored_ = ended_ = false;
    if (!on_) {
        return;
    }
    Foretell();
    // The question after the first step is told with the sort's title and that step, which a
    // screen reader hears before the step is drawn.
    prediction_.AskBefore(1);
    window_.announcer->NotePrediction({}, QuestionWords());
}

// prediction_ holds a pointer into foretold_, so foretold_ must stay in place for as long as
// questions are asked.
void PredictRoom::Foretell() {
    if (sort_ == nullptr || !startRandom_) {
        return;
    }
    foretold_ = ForetoldRun(*sort_, startValues_, *startRandom_);
    prediction_.Start(&*foretold_, count_);
    scored_ = true;
}

// With k = 4, a judgement of step 4 is noted first and the question about step 5 second. A
// judgement of any other step is left out.
void PredictRoom::StepArriving(std::size_t k, bool ask) {
    if (!prediction_.Active()) {
        return;
    }
    const std::optional<Judgement>& last = prediction_.LastJudgement();
    const QString before =
        last && last->step == k ? QString::fromStdString(JudgementText(*last)) : QString();
    if (ask) {
        prediction_.AskBefore(k + 1);
    }
    window_.announcer->NotePrediction(before, ask ? QuestionWords() : QString());
}

// Next pressed while an earlier step is on screen answers nothing, because QuestionWaits is false
// there.
void PredictRoom::Granted() {
    if (QuestionWaits()) {
        prediction_.Answer();
    }
}

void PredictRoom::StopAsking() {
    if (prediction_.Active()) {
        prediction_.Stop();
        Update();
    }
}

// Stop comes before foretold_ is released, since prediction_ points into it. Right and Asked are
// read after Stop, here and later in AddTo, so Stop has to keep the score.
void PredictRoom::RunEnded() {
    prediction_.Stop();
    if (on_ && scored_) {
        ended_ = true;
        // The run's end names the sort already; the ear gets the score without the colon.
        window_.announcer->NotePrediction(
            {}, QString::fromStdString(FinalScoreSpeech(prediction_.Right(), prediction_.Asked())));
    }
    sort_ = nullptr;
    startRandom_.reset();
    foretold_.reset();
    Update();
}

// A pending question is not enough: the run must be waiting and its newest step on screen, or the
// student would mark bars of a different step.
bool PredictRoom::QuestionWaits() const {
    const StepBrowser& browser = *window_.browser;
    return on_ && prediction_.Pending() && browser.Running() && !browser.OnEarlierStep() &&
           window_.waiting();
}

void PredictRoom::MoveCursor(int by) {
    if (!QuestionWaits()) {
        return;
    }
    prediction_.MoveCursor(by);
    // The cursor is read back after the move, as the engine decides where it ends up. Element
    // numbers index step.values directly.
    const int e = prediction_.Cursor();
    const RecordedStep& step = window_.browser->History().At(window_.browser->Target());
    QString words =
        QString::fromStdString(BarSpeech(e, count_, step.values[e], RoleOfBar(step, e)));
    if (prediction_.Chosen(e)) {
        words += QStringLiteral(", chosen");
    }
    window_.announcer->Tell(words + QLatin1Char('.'));
    Update();
}

void PredictRoom::ToggleAtCursor() {
    if (!QuestionWaits()) {
        return;
    }
    prediction_.ToggleAtCursor();
    const int e = prediction_.Cursor();
    window_.announcer->Tell(
        QStringLiteral("Element %1 %2.")
            .arg(e)
            .arg(prediction_.Chosen(e) ? QStringLiteral("chosen") : QStringLiteral("not chosen")));
    Update();
}

// While a question waits, a left press is consumed even where it hits no bar. Other buttons, and
// presses at other times, go on to the watched area.
bool PredictRoom::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && QuestionWaits()) {
        const auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::LeftButton) {
            // Both areas stand over the same columns of bars.
            const double x = window_.graphArea->mapFromGlobal(press->globalPosition()).x();
            if (const int e = window_.graph->BarAt(x, count_); e > 0) {
                // MoveCursor takes a distance: with the cursor on 3, a click on bar 7 moves it by
                // 4. The cursor then stands on the clicked bar for the keys to go on from.
                prediction_.MoveCursor(e - prediction_.Cursor());
                prediction_.Toggle(e);
                Update();
            }
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

QString PredictRoom::QuestionWords() const {
    const std::optional<Question>& question = prediction_.Pending();
    return question ? QString::fromStdString(QuestionText(*question)) : QString();
}

// No value means there is nothing to mark at all: mode off, no run or no step yet. During a run,
// an earlier step on screen gives an empty set instead.
std::optional<GraphView::StudentMarks> PredictRoom::Marks() const {
    const StepBrowser& browser = *window_.browser;
    if (!on_ || !browser.Running() || browser.History().Empty()) {
        return std::nullopt;
    }
    GraphView::StudentMarks marks;
    if (browser.OnEarlierStep()) {
        return marks;
    }
    const std::optional<Judgement>& last = prediction_.LastJudgement();
    // Judged bars belong to one step, so they go once the target moves past it.
    if (last && last->step == browser.Target()) {
        for (const JudgedBar& bar : last->bars) {
            marks.judged.emplace_back(bar.element, ShownVerdict(bar.verdict));
        }
    }
    if (prediction_.Pending()) {
        marks.cursor = prediction_.Cursor();
        marks.chosen = prediction_.Choice();
    }
    return marks;
}

void PredictRoom::StepShown() {
    if (on_) {
        Update();
    }
}

void PredictRoom::Update() {
    window_.graph->ShowStudentMarks(Marks());
    window_.lesson->Refresh();
}

// The view may still carry the row from a previous call, so it is erased before being added again,
// and also when the mode is off. The lines then follow the run's stage: final score, invitation to
// start a sort, or judgement and question.
void PredictRoom::AddTo(LessonView& view) const {
    std::erase_if(view.counts, [](const CountRow& row) { return row.name == kPredictedRow; });
    view.predict = on_;
    view.predictLines.clear();
    if (!on_) {
        return;
    }
    if (scored_ && !view.counts.empty()) {
        view.counts.push_back(
            {kPredictedRow,
             QString::fromStdString(ScoreText(prediction_.Right(), prediction_.Asked())),
             {}});
    }
    QStringList& lines = view.predictLines;
    if (ended_ && scored_ && !view.title.isEmpty()) {
        lines << QString::fromStdString(
            FinalScoreText(title_, prediction_.Right(), prediction_.Asked()));
        return;
    }
    if (!window_.browser->Running() || !scored_) {
        lines << QStringLiteral("Predict mode: start a sort, then before each step mark the "
                                "bars it will mark.");
        return;
    }
    // The answer's words stand with the step it asked about, as its marks do.
    const std::optional<Judgement>& last = prediction_.LastJudgement();
    if (last && last->step == window_.browser->Target() && !window_.browser->OnEarlierStep()) {
        lines << QString::fromStdString(JudgementText(*last));
    }
    if (prediction_.Pending()) {
        lines << QuestionWords()
              << (prediction_.Choice().empty()
                      ? QStringLiteral("Click the bars, or choose with Left, Right and Enter.")
                      : QStringLiteral("Chosen: %1. Next answers.")
                            .arg(QString::fromStdString(AnswerText(prediction_.Choice()))));
    } else if (!prediction_.Active()) {
        lines << QStringLiteral("No more questions in this run.");
    }
}

} // namespace sortsteps
