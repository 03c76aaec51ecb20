#pragma once

#include "sorting/random_source.h"
#include "sorting/values.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace sortsteps {

// The kinds of array a lesson can start from, to show a sort's best and worst cases beside the
// random fill.
enum class Shape { Random, Ascending, Descending, NearlySorted, FewDistinct };

// The shapes with the names the command lines take, random first.
struct ShapeName {
    Shape shape;
    std::string_view name;
};
const std::array<ShapeName, 5>& ShapeNames();

// The shape of this name, or nothing.
std::optional<Shape> FindShape(std::string_view name);

std::string_view NameOf(Shape shape);

// The names in the order of ShapeNames, separated by ", ", for usage texts and errors.
std::string ShapeNameList();

// The few heights of a few-distinct-values array: graphHeight × m / kFewDistinctLevels for m = 1
// to kFewDistinctLevels, rounded half to even.
constexpr int kFewDistinctLevels = 5;

// A nearly sorted array of count elements is the ascending one with this many exchanges of
// neighbours: one for every kElementsPerExchange elements, at least one. Neighbours, so that
// every value stays near its place, as in a sorted list with a few slips.
constexpr int kElementsPerExchange = 10;
int NearlySortedExchanges(int count);

// An index from 0 to count - 1 (count > 0), every one equally likely, from r in [0, 1):
// count × r - 1/2 rounded half to even.
int UniformIndex(int count, float r);

// Gives elements 1 to the upper bound of array (n of them) values of height at most
// graphHeight in the given shape:
// - Random: the window's fill, one draw per element;
// - Ascending: graphHeight × i / n for element i, rounded half to even, so every value differs
//   and the last is graphHeight (no draw);
// - Descending: the ascending values in reverse (no draw);
// - NearlySorted: the ascending values, then NearlySortedExchanges(n) exchanges, each of an
//   element k and element k + 1, k = 1 + UniformIndex(n - 1, r) from one draw r (an exchange
//   may undo an earlier one);
// - FewDistinct: each element one of the kFewDistinctLevels heights, chosen by UniformIndex
//   from one draw.
// Element 0 is not written. afterEach, as for FillValues, is called with the index of each
// element as it gets its value (for nearly sorted, before the exchanges).
void FillShape(Values& array, Shape shape, int graphHeight, RandomSource& random,
               const std::function<void(int index)>& afterEach = {});

// The array the window shows right after start-up with count elements, filled in the given
// shape: start-up fills twice, and the array keeps the second fill. Random gives exactly
// StartupArray(count, random).
Values StartupArray(int count, Shape shape, RandomSource& random);

} // namespace sortsteps
