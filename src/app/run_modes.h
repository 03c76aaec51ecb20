#pragma once

// The run modes and their table are plain data that the web page shares.
#include "layout/run_modes.h"
