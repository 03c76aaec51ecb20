/*
 * Fills the array in one of several starting orders and converts between those orders and their
 * names. One table serves lookups in both directions and the printed list, so they cannot
 * disagree. FillShape picks the filling method, and the methods differ in how much they draw: the
 * ascending and descending fills draw nothing, nearly-sorted draws once per exchange, and the
 * others once per element. Later draws from the same generator, such as pivots, therefore depend
 * on the shape.
 */
#include "sorting/shapes.h"

#include "sorting/fill.h"
#include "sorting/rounding.h"
#include "sorting/swap_values.h"

#include <algorithm>

namespace sortsteps {

const std::array<ShapeName, 5>& ShapeNames() {
    static const std::array<ShapeName, 5> names{{
        {Shape::Random, "random"},
        {Shape::Ascending, "ascending"},
        {Shape::Descending, "descending"},
        {Shape::NearlySorted, "nearly-sorted"},
        {Shape::FewDistinct, "few-distinct"},
    }};
    return names;
}

std::optional<Shape> FindShape(std::string_view name) {
    for (const ShapeName& entry : ShapeNames()) {
        if (entry.name == name) {
            return entry.shape;
        }
    }
    return std::nullopt;
}

std::string_view NameOf(Shape shape) {
    for (const ShapeName& entry : ShapeNames()) {
        if (entry.shape == shape) {
            return entry.name;
        }
    }
    // Reached only for a value that the table does not list.
    return {};
}

std::string ShapeNameList() {
    std::string names;
    for (const ShapeName& entry : ShapeNames()) {
        // The separator is chosen while names is still without the new entry, so only the first
        // name goes without a comma.
        names += (names.empty() ? "" : ", ") + std::string(entry.name);
    }
    return names;
}

// The division drops the remainder, and the minimum of 1 gives even a short array one exchange.
int NearlySortedExchanges(int count) {
    return std::max(1, count / kElementsPerExchange);
}

// With count 4, r = 0 gives -0.5, which rounds to the even 0 and not to -1; r = 0.6 gives 1.9 and
// so 2.
int UniformIndex(int count, float r) {
    // count × r lies in [0, count): moved down by a half, each whole number's stretch is one
    // wide, and the product just below count rounds to count - 1.
    return static_cast<int>(RoundHalfEven(count * static_cast<double>(r) - 0.5));
}

namespace {

Value Rounded(double value) {
    return static_cast<Value>(RoundHalfEven(value));
}

// Element i of n is graphHeight × i / n; descending writes them from the last element down.
void FillAscending(Values& array, int graphHeight, bool reversed,
                   const std::function<void(int index)>& afterEach) {
    const int n = UpperBound(array);
    for (int i = 1; i <= n; ++i) {
        const int rank = reversed ? n + 1 - i : i;
        // The product is a double, so the division keeps its fraction until Rounded. With height
        // 100 and n = 4, the ascending bars are 25, 50, 75 and 100.
        array[static_cast<std::size_t>(i)] = Rounded(static_cast<double>(graphHeight) * rank / n);
        if (afterEach) {
            afterEach(i);
        }
    }
}

} // namespace

void FillShape(Values& array, Shape shape, int graphHeight, RandomSource& random,
               const std::function<void(int index)>& afterEach) {
    const int n = UpperBound(array);
    switch (shape) {
    case Shape::Random:
        FillValues(array, graphHeight, random, afterEach);
        return;
    case Shape::Ascending:
    case Shape::Descending:
        FillAscending(array, graphHeight, shape == Shape::Descending, afterEach);
        return;
    case Shape::NearlySorted:
        FillAscending(array, graphHeight, false, afterEach);
        // The exchanges follow the whole fill and are not reported to afterEach. Drawing the same
        // k twice in a row undoes the first exchange.
        for (int e = 0; e < NearlySortedExchanges(n); ++e) {
            const auto k = static_cast<std::size_t>(1 + UniformIndex(n - 1, random.Next()));
            SwapValues(array[k], array[k + 1]);
        }
        return;
    case Shape::FewDistinct:
        for (int i = 1; i <= n; ++i) {
            // Levels start at 1, and the top level gives exactly graphHeight.
            const int level = 1 + UniformIndex(kFewDistinctLevels, random.Next());
            array[static_cast<std::size_t>(i)] =
                Rounded(static_cast<double>(graphHeight) * level / kFewDistinctLevels);
            if (afterEach) {
                afterEach(i);
            }
        }
        return;
    }
}

Values StartupArray(int count, Shape shape, RandomSource& random) {
    Values values(static_cast<std::size_t>(count) + 1, 0);
    FillShape(values, shape, kGraphHeight, random);
    // For a shape that draws, this second fill replaces the values with new ones, and the
    // generator has moved on by two fills.
    FillShape(values, shape, kGraphHeight, random);
    return values;
}

} // namespace sortsteps
