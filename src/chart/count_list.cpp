#include "count_list.h"

#include <algorithm>
#include <charconv>

namespace sortsteps {

namespace {

// A whole decimal number made of digits only, or nothing.
std::optional<long long> Number(const std::string& text) {
    long long number = 0;
    const char* last = text.data() + text.size();
    const auto [end, failure] = std::from_chars(text.data(), last, number);
    if (text.empty() || text[0] == '-' || text[0] == '+' || end != last || failure != std::errc()) {
        return std::nullopt;
    }
    return number;
}

bool InRange(long long count) {
    return count >= kFewestChartElements && count <= kMostChartElements;
}

std::string RangeText() {
    return std::to_string(kFewestChartElements) + " to " + std::to_string(kMostChartElements);
}

// Adds the counts of one item of the list; on failure returns false and sets error.
bool AddItem(const std::string& item, std::vector<int>& counts, std::string& error) {
    const std::size_t dots = item.find("..");
    if (dots == std::string::npos) {
        const auto count = Number(item);
        if (!count) {
            error = "--counts: \"" + item + "\" is not a count or a range A..B/STEP";
            return false;
        }
        if (!InRange(*count)) {
            error = "--counts: " + item + " is out of range " + RangeText();
            return false;
        }
        counts.push_back(static_cast<int>(*count));
        return true;
    }

    const std::size_t slash = item.find('/', dots + 2);
    const std::string firstText = item.substr(0, dots);
    const std::string lastText =
        item.substr(dots + 2, slash == std::string::npos ? std::string::npos : slash - dots - 2);
    const auto first = Number(firstText);
    const auto last = Number(lastText);
    const auto step =
        slash == std::string::npos ? std::optional<long long>(1) : Number(item.substr(slash + 1));
    if (!first || !last || !step) {
        error = "--counts: \"" + item + "\" is not a range A..B/STEP";
        return false;
    }
    if (!InRange(*first) || !InRange(*last)) {
        error = "--counts: the range " + item + " goes beyond " + RangeText();
        return false;
    }
    if (*first > *last) {
        error = "--counts: the range " + item + " ends before it starts";
        return false;
    }
    if (*step < 1) {
        error = "--counts: the range " + item + " needs a step of at least 1";
        return false;
    }
    // Compared before adding, so that a huge step cannot overflow.
    for (long long count = *first;; count += *step) {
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
    std::sort(counts.begin(), counts.end());
    counts.erase(std::unique(counts.begin(), counts.end()), counts.end());
    return counts;
}

std::vector<int> DefaultCounts() {
    std::vector<int> counts;
    for (int count = 10; count <= 400; count += 10) {
        counts.push_back(count);
    }
    return counts;
}

} // namespace sortsteps
