// What the page's script may call: one lesson at a time, handed back as JSON texts.

#include "display/zoom.h"
#include "layout/run_title.h"
#include "layout/window_table.h"
#include "sorting/rounding.h"
#include "web/page_data.h"
#include "web/web_lesson.h"

#include <emscripten/bind.h>

#include <memory>
#include <string>

namespace sortsteps::web {

namespace {

// A CSS pixel is a pixel of a 96 dpi screen: 15 twips.
constexpr double kCssTwipsPerPixel = 15.0;

double TwipsPerPixelAt(int percent) {
    return ZoomedTwipsPerPixel(kCssTwipsPerPixel, percent);
}

const look::PaletteColours& PaletteOf(const std::string& name) {
    const look::PaletteColours* palette = PaletteNamed(name);
    return palette != nullptr ? *palette : look::kDefaultColours;
}

// The page's lesson: the link it was opened with, the array and the run it steps through.
class PageLesson {
public:
    explicit PageLesson(const std::string& query) : link_(ReadLink(query)), lesson_(link_.array) {}

    std::string Link() const {
        return "{\"error\":" + JsonText(link_.error) +
               ",\"sort\":" + (link_.sort != nullptr ? JsonText(link_.sort->name) : "null") +
               ",\"palette\":" + JsonText(link_.palette->name) + "}";
    }
    int Count() const { return lesson_.Count(); }
    // The array on the page: as the running sort found it, or as the last run left it.
    std::string Values() const {
        return ValuesJson(!running_ ? lesson_.Array() : lesson_.RunStart());
    }
    // The page tells the lesson when a run it shows ends.
    void EndRun() { running_ = false; }
    void Fill() { lesson_.Fill(); }
    void ApplyCount(int count) { lesson_.ApplyCount(count); }

    // Records the named sort's run to its end; the number of its steps, -1 for no such sort.
    int Record(const std::string& name) {
        const SortEntry* sort = FindSort(name);
        if (sort == nullptr) {
            return -1;
        }
        lesson_.Record(*sort);
        running_ = true;
        return static_cast<int>(lesson_.Steps().Size());
    }
    int Steps() const { return static_cast<int>(lesson_.Steps().Size()); }

    std::string Step(int k, int percent, const std::string& palette) const {
        return StepJson(lesson_, static_cast<std::size_t>(k), TwipsPerPixelAt(percent),
                        ZoomedPixels(1, percent), PaletteOf(palette));
    }
    std::string Idle(int percent, const std::string& palette) const {
        return IdleJson(lesson_, TwipsPerPixelAt(percent), PaletteOf(palette));
    }
    std::string Start(int percent, const std::string& palette) const {
        return StartJson(lesson_, TwipsPerPixelAt(percent), PaletteOf(palette));
    }
    std::string TraceStep(int k) const {
        return TraceStepJson(lesson_.Steps().At(static_cast<std::size_t>(k)));
    }

private:
    LinkLesson link_;
    Lesson lesson_;
    bool running_ = false;
};

// The running sort's title, with the step on screen and auto-play.
std::string RunTitle(const std::string& title, int shownStep, int steps, bool autoPlay,
                     int stepsPerSecond) {
    return RunTitleText(title, static_cast<std::size_t>(shownStep), static_cast<std::size_t>(steps),
                        autoPlay, stepsPerSecond);
}

// The page fits in the keys' steps: it has no panel, and its pictures are matched against the
// tools' at those zooms.
int FitZoomFor(int width, int height) {
    return FitZoom(width, height, kCssTwipsPerPixel, look::LayoutExtent().width,
                   look::LayoutExtent().height, Zoom::kStep);
}

// Twips to pixels at a zoom, rounded half to even as in the window.
int TwipsToPixelsAt(double twips, int percent) {
    return static_cast<int>(RoundHalfEven(twips / TwipsPerPixelAt(percent)));
}

} // namespace

} // namespace sortsteps::web

EMSCRIPTEN_BINDINGS(sortsteps) {
    using namespace emscripten;
    using sortsteps::web::PageLesson;
    class_<PageLesson>("Lesson")
        .constructor<std::string>()
        .function("link", &PageLesson::Link)
        .function("count", &PageLesson::Count)
        .function("values", &PageLesson::Values)
        .function("fill", &PageLesson::Fill)
        .function("applyCount", &PageLesson::ApplyCount)
        .function("record", &PageLesson::Record)
        .function("endRun", &PageLesson::EndRun)
        .function("steps", &PageLesson::Steps)
        .function("step", &PageLesson::Step)
        .function("idle", &PageLesson::Idle)
        .function("start", &PageLesson::Start)
        .function("traceStep", &PageLesson::TraceStep);
    function("lookJson", &sortsteps::web::LookJson);
    function("runTitle", &sortsteps::web::RunTitle);
    function("zoomIn", &sortsteps::ZoomIn);
    function("zoomOut", &sortsteps::ZoomOut);
    function("fitZoom", &sortsteps::web::FitZoomFor);
    function("twipsToPixels", &sortsteps::web::TwipsToPixelsAt);
    function("zoomedPixels", &sortsteps::ZoomedPixels);
}
