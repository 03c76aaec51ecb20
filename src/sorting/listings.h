#pragma once

#include <span>
#include <string_view>

namespace sortsteps {

// Each sort's pseudo-code, for the lesson panel and the trace tool's --lines: a few plain lines
// written from how the sort works here, with the names its step texts use. Lines are numbered
// from 1; the place in a sort that shows a step names its line through StepProtocol::AtLine,
// with the constants below, so a listing and the constants naming its lines change together.
using Listing = std::span<const std::string_view>;

// The listing of the sort with the given table name; empty for a name that has none.
Listing ListingOf(std::string_view sortName);

// Each sort's listing, for its row of the sort table.
Listing SimpleListing();
Listing BubbleListing();
Listing BubbleExitListing();
Listing SelectionListing();
Listing InsertionListing();
Listing ShellListing();
Listing QuickListing();
Listing MergeListing();
Listing HeapListing();
Listing CocktailListing();
Listing CombListing();
Listing RadixListing();

// Simple and Bubble Sort differ only in where a pass's scan stops.
namespace simple_lines {
inline constexpr int kCompare = 3;
inline constexpr int kPassEnd = 5;
} // namespace simple_lines

namespace bubble_lines {
inline constexpr int kCompare = 3;
inline constexpr int kPassEnd = 5;
} // namespace bubble_lines

namespace bubble_exit_lines {
inline constexpr int kCompare = 5;
inline constexpr int kPassEnd = 7;
} // namespace bubble_exit_lines

namespace selection_lines {
inline constexpr int kCheck = 4;
inline constexpr int kSwap = 6;
} // namespace selection_lines

namespace insertion_lines {
inline constexpr int kLook = 2;
inline constexpr int kCompare = 5;
inline constexpr int kFound = 9;
inline constexpr int kMakeRoom = 10;
inline constexpr int kSlot = 11;
} // namespace insertion_lines

namespace shell_lines {
inline constexpr int kPlace = 7;
} // namespace shell_lines

namespace quick_lines {
inline constexpr int kSelectPivot = 2;
inline constexpr int kPivotRight = 3;
inline constexpr int kFoundPair = 8;
inline constexpr int kSwapPair = 9;
inline constexpr int kPivotBack = 11;
} // namespace quick_lines

namespace merge_lines {
inline constexpr int kMerge = 5;
inline constexpr int kMerged = 8;
} // namespace merge_lines

namespace heap_lines {
inline constexpr int kSwapRoot = 3;
inline constexpr int kSorted = 5;
inline constexpr int kCompare = 9;
} // namespace heap_lines

namespace cocktail_lines {
inline constexpr int kCompareDown = 5;
inline constexpr int kPassEndDown = 7;
inline constexpr int kCompareUp = 11;
inline constexpr int kPassEndUp = 13;
} // namespace cocktail_lines

namespace comb_lines {
inline constexpr int kCompare = 5;
} // namespace comb_lines

namespace radix_lines {
inline constexpr int kDistribute = 3;
inline constexpr int kPlace = 6;
} // namespace radix_lines

} // namespace sortsteps
