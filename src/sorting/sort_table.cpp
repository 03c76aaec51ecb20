#include "sorting/sort_table.h"

#include <algorithm>

#include <cctype>

namespace sortsteps {

namespace {

// Two rows alike in one of these would leave one sort unreachable or unreadable: the tools
// could not name it, or the chart would draw two sorts in one look. (A row that leaves out its
// look leaves out its listing and procedures too, which -Wextra reports; the procedures'
// addresses are no constant under the sanitizers, so they are not compared here.)
constexpr bool RowsApart() {
    for (std::size_t a = 0; a < kSortCount; ++a) {
        const SortRow& row = kSortRows[a];
        if (row.name.empty() || row.title.empty() || row.caption.empty() ||
            row.description.empty()) {
            return false;
        }
        for (std::size_t b = 0; b < a; ++b) {
            const SortRow& other = kSortRows[b];
            if (row.name == other.name || row.title == other.title ||
                row.caption == other.caption || row.look == other.look ||
                row.look.mark == other.look.mark) {
                return false;
            }
        }
    }
    return true;
}
static_assert(RowsApart(), "every sort needs a name, title, caption and description, and a chart "
                           "look and mark of its own");

// The window's buttons stand in two columns, one per family, and their keys go with the
// buttons; every other sort has a key of its own.
constexpr bool ButtonsAndKeysFit() {
    for (std::size_t s = 0; s < kSortCount; ++s) {
        const SortRow& row = kSortRows[s];
        if (s < kButtonSorts ? row.family == SortFamily::Linear || !row.key.empty()
                             : row.key.empty()) {
            return false;
        }
        for (std::size_t t = kButtonSorts; t < s; ++t) {
            if (row.key == kSortRows[t].key) {
                return false;
            }
        }
    }
    return true;
}
static_assert(ButtonsAndKeysFit(), "a sort beyond the window's buttons needs a key of its own");

} // namespace

const SortEntries& SortTable() {
    static const SortEntries table = [] {
        SortEntries entries;
        for (std::size_t s = 0; s < kSortCount; ++s) {
            const SortRow& row = kSortRows[s];
            entries[s] =
                SortEntry{row.name,      row.title, row.caption, row.family,  row.description,
                          row.listing(), row.look,  row.plain,   row.counted, row.key};
        }
        return entries;
    }();
    return table;
}

std::span<const SortEntry> ButtonSorts() {
    return std::span<const SortEntry>(SortTable()).first(kButtonSorts);
}

const SortEntry* FindSort(std::string_view name) {
    const std::size_t s = SortIndex(name);
    return s < kSortCount ? &SortTable()[s] : nullptr;
}

namespace {

// Lower case, a space for each hyphen: "Bubble Exit" and "bubble-exit" both read "bubble exit".
std::string Folded(std::string_view text) {
    std::string folded(text);
    for (char& c : folded) {
        c = c == '-' ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return folded;
}

} // namespace

const SortEntry* FindSortNamed(std::string_view text) {
    constexpr std::string_view kSuffix = " sort";
    const std::string wanted = Folded(text);
    for (const SortEntry& entry : SortTable()) {
        const std::string title = Folded(entry.title);
        const std::string caption = title.size() > kSuffix.size() && title.ends_with(kSuffix)
                                        ? title.substr(0, title.size() - kSuffix.size())
                                        : title;
        if (wanted == Folded(entry.name) || wanted == caption) {
            return &entry;
        }
    }
    return nullptr;
}

std::string SortNames() {
    std::string names;
    for (const SortEntry& entry : SortTable()) {
        names += (names.empty() ? "" : ", ") + std::string(entry.name);
    }
    return names;
}

} // namespace sortsteps
