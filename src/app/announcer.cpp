/*
 * Turns the events of a sort run into sentences for the screen reader and decides when each is
 * spoken. Most calls build a text, join to it the words noted for the next message, and hand it to
 * Say(), where pace_ either returns words to speak now or keeps them for the due_ timer. Titles,
 * notes and the previous step's first line are carried from call to call, so SortStarted has to
 * come before the run's first StepShown. In the window, speech leaves through a ring of hidden
 * notices raised as accessibility events.
 */
#include "app/announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

namespace sortsteps {

namespace {

// The notices that the screen reader speaks. Orca 43 speaks an object of the notification role
// when it is shown, whatever has the focus; inside a status bar it leaves out the word
// "notification". Text changes of labels and description changes it does not speak. The
// notices and their status bar stay hidden: nothing shows on screen, and each announcement
// tells a notice as shown anew with its text. Orca reads the text when it gets to the event,
// which may be after the next announcement: so announcements take turns over a few notices,
// each keeping its text until its turn comes again.
class Notice : public QWidget {
public:
    explicit Notice(QWidget* parent) : QWidget(parent) {
        setGeometry(0, 0, 1, 1);
        hide();
    }
    QString text;
};

class NoticeBar : public QWidget {
public:
    explicit NoticeBar(QWidget* parent) : QWidget(parent) {
        setGeometry(0, 0, 1, 1);
        hide();
    }
};

class AccessibleNotice : public QAccessibleWidget {
public:
    explicit AccessibleNotice(Notice* notice)
        : QAccessibleWidget(notice, QAccessible::Notification) {}
    // The name is looked up when the reader asks for it, so a notice whose turn has come round
    // again gives its newer text.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            return static_cast<const Notice*>(widget())->text;
        }
        return QAccessibleWidget::text(t);
    }
};

class AccessibleNoticeBar : public QAccessibleWidget {
public:
    explicit AccessibleNoticeBar(NoticeBar* bar) : QAccessibleWidget(bar, QAccessible::StatusBar) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            return QStringLiteral("Announcements");
        }
        return QAccessibleWidget::text(t);
    }
};

// The notice classes have no Q_OBJECT macro, so the class name passed in cannot tell them from a
// plain QWidget; dynamic_cast can. Null leaves other objects to Qt's other factories.
QAccessibleInterface* NoticeAccessibility(const QString&, QObject* object) {
    if (auto* notice = dynamic_cast<Notice*>(object)) {
        return new AccessibleNotice(notice);
    }
    if (auto* bar = dynamic_cast<NoticeBar*>(object)) {
        return new AccessibleNoticeBar(bar);
    }
    return nullptr;
}

Announcer::Speak NoticeIn(QWidget* window) {
    // A static initializer runs once, so the factory is installed once per process however many
    // windows ask for a channel.
    static const bool installed = [] {
        QAccessible::installFactory(NoticeAccessibility);
        return true;
    }();
    Q_UNUSED(installed);
    constexpr int kNotices = 8;
    auto* bar = new NoticeBar(window);
    // The window owns the notices through the bar, and the returned function may outlive them. A
    // QPointer turns null when its notice is deleted, and the function then says nothing.
    std::vector<QPointer<Notice>> notices;
    for (int k = 0; k < kNotices; ++k) {
        notices.emplace_back(new Notice(bar));
    }
    return [notices, turn = std::size_t{0}](const QString& text) mutable {
        Notice* notice = notices[turn];
        // With eight notices the turns go 0 to 7 and back to 0, so the ninth text is the first to
        // replace an earlier one.
        turn = (turn + 1) % notices.size();
        if (!notice) {
            return;
        }
        notice->text = text;
        QAccessibleEvent shown(notice, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    };
}

} // namespace

Announcer::Announcer(QWidget* window, Labels labels)
    : Announcer(labels, NoticeIn(window), [] { return QAccessible::isActive(); }) {}

Announcer::Announcer(Labels labels, Speak speak, std::function<bool()> listening,
                     std::function<std::int64_t()> clock)
    : labels_(labels), speak_(std::move(speak)), listening_(std::move(listening)),
      clock_(clock ? std::move(clock) : [] {
          return std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::steady_clock::now().time_since_epoch())
              .count();
      }),
      due_(std::make_unique<QTimer>()) {
    due_->setSingleShot(true);
    // The timer is also the connection's context object, so the connection ends with the timer and
    // the captured pointer is not used after this object is gone.
    QObject::connect(due_.get(), &QTimer::timeout, due_.get(), [this] { SayDue(); });
}

Announcer::~Announcer() = default;

void Announcer::SortStarted(const QString& title, const std::optional<RecordedStep>& firstStep,
                            int count) {
    // Kept even while nothing listens, so that a screen reader started during the run still hears
    // the title with the next step told.
    heldTitle_ = title;
    toldFirst_.clear();
    if (!Listening()) {
        return;
    }
    if (labels_.title) {
        labels_.title->Announce();
    }
    if (firstStep) {
        toldFirst_ = QString::fromStdString(StepSpeech(*firstStep, count));
        Say(WithPrediction(QString::fromStdString(Sentence(heldTitle_.toStdString())) +
                           QLatin1Char(' ') + toldFirst_));
        heldTitle_.clear();
    }
}

void Announcer::StepShown(const Values& values, const GraphMarks& marks, const LegendRows& legend,
                          const StepLines& lines, int count, bool runToEnd, bool byItself) {
    // A run to the end would tell thousands of steps a second, which no listener can follow
    // and a screen reader throws away as a flood.
    if (runToEnd || !Listening()) {
        toldFirst_.clear();
        // Called only to empty predict mode's words, which would otherwise turn up in a later
        // message.
        WithPrediction({});
        return;
    }
    TellLines();
    QString text = QString::fromStdString(
        StepSpeech(RecordedStep{values, marks, legend, lines}, count, lineBefore_));
    if (!toldFirst_.isEmpty()) {
        // Said with the title already, before the step was drawn.
        const bool told = text == std::exchange(toldFirst_, QString());
        // The comparison uses up the remembered words whether they match or not. A step that reads
        // differently is said in full, without the title, which SortStarted has already cleared.
        if (told) {
            // The step counts as told, so the next one still needs its first line.
            lineBefore_ = lines[0];
            lessonNote_.clear();
            WithPrediction({});
            return;
        }
    }
    lineBefore_ = lines[0];
    if (!heldTitle_.isEmpty()) {
        text = QString::fromStdString(Sentence(heldTitle_.toStdString())) + QLatin1Char(' ') + text;
        heldTitle_.clear();
    }
    // The lesson note goes on first, so the order is the judged answer, the title and step, the
    // note, then the waiting question.
    Say(WithPrediction(WithLessonNote(text)), !byItself);
}

void Announcer::Paused(std::size_t step, std::size_t steps) {
    if (Listening()) {
        Say(QString::fromStdString(PausedSpeech(step, steps)));
    }
}

void Announcer::SayDue() {
    if (const std::optional<std::string> text = pace_.TakeDue(clock_()); text && speak_) {
        speak_(QString::fromStdString(*text));
    }
    if (const std::optional<std::int64_t> at = pace_.DueAt()) {
        // The timer fires once per start, so it is set again while a text waits. A text due at
        // 1500 with the clock at 1200 waits 300 ms; at 1600 the difference is negative and becomes
        // 0.
        due_->start(static_cast<int>(std::max<std::int64_t>(0, *at - clock_())));
    }
}

void Announcer::StepRevisited(const RecordedStep& step, int count, std::size_t position,
                              std::size_t steps, const std::string& lineBefore) {
    if (!Listening()) {
        return;
    }
    TellLines();
    // Looking back leaves lineBefore_ and predict mode's words alone, so they are still there for
    // the next new step; the lesson note is used up.
    Say(WithLessonNote(QString::fromStdString(
        RevisitSpeech(position, steps, StepSpeech(step, count, lineBefore)))));
}

void Announcer::Tell(const QString& text) {
    if (Listening()) {
        Say(text);
    }
}

QString Announcer::WithLessonNote(const QString& text) {
    QString note = std::exchange(lessonNote_, QString());
    if (note.isEmpty()) {
        return text;
    }
    return text.isEmpty() ? note : text + QLatin1Char(' ') + note;
}

void Announcer::RunEnded(const QString& title, std::size_t steps) {
    heldTitle_.clear();
    toldFirst_.clear();
    if (!Listening()) {
        WithPrediction({});
        return;
    }
    TellLines();
    Say(WithPrediction(QString::fromStdString(RunEndSpeech(title.toStdString(), steps))));
}

QString Announcer::WithPrediction(const QString& text) {
    QStringList parts;
    for (const QString& part : {std::exchange(predictBefore_, QString()), text,
                                std::exchange(predictAfter_, QString())}) {
        // Empty parts are left out, so no stray spaces appear, and with nothing at all to say the
        // result is empty and Say() drops it.
        if (!part.isEmpty()) {
            parts << part;
        }
    }
    return parts.join(QLatin1Char(' '));
}

void Announcer::CountApplied(int count) {
    if (!Listening()) {
        return;
    }
    if (labels_.count) {
        labels_.count->Announce();
    }
    // The label's change is told even during start-up; just the spoken sentence waits for
    // WindowReady().
    if (ready_) {
        Say(QString::fromStdString(CountSpeech(count)));
    }
}

void Announcer::FillProgress(int element, int count) {
    if ((element == 1 || element == count) && Listening() && labels_.title) {
        labels_.title->Announce();
    }
}

void Announcer::TellLines() {
    for (TextLabel* line : labels_.lines) {
        if (line) {
            line->Announce();
        }
    }
}

void Announcer::Say(const QString& text, bool asked) {
    if (text.isEmpty() || !speak_) {
        return;
    }
    const std::optional<std::string> now = pace_.Offer(text.toStdString(), clock_(), asked);
    if (now) {
        due_->stop();
        speak_(QString::fromStdString(*now));
    } else if (!due_->isActive()) {
        // The text has to wait. SayDue() reads its time from pace_ and starts the timer; one
        // already running is left alone, since it ends in SayDue() as well.
        SayDue();
    }
}

} // namespace sortsteps
