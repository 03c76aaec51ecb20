/*
 * Reads the element counts for a chart from a comma list, or makes the default ones. Each item, a
 * single count or a range, adds its counts to one shared vector, and the first bad item discards
 * the whole list. Order and repeats do not matter while items are added, because the finished
 * vector is sorted and thinned at the end.
 */
#include "chart/count_list.h"

#include "options/command_line.h"
#include "sorting/array_limits.h"

#include <algorithm>

namespace sortsteps {

namespace {

bool InRange(std::uint64_t count) {
    return count >= kFewestValues && count <= kMostElements;
}

std::string RangeText() {
    return std::to_string(kFewestValues) + " to " + std::to_string(kMostElements);
}

// Adds the counts of one item of the list; on failure returns false and sets error.
bool AddItem(const std::string& item, std::vector<int>& counts, std::string& error) {
    const std::size_t dots = item.find("..");
    if (dots == std::string::npos) {
        const auto count = options::ParseUnsigned(item);
        if (!count) {
            error = "--counts: " + options::QuotedArgument(item) +
                    " is not a count or a range A..B/STEP";
            return false;
        }
        if (!InRange(*count)) {
            error = "--counts: " + options::ShownArgument(item) + " is out of range " + RangeText();
            return false;
        }
        counts.push_back(static_cast<int>(*count));
        return true;
    }

    // For "10..50/20" dots is 2 and slash is 6, so the last count is the 6 - 2 - 2 = 2 characters
    // "50".
    const std::size_t slash = item.find('/', dots + 2);
    const std::string firstText = item.substr(0, dots);
    const std::string lastText =
        item.substr(dots + 2, slash == std::string::npos ? std::string::npos : slash - dots - 2);
    const auto first = options::ParseUnsigned(firstText);
    const auto last = options::ParseUnsigned(lastText);
    // Only a missing slash means a step of 1; with a slash, the text after it must be a number
    // itself.
    const auto step = slash == std::string::npos ? std::optional<std::uint64_t>(1)
                                                 : options::ParseUnsigned(item.substr(slash + 1));
    if (!first || !last || !step) {
        error = "--counts: " + options::QuotedArgument(item) + " is not a range A..B/STEP";
        return false;
    }
    if (!InRange(*first) || !InRange(*last)) {
        error =
            "--counts: the range " + options::ShownArgument(item) + " goes beyond " + RangeText();
        return false;
    }
    if (*first > *last) {
        error = "--counts: the range " + options::ShownArgument(item) + " ends before it starts";
        return false;
    }
    // A step of 0 would never reach the end of the range, and the loop below would add counts
    // without stopping.
    if (*step < 1) {
        error =
            "--counts: the range " + options::ShownArgument(item) + " needs a step of at least 1";
        return false;
    }
    // Compared before adding, so that a huge step cannot overflow.
    for (std::uint64_t count = *first;; count += *step) {
        // count never passes last, so the subtraction below cannot wrap. For 10..45/20 it adds 10
        // and 30, then stops as 45 - 30 = 15 is less than 20; 45 itself is not added.
        counts.push_back(static_cast<int>(count));
        if (*last - count < *step) {
            break;
        }
    }
    return true;
}

} // namespace

std::optional<std::vector<int>> ParseCountList(const std::string& list, std::string& error) {
    std::vector<int> counts;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = list.find(',', start);
        const std::string item =
            list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!AddItem(item, counts, error)) {
            return std::nullopt;
        }
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    // std::unique drops only neighbouring repeats, so the sort must come first: "30,10..30/10"
    // gives 30, 10, 20, 30 and ends as 10, 20, 30.
    std::sort(counts.begin(), counts.end());
    counts.erase(std::unique(counts.begin(), counts.end()), counts.end());
    return counts;
}

std::vector<int> DefaultCounts() {
    std::vector<int> counts;
    // Starts at kFewestElements, while a typed list may go down to kFewestValues.
    for (int count = kFewestElements; count <= kMostElements; count += kCountStep) {
        counts.push_back(count);
    }
    return counts;
}

} // namespace sortsteps
