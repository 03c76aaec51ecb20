// sortsteps-chart: counts the steps of the sorts on the start-up arrays of many element counts
// and writes them as a CSV table or as a line chart in SVG or PNG.

#include "chart/chart_options.h"
#include "chart/csv_table.h"
#include "chart/growth_chart.h"
#include "chart/step_counts.h"
#include "export/runtime_folder.h"
#include "export/whole_file.h"
#include "options/command_line.h"

#include <QBuffer>
#include <QGuiApplication>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Says on standard error how far the counting is, once it has taken longer than a second: on
// a terminal one line kept up to date, elsewhere one final line.
class ProgressLine {
public:
    void Update(std::size_t done, std::size_t total) {
        const auto now = std::chrono::steady_clock::now();
        if (now - start_ < std::chrono::seconds(1)) {
            return;
        }
        done_ = done;
        total_ = total;
        if (terminal_ && (!shown_ || now - last_ >= std::chrono::milliseconds(100))) {
            last_ = now;
            std::cerr << '\r' << Text() << std::flush;
        }
        shown_ = true;
    }
    ~ProgressLine() {
        if (shown_) {
            std::cerr << (terminal_ ? "\r" : "") << Text() << '\n';
        }
    }

private:
    std::string Text() const {
        const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start_;
        char elapsed[32];
        std::snprintf(elapsed, sizeof elapsed, "%.1f s", seconds.count());
        return "sortsteps-chart: counting steps, run " + std::to_string(done_) + " of " +
               std::to_string(total_) + ", " + elapsed;
    }

    const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point last_;
    const bool terminal_ = isatty(STDERR_FILENO) != 0;
    bool shown_ = false;
    std::size_t done_ = 0;
    std::size_t total_ = 0;
};

} // namespace

int main(int argc, char* argv[]) {
    using namespace sortsteps;

    const ChartOptions options =
        ParseChartArguments(std::vector<std::string>(argv + 1, argv + argc));
    switch (options.action) {
    case ChartOptions::Action::Help:
        return options::PrintText("sortsteps-chart", ChartUsage());
    case ChartOptions::Action::Fail:
        return options::ReportUsageError("sortsteps-chart", options.error);
    case ChartOptions::Action::Run:
        break;
    }

    std::vector<StepRow> rows;
    {
        ProgressLine progress;
        rows = CountSteps(
            options.counts, options.sorts, options.seed,
            [&progress](std::size_t done, std::size_t total) { progress.Update(done, total); },
            options.shape);
    }

    // A chart needs fonts, hence an application; the tool never shows a window, so it needs
    // no display. The chart is made in memory and then written whole.
    std::string bytes;
    if (options.format == ChartOptions::Format::Csv) {
        std::ostringstream csv;
        WriteCsv(csv, rows, options.measure);
        bytes = csv.str();
    } else {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        const RuntimeFolder runtime;
        const QGuiApplication app(argc, argv);
        QByteArray chart;
        QBuffer buffer(&chart);
        buffer.open(QIODevice::WriteOnly);
        const QSize size(options.width, options.height);
        const bool drawn = options.format == ChartOptions::Format::Svg
                               ? WriteChartSvg(buffer, LinesOf(rows, options.measure), size,
                                               options.logAxes, options.measure)
                               : WriteChartPng(buffer, LinesOf(rows, options.measure), size,
                                               options.logAxes, options.measure);
        if (!drawn) {
            std::cerr << "sortsteps-chart: cannot draw the chart for "
                      << options::EscapeControls(options.out) << '\n';
            return 1;
        }
        bytes = chart.toStdString();
    }

    // The name is the bytes given, whatever they are.
    std::string error;
    if (!WriteWhole(options.out, bytes, error)) {
        std::cerr << "sortsteps-chart: cannot write " << options::EscapeControls(options.out)
                  << ": " << error << '\n';
        return 1;
    }
    return 0;
}
