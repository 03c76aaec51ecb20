// What the page's script may call: the whole surface of the module, declared here.
//
//   lookJson()               the window's look as JSON (page_data.h: LookJson)
//   new Lesson(query)        the page's lesson, read from its link's query
//     .link()                {error, sort, palette}: what the link asked for (JSON)
//     .notice()              the link's notice, "" once a fill, sort or count change came after it
//     .start(sortName)       starts a sort's run (its button, its key, the link)
//     .next() .back() .finish() .pause() .toggleSteps() .toggleAutoPlay() .changeSpeed(by)
//                            (.pause() also stops auto-play, as the key P does)
//     .frame()               one display frame: auto-play and Finish step by themselves here;
//                            whether anything changed
//     .fill() .applyCount(n) .setShape(name)
//     .togglePalette() .toggleSound() .togglePanel()   each says what it did, in news()
//     .zoom(action, w, h)    "zoom-in", "zoom-out", "zoom-fit", "zoom-actual"; .layOut(w, h)
//                            fits again; both give the percent (w × h CSS pixels);
//                            .narrow(): the controls and texts go below the graph
//     .view()                RunView (below): the run's state and the controls it enables
//     .news()                News (below): what to say, the tone, the focus, once each
//     .picture()             the graph as JSON: "picture", "values" (of the picture drawn),
//                            "legend", "lines" (of the step on screen) (page_data.h: StepJson)
//     .panel()               PanelView (below)
//     .barTexts()            what a screen reader says of each bar, elements 1 to n
//     .readPanel()           the panel read out (Ctrl+L), in news()
//     .togglePredict()       predict mode on or off (Q, the link's predict)
//     .toggleBar(element) .moveChoice(by) .toggleChoice()
//                            a bar chosen or not, the choice moved, the bar under it chosen or
//                            not, while a question waits
//     .barAt(x)              the bar nearest to x CSS pixels from the graph's left edge
//     .predict()             predict mode as JSON: the question, the bars chosen, the cursor,
//                            the verdicts, the score (page_data.h: PredictJson)
//   keyRow(key, ctrl, choosing)
//                            the row of the look's keys that a key event's key ("ArrowRight",
//                            "n") takes, -1 for none; choosing: a question of predict mode
//                            waits, and its choice keys come first
//     .px(twips) .fontPx(points) .lineWidth(pixels) .canvasScale()
//                            twips, points and line widths in CSS pixels at the zoom
//     .values() .traceStep(k) .steps()   for the page's tests
//
// RunView, News and PanelView are value objects: plain JavaScript objects with the fields below.

#include "display/step_colouring.h"
#include "display/step_tone.h"
#include "display/zoom.h"
#include "layout/palette_table.h"
#include "layout/run_modes.h"
#include "layout/window_table.h"
#include "lesson/lesson_run.h"
#include "lesson/speech.h"
#include "sorting/array_limits.h"
#include "sorting/listings.h"
#include "sorting/rounding.h"
#include "sorting/shapes.h"
#include "web/page_data.h"
#include "web/web_lesson.h"

#include <emscripten/bind.h>
#include <emscripten/emscripten.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace sortsteps::web {

namespace {

// A CSS pixel is a pixel of a 96 dpi screen: 15 twips; a point is 96/72 of it.
constexpr double kCssTwipsPerPixel = 15.0;
constexpr double kCssPixelsPerPoint = 96.0 / 72.0;
// The smallest height a button may have on the page, in CSS pixels, to be a finger's target.
constexpr int kSmallestTarget = 24;

int ButtonPixels(int percent) {
    return static_cast<int>(
        RoundHalfEven(look::kButtonHeight / ZoomedTwipsPerPixel(kCssTwipsPerPixel, percent)));
}

const char* ModeName(RunMode mode) {
    switch (mode) {
    case RunMode::Idle:
        return "idle";
    case RunMode::Filling:
        return "filling";
    case RunMode::StepMode:
        return "step";
    case RunMode::RunToEnd:
        return "runToEnd";
    }
    return "idle";
}

// What the page shows of the run now.
struct RunView {
    std::string mode;
    std::string sort; // the running sort's name, "" while none runs
    int steps = 0, live = 0, shown = 0;
    bool showSteps = true, autoPlay = false;
    std::string title;
    // The controls the mode enables, and the caption of the steps' toggle.
    bool countBar = true, fill = true, sortButtons = true, next = false, finish = false,
         pause = false;
    std::string showCaption;
    bool wantsFrames = false;
    std::string runControl; // "next" or "pause": where a run's keys go; "" while none runs
    int count = 0, countPosition = 0;
    std::string palette;
    bool sound = false, panel = false;
    int zoom = Zoom::kActual;
};

// What the last moves brought, each given once.
struct News {
    // Where the focus goes: "next" when a run starts, "return" when it has just ended (back to
    // where it was), "" to leave it.
    std::string focus;
    std::string speech; // for the live region; "" for nothing new
    double tone = 0;    // the step's tone in Hz, 0 for none
};

// The lesson panel: the listing with its lit line, the count rows, the array's shape.
struct PanelView {
    std::string title;
    std::vector<std::string> listing;
    int line = 0;
    std::vector<std::string> counts; // name, so far, whole run, row after row
    std::string shape;
};

double NowMilliseconds() {
    return emscripten_get_now();
}

// The page's lesson: the link it was opened with, the array, the engine stepping through the
// recorded run, the zoom, palette, sound and panel.
class PageLesson {
public:
    explicit PageLesson(const std::string& query)
        : link_(ReadLink(query)), lesson_(link_.array),
          run_([] { return static_cast<std::int64_t>(NowMilliseconds()); }),
          palette_(link_.palette), zoom_(link_.zoom), sound_(link_.sound) {
        run_.SetPanelShown(link_.panel);
        if (link_.predict) {
            run_.TogglePredict();
            // Asked for by the link, not by a key: nothing to say.
            run_.TakeSpeech();
        }
        if (!link_.error.empty()) {
            notice_ = "This link's lesson cannot be shown: " + ShownInPage(link_.error);
        }
    }

    std::string Link() const {
        return "{\"error\":" + JsonText(link_.error) +
               ",\"sort\":" + (link_.sort != nullptr ? JsonText(link_.sort->name) : "null") +
               ",\"palette\":" + JsonText(link_.palette->name) + "}";
    }
    std::string Notice() const { return notice_; }

    void Start(const std::string& name) {
        const SortEntry* sort = FindSort(name);
        if (sort == nullptr || !run_.Enabled().sortButtons) {
            return;
        }
        notice_.clear();
        lesson_.Record(*sort);
        run_.Start(std::string(sort->title), &lesson_.Steps(), lesson_.Count(),
                   ListingOf(sort->name), lesson_.Counts());
        focus_ = "next";
        Moved();
    }
    void Next() {
        Move([this] { run_.Next(); });
    }
    void Back() {
        Move([this] { run_.Back(); });
    }
    void Finish() {
        Move([this] { run_.Finish(); });
    }
    void Pause() {
        Move([this] { run_.Pause(); });
    }
    void ToggleSteps() { run_.ToggleSteps(); }
    void ToggleAutoPlay() { run_.ToggleAutoPlay(); }
    void ChangeSpeed(int by) { run_.ChangeSpeed(by); }
    bool Frame() {
        const std::size_t shown = run_.Shown();
        const bool running = run_.Running();
        const bool changed = run_.Frame();
        if (changed && (run_.Shown() != shown || run_.Running() != running)) {
            Moved();
        }
        return changed;
    }

    void Fill() {
        if (run_.Enabled().fill) {
            notice_.clear();
            lesson_.Fill();
            run_.Tell(FillSpeech(lesson_.Count()));
        }
    }
    void ApplyCount(int count) {
        if (run_.Enabled().countBar && count != lesson_.Count() && count >= kFewestElements &&
            count <= kMostElements) {
            notice_.clear();
            lesson_.ApplyCount(count);
            run_.CountApplied(count);
        }
    }
    void SetShape(const std::string& name) {
        if (const std::optional<Shape> shape = FindShape(name)) {
            lesson_.SetShape(*shape);
        }
    }

    // The switches say what they did, in the window's words.
    void TogglePalette() {
        palette_ = palette_ == &look::kDefaultColours ? &look::kColourBlindColours
                                                      : &look::kDefaultColours;
        run_.Tell(SwitchSpeech("Colour-blind palette", palette_ == &look::kColourBlindColours));
    }
    void ToggleSound() {
        sound_ = !sound_;
        run_.Tell(SwitchSpeech("Sound", sound_));
    }
    void TogglePanel() {
        run_.SetPanelShown(!run_.PanelShown());
        run_.Tell(SwitchSpeech("Lesson panel", run_.PanelShown()));
    }

    void TogglePredict() { run_.TogglePredict(); }
    void ToggleBar(int element) { run_.ToggleBar(element); }
    void MoveChoice(int by) { run_.MoveChoice(by); }
    void ToggleChoice() { run_.ToggleChoice(); }
    int BarAt(double x) const {
        return NearestBar(lesson_.Count(), x * TwipsPerPixel(), TwipsPerPixel());
    }
    std::string Predict() const {
        if (!run_.Running()) {
            return PredictJson(run_, nullptr, *palette_);
        }
        const RecordedStep step = lesson_.Steps().At(run_.Shown());
        return PredictJson(run_, &step.marks, *palette_);
    }

    int Zoom(const std::string& action, int width, int height) {
        if (action == "zoom-in") {
            zoom_ = {ZoomIn(zoom_.percent), false};
        } else if (action == "zoom-out") {
            zoom_ = {ZoomOut(zoom_.percent), false};
        } else if (action == "zoom-fit") {
            zoom_.fit = true;
        } else {
            zoom_ = {Zoom::kActual, false};
        }
        return LayOut(width, height);
    }
    // The page's zoom fits the layout (and the lesson panel where shown) to width × height CSS
    // pixels, in fit's 5 % steps. Where it cannot hold the layout at the smallest zoom (a phone
    // held upright), or would fit it only with buttons smaller than a finger's target (a
    // browser's zoom of 200 % halves the CSS pixels), the page goes narrow: the graph scaled
    // to the width, the controls and texts below it at the browser's own size.
    int LayOut(int width, int height) {
        const look::TwipSize layout = look::LayoutExtent();
        const int w = run_.PanelShown() ? layout.width + look::LessonPanelPlace::kGap +
                                              look::LessonPanelPlace::kWidth
                                        : layout.width;
        const int h = run_.PanelShown()
                          ? std::max(layout.height,
                                     look::LessonPanelPlace::kTop + look::LessonPanelPlace::kHeight)
                          : layout.height;
        const int fit = FitZoom(width, height, kCssTwipsPerPixel, w, h);
        narrow_ = !LayoutHolds(width, std::max(height, 1 << 20), TwipsAt(Zoom::kSmallest),
                               layout.width, layout.height) ||
                  (zoom_.fit && ButtonPixels(fit) < kSmallestTarget);
        if (narrow_) {
            zoom_.percent = Zoom::kSmallest;
        } else if (zoom_.fit) {
            zoom_.percent = fit;
        }
        return zoom_.percent;
    }
    bool Narrow() const { return narrow_; }

    News TakeNews() {
        return News{std::exchange(focus_, std::string()), run_.TakeSpeech(),
                    std::exchange(tone_, 0.0)};
    }

    RunView View() const {
        RunView v;
        v.mode = ModeName(run_.Mode());
        v.sort = run_.Running() && lesson_.Sort() != nullptr ? std::string(lesson_.Sort()->name)
                                                             : std::string();
        v.steps = static_cast<int>(run_.Steps());
        v.live = static_cast<int>(run_.Live());
        v.shown = static_cast<int>(run_.Shown());
        v.showSteps = run_.ShowSteps();
        v.autoPlay = run_.AutoPlayOn();
        v.title = run_.Title();
        const ModeStates& m = run_.Enabled();
        v.countBar = m.countBar;
        v.fill = m.fill;
        v.sortButtons = m.sortButtons;
        v.next = m.next;
        v.finish = m.finish;
        v.pause = m.pause;
        v.showCaption =
            std::string(run_.ShowSteps() ? look::kHideStepsCaption : look::kShowStepsCaption);
        v.wantsFrames = run_.WantsFrames();
        v.runControl = run_.RunControl();
        v.count = lesson_.Count();
        v.countPosition = CountAtPosition(PositionOfCount(lesson_.Count()));
        v.palette = std::string(palette_->name);
        v.sound = sound_;
        v.panel = run_.PanelShown();
        v.zoom = zoom_.percent;
        return v;
    }

    std::string Picture() const {
        const double t = TwipsPerPixel();
        const int split = ZoomedPixels(1, zoom_.percent);
        if (!run_.Running()) {
            return IdleJson(lesson_, t, *palette_);
        }
        const long drawn = run_.Drawn();
        if (drawn == static_cast<long>(run_.Shown())) {
            return StepJson(lesson_, run_.Shown(), t, split, *palette_);
        }
        // The graph keeps what it drew last; the texts are the step's on screen.
        const std::string texts = StepJson(lesson_, run_.Shown(), t, split, *palette_);
        const std::string graph =
            drawn >= 0 ? StepJson(lesson_, static_cast<std::size_t>(drawn), t, split, *palette_)
                       : StartJson(lesson_, t, *palette_);
        return "{\"graph\":" + graph + ",\"texts\":" + texts + "}";
    }

    PanelView Panel() const {
        const PanelContent content = run_.Panel();
        PanelView p;
        p.title = content.title;
        for (const std::string_view line : content.listing) {
            p.listing.emplace_back(line);
        }
        p.line = content.line;
        for (const CountRowText& row : CountRowsOf(content)) {
            p.counts.insert(p.counts.end(), {row.name, row.soFar, row.total});
        }
        for (const ShapeName& shape : ShapeNames()) {
            if (shape.shape == lesson_.CurrentShape()) {
                p.shape = std::string(shape.name);
            }
        }
        return p;
    }
    void ReadPanel() { run_.Tell(PanelSpeech(run_.Panel())); }

    std::vector<std::string> BarTexts() const {
        std::vector<std::string> texts;
        const int count = lesson_.Count();
        if (run_.Running()) {
            const RecordedStep step = lesson_.Steps().At(run_.Shown());
            for (int i = 1; i <= count; ++i) {
                texts.push_back(BarSpeech(i, count, step.values[static_cast<std::size_t>(i)],
                                          RoleOfBar(step, i)));
            }
        } else {
            for (int i = 1; i <= count; ++i) {
                texts.push_back(
                    BarSpeech(i, count, lesson_.Array()[static_cast<std::size_t>(i)], {}));
            }
        }
        return texts;
    }

    double Px(double twips) const { return RoundHalfEven(twips / TwipsPerPixel()); }
    double FontPx(double points) const {
        return points * kCssPixelsPerPoint * zoom_.percent / 100.0;
    }
    int LineWidth(int pixels) const { return ZoomedPixels(pixels, zoom_.percent); }
    // CSS pixels per twip at the zoom, for the graph's canvas.
    double CanvasScale() const { return 1.0 / TwipsPerPixel(); }

    std::string Values() const {
        return ValuesJson(!run_.Running() ? lesson_.Array() : lesson_.RunStart());
    }
    int Steps() const { return static_cast<int>(lesson_.Steps().Size()); }
    std::string TraceStep(int k) const {
        return TraceStepJson(lesson_.Steps().At(static_cast<std::size_t>(k)));
    }

private:
    static double TwipsAt(int percent) { return ZoomedTwipsPerPixel(kCssTwipsPerPixel, percent); }
    double TwipsPerPixel() const { return TwipsAt(zoom_.percent); }

    template <typename F> void Move(F move) {
        const std::size_t shown = run_.Shown();
        const bool running = run_.Running();
        move();
        if (run_.Shown() != shown || run_.Running() != running) {
            Moved();
        }
    }
    // A step came on screen, or the run ended: its tone, and the focus back at the end.
    void Moved() {
        if (run_.JustEnded()) {
            focus_ = "return";
        }
        if (!sound_ || !run_.Running()) {
            return;
        }
        const RecordedStep step = lesson_.Steps().At(run_.Shown());
        const int count = std::min(lesson_.Count(), UpperBound(step.values));
        if (const std::optional<int> bar = SoundingBar(step.marks, count)) {
            if (thinner_.Admit(NowMilliseconds() / 1000.0, run_.Mode() == RunMode::RunToEnd)) {
                tone_ = ToneFrequency(step.values[static_cast<std::size_t>(*bar)], kGraphHeight);
            }
        }
    }

    LinkLesson link_;
    Lesson lesson_;
    LessonRun run_;
    const look::PaletteColours* palette_;
    ZoomChoice zoom_;
    bool sound_;
    bool narrow_ = false;
    std::string notice_;
    std::string focus_;
    double tone_ = 0;
    ToneThinner thinner_;
};

// The row of the key table (from 0) that a key event's key takes (page_data.h: PageKeyRow).
int KeyRow(const std::string& key, bool ctrl, bool choosing) {
    return PageKeyRow(key, ctrl, choosing);
}

} // namespace

} // namespace sortsteps::web

EMSCRIPTEN_BINDINGS(sortsteps) {
    using namespace emscripten;
    using sortsteps::web::PageLesson;
    using sortsteps::web::PanelView;
    using sortsteps::web::RunView;
    register_vector<std::string>("Texts");
    value_object<RunView>("RunView")
        .field("mode", &RunView::mode)
        .field("sort", &RunView::sort)
        .field("steps", &RunView::steps)
        .field("live", &RunView::live)
        .field("shown", &RunView::shown)
        .field("showSteps", &RunView::showSteps)
        .field("autoPlay", &RunView::autoPlay)
        .field("title", &RunView::title)
        .field("countBar", &RunView::countBar)
        .field("fill", &RunView::fill)
        .field("sortButtons", &RunView::sortButtons)
        .field("next", &RunView::next)
        .field("finish", &RunView::finish)
        .field("pause", &RunView::pause)
        .field("showCaption", &RunView::showCaption)
        .field("wantsFrames", &RunView::wantsFrames)
        .field("runControl", &RunView::runControl)
        .field("count", &RunView::count)
        .field("countPosition", &RunView::countPosition)
        .field("palette", &RunView::palette)
        .field("sound", &RunView::sound)
        .field("panel", &RunView::panel)
        .field("zoom", &RunView::zoom);
    value_object<sortsteps::web::News>("News")
        .field("focus", &sortsteps::web::News::focus)
        .field("speech", &sortsteps::web::News::speech)
        .field("tone", &sortsteps::web::News::tone);
    value_object<PanelView>("PanelView")
        .field("title", &PanelView::title)
        .field("listing", &PanelView::listing)
        .field("line", &PanelView::line)
        .field("counts", &PanelView::counts)
        .field("shape", &PanelView::shape);
    class_<PageLesson>("Lesson")
        .constructor<std::string>()
        .function("link", &PageLesson::Link)
        .function("notice", &PageLesson::Notice)
        .function("start", &PageLesson::Start)
        .function("next", &PageLesson::Next)
        .function("back", &PageLesson::Back)
        .function("finish", &PageLesson::Finish)
        .function("pause", &PageLesson::Pause)
        .function("toggleSteps", &PageLesson::ToggleSteps)
        .function("toggleAutoPlay", &PageLesson::ToggleAutoPlay)
        .function("changeSpeed", &PageLesson::ChangeSpeed)
        .function("frame", &PageLesson::Frame)
        .function("fill", &PageLesson::Fill)
        .function("applyCount", &PageLesson::ApplyCount)
        .function("setShape", &PageLesson::SetShape)
        .function("togglePalette", &PageLesson::TogglePalette)
        .function("toggleSound", &PageLesson::ToggleSound)
        .function("togglePanel", &PageLesson::TogglePanel)
        .function("zoom", &PageLesson::Zoom)
        .function("layOut", &PageLesson::LayOut)
        .function("narrow", &PageLesson::Narrow)
        .function("view", &PageLesson::View)
        .function("news", &PageLesson::TakeNews)
        .function("picture", &PageLesson::Picture)
        .function("panel", &PageLesson::Panel)
        .function("readPanel", &PageLesson::ReadPanel)
        .function("togglePredict", &PageLesson::TogglePredict)
        .function("toggleBar", &PageLesson::ToggleBar)
        .function("moveChoice", &PageLesson::MoveChoice)
        .function("toggleChoice", &PageLesson::ToggleChoice)
        .function("barAt", &PageLesson::BarAt)
        .function("predict", &PageLesson::Predict)
        .function("barTexts", &PageLesson::BarTexts)
        .function("px", &PageLesson::Px)
        .function("fontPx", &PageLesson::FontPx)
        .function("lineWidth", &PageLesson::LineWidth)
        .function("canvasScale", &PageLesson::CanvasScale)
        .function("values", &PageLesson::Values)
        .function("steps", &PageLesson::Steps)
        .function("traceStep", &PageLesson::TraceStep);
    function("lookJson", &sortsteps::web::LookJson);
    function("keyRow", &sortsteps::web::KeyRow);
}
