#pragma once

#include "chart/step_counts.h"
#include "sorting/random_source.h"
#include "sorting/shapes.h"
#include "sorting/sort_table.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sortsteps {

// What the command line asks for.
struct ChartOptions {
    enum class Action { Run, Help, Fail };
    enum class Format { Csv, Svg, Png };

    Action action = Action::Fail;
    std::vector<int> counts;             // ascending, without repeats
    std::vector<const SortEntry*> sorts; // in the order of the sort table
    std::uint32_t seed = RandomSource::kDefaultSeed;
    Shape shape = Shape::Random;
    Measure measure = Measure::Steps;
    bool logAxes = false;
    int width = 960;
    int height = 600;
    std::string out;
    Format format = Format::Csv;
    std::string error; // for Fail: one line saying what is wrong
};

// The smallest and largest side of a chart image, in pixels.
constexpr int kSmallestChartSide = 200;
constexpr int kLargestChartSide = 4000;

ChartOptions ParseChartArguments(const std::vector<std::string>& arguments);

std::string ChartUsage();

} // namespace sortsteps
