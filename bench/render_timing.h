#pragma once

#include "bench/bench_options.h"

namespace sortsteps::bench {

// Times sortsteps-render, found beside this program, from its start to the finished file as it
// draws every step of the run into an animated GIF; prints one JSON line with the frames per
// second and the bytes per frame (and, where gifsicle is installed, the size gifsicle -O3 makes
// of the same file), or says on stderr what went wrong.
bool TimeRender(const BenchRun& run);

} // namespace sortsteps::bench
