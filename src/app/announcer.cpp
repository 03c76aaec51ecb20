/*
 * Puts the steps of a sort into words and passes them to the screen reader. The free functions
 * build the text; Announcer decides whether an event is told and hands the text to its Speak
 * function. For a window, that function stores the text in a hidden notice widget and raises a
 * show event for it, which the accessibility classes here answer with the role and the text. A
 * sort's title is held from SortStarted until the first spoken step or the end of the run.
 */
#include "app/announcer.h"

#include "display/step_colouring.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <vector>

namespace sortsteps {

namespace {

// A text closed by a full stop, unless it ends in punctuation already.
QString Sentence(const QString& text) {
    const QString t = text.trimmed();
    // Other endings, such as a colon, still get a full stop. Blank text comes back empty, which
    // StepSpeech takes as a line to leave out.
    if (t.isEmpty() || t.endsWith('.') || t.endsWith('!') || t.endsWith('?')) {
        return t;
    }
    return t + QLatin1Char('.');
}

// Changes the first character only, so capitals further on in a role's text are kept.
QString Capitalized(const QString& text) {
    return text.isEmpty() ? text : text.left(1).toUpper() + text.mid(1);
}

// The index is the legend row: row 0 names the red bars, row 1 the yellow ones. RoleOfBar and
// StepSpeech both rely on this order.
constexpr std::array<BarColour, 4> kRowColours{BarColour::Red, BarColour::Yellow, BarColour::Green,
                                               BarColour::Blue};

// A row without a value and a row of blanks both come back empty, so callers need only one test.
QString RowText(const RecordedStep& step, std::size_t row) {
    return QString::fromStdString(step.legend[row].value_or("")).trimmed();
}

// Needs the bars in ascending order without duplicates, as StepSpeech collects them. Bars 4, 5, 6,
// 7 span 7 - 4 + 1 = 4, equal to their number, and give "elements 4 to 7"; bars 2, 4, 5, 9 span 8
// and give "4 elements".
QString BarsOfRole(const std::vector<int>& bars, const Values& values) {
    // An element outside the array reads as 0. A negative index becomes a huge unsigned number and
    // fails the same test.
    const auto value = [&](int i) {
        return static_cast<std::size_t>(i) < values.size() ? values[static_cast<std::size_t>(i)]
                                                           : 0;
    };
    if (bars.size() <= 3) {
        QStringList named;
        for (const int i : bars) {
            named << QStringLiteral("element %1, %2").arg(i).arg(value(i));
        }
        return named.join(QStringLiteral("; "));
    }
    if (bars.back() - bars.front() + 1 == static_cast<int>(bars.size())) {
        return QStringLiteral("elements %1 to %2").arg(bars.front()).arg(bars.back());
    }
    return QStringLiteral("%1 elements").arg(bars.size());
}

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
        // An explicit hide() keeps the widget hidden when its parent window is shown later.
        hide();
    }
    QString text;
};

// A type of its own, so that the factory can recognise it and give the notices a status bar as
// their parent.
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
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            // Read from the widget when asked, not when the event is sent, so the notice must
            // still hold its text by then. The cast holds because the constructor accepts only a
            // Notice.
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

// Tells the objects apart by dynamic_cast: without Q_OBJECT these classes have no class name of
// their own to compare. Returning null leaves other objects to Qt's remaining factories.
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
    // A static initialiser installs the factory once per process, however many windows are made,
    // and before the first notice exists.
    static const bool installed = [] {
        QAccessible::installFactory(NoticeAccessibility);
        return true;
    }();
    Q_UNUSED(installed);
    constexpr int kNotices = 8;
    auto* bar = new NoticeBar(window);
    // The window owns the widgets, but the returned function may outlive it; QPointer then turns
    // null and the call does nothing.
    std::vector<QPointer<Notice>> notices;
    for (int k = 0; k < kNotices; ++k) {
        notices.emplace_back(new Notice(bar));
    }
    return [notices, turn = std::size_t{0}](const QString& text) mutable {
        Notice* notice = notices[turn];
        // With 8 notices the ninth announcement reuses the first one, so a text lasts through the
        // seven announcements after it.
        turn = (turn + 1) % notices.size();
        if (!notice) {
            return;
        }
        notice->text = text;
        // Only the event is sent; the widget itself is never shown.
        QAccessibleEvent shown(notice, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    };
}

} // namespace

QString RoleOfBar(const RecordedStep& step, int element) {
    const BarColour colour = ColourOf(element, step.marks);
    for (std::size_t row = 0; row < kRowColours.size(); ++row) {
        if (kRowColours[row] == colour) {
            return RowText(step, row);
        }
    }
    // The bar's colour has no legend row, so there is no role to name.
    return {};
}

QString StepSpeech(const RecordedStep& step, int count) {
    QStringList parts;
    for (const std::string& line : step.lines) {
        const QString s = Sentence(QString::fromStdString(line));
        if (!s.isEmpty()) {
            parts << s;
        }
    }
    for (std::size_t row = 0; row < kRowColours.size(); ++row) {
        const QString role = RowText(step, row);
        if (role.isEmpty()) {
            continue;
        }
        std::vector<int> bars;
        // Counting up from 1 gives BarsOfRole the ascending order that its range test needs.
        for (int i = 1; i <= count; ++i) {
            if (ColourOf(i, step.marks) == kRowColours[row]) {
                bars.push_back(i);
            }
        }
        if (!bars.empty()) {
            parts << Capitalized(role) + QStringLiteral(": ") + BarsOfRole(bars, step.values) +
                         QLatin1Char('.');
        }
    }
    return parts.join(QLatin1Char(' '));
}

QString RevisitSpeech(std::size_t position, std::size_t steps, const QString& stepSpeech) {
    QString text = QStringLiteral("Step %1 of %2.").arg(position + 1).arg(steps);
    if (!stepSpeech.isEmpty()) {
        text += QLatin1Char(' ') + stepSpeech;
    }
    return text;
}

QString RunEndSpeech(const QString& title, std::size_t steps) {
    return QStringLiteral("%1: %2 step%3, sorted.")
        .arg(title)
        .arg(steps)
        .arg(steps == 1 ? "" : "s");
}

QString CountSpeech(int count) {
    return QStringLiteral("%1 elements").arg(count);
}

QString BarSpeech(int element, int count, int value, const QString& role) {
    QString text = QStringLiteral("Element %1 of %2, %3").arg(element).arg(count).arg(value);
    if (!role.isEmpty()) {
        text += QStringLiteral(", ") + role;
    }
    return text;
}

// Whether anything listens is asked anew for each event, so a screen reader started later is
// noticed.
Announcer::Announcer(QWidget* window, Labels labels)
    : Announcer(labels, NoticeIn(window), [] { return QAccessible::isActive(); }) {}

// speak may be empty, as Say checks it, but listening must be callable because Listening() calls
// it unchecked.
Announcer::Announcer(Labels labels, Speak speak, std::function<bool()> listening)
    : labels_(labels), speak_(std::move(speak)), listening_(std::move(listening)) {}

void Announcer::SortStarted(const QString& title) {
    // Held even while nothing listens, so that a screen reader started before the first step still
    // hears the title.
    heldTitle_ = title;
    if (Listening() && labels_.title) {
        labels_.title->Announce();
    }
}

void Announcer::StepShown(const Values& values, const GraphMarks& marks, const LegendRows& legend,
                          const StepLines& lines, int count, bool runToEnd) {
    // A run to the end would tell thousands of steps a second, which no listener can follow
    // and a screen reader throws away as a flood.
    if (runToEnd || !Listening()) {
        return;
    }
    TellLines();
    QString text = StepSpeech(RecordedStep{values, marks, legend, lines}, count);
    // Cleared once used, so later steps of the run are spoken without the title.
    if (!heldTitle_.isEmpty()) {
        text = Sentence(heldTitle_) + QLatin1Char(' ') + text;
        heldTitle_.clear();
    }
    Say(text);
}

void Announcer::StepRevisited(const RecordedStep& step, int count, std::size_t position,
                              std::size_t steps) {
    if (!Listening()) {
        return;
    }
    TellLines();
    Say(RevisitSpeech(position, steps, StepSpeech(step, count)));
}

void Announcer::RunEnded(const QString& title, std::size_t steps) {
    // A run to the end leaves the title unspoken. It is dropped here because RunEndSpeech names
    // the sort itself.
    heldTitle_.clear();
    if (!Listening()) {
        return;
    }
    TellLines();
    Say(RunEndSpeech(title, steps));
}

void Announcer::CountApplied(int count) {
    if (!Listening()) {
        return;
    }
    if (labels_.count) {
        labels_.count->Announce();
    }
    // Before WindowReady only the speech is held back; the label has already been told.
    if (ready_) {
        Say(CountSpeech(count));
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

void Announcer::Say(const QString& text) {
    if (!text.isEmpty() && speak_) {
        speak_(text);
    }
}

} // namespace sortsteps
