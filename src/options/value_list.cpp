/*
 * Reads a comma-separated list item by item into elements 1..n, stopping at the first bad item;
 * the number of values is checked only once all items have been read.
 */
#include "options/value_list.h"

#include "options/command_line.h"
#include "sorting/array_limits.h"

#include <charconv>

namespace sortsteps::options {

std::optional<Values> ReadValueList(const std::string& list, std::string& error) {
    if (list.empty()) {
        error = "no values given, " + std::to_string(kFewestValues) + " to " +
                std::to_string(kMostElements) + " needed";
        return std::nullopt;
    }
    Values values{0};
    std::size_t start = 0;
    while (true) {
        // After a trailing comma start equals the list's size, so the last item is empty and
        // refused, as in "3,5,".
        const std::size_t comma = list.find(',', start);
        const std::string item =
            list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        long long number = 0;
        const char* last = item.data() + item.size();
        const auto [end, failure] = std::from_chars(item.data(), last, number);
        // Overflow passes this test, since from_chars still consumes all the digits, and gets the
        // range message below. So does "-3", because number is signed.
        if (item.empty() || end != last || failure == std::errc::invalid_argument) {
            error = QuotedArgument(item) + " is not a number";
            return std::nullopt;
        }
        // On overflow number stays 0, which would pass for a value if failure were not tested.
        if (failure == std::errc::result_out_of_range || number < 0 || number > kGraphHeight) {
            error = ShownArgument(item) + " is out of range 0 to " + std::to_string(kGraphHeight);
            return std::nullopt;
        }
        values.push_back(static_cast<Value>(number));
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    const int count = UpperBound(values);
    if (count < kFewestValues || count > kMostElements) {
        error = std::to_string(count) + (count == 1 ? " value" : " values") + " given, " +
                std::to_string(kFewestValues) + " to " + std::to_string(kMostElements) + " needed";
        return std::nullopt;
    }
    return values;
}

} // namespace sortsteps::options
