/*
 * Turns a program's arguments into a sort, an array and the program's own options, or into one
 * line of error text. ReadSortCommand leads: ParseCommandLine splits the arguments by the accepted
 * names, then ReadSortArgument and ReadArrayOptions check what was split, and the first error ends
 * the reading. ArrayFor later makes the array from the checked options and a generator the caller
 * has seeded. Messages are built with the user's text shortened but otherwise raw; control
 * characters are escaped only when ReportUsageError prints the line.
 */
#include "options/command_line.h"

#include "options/value_list.h"
#include "sorting/fill.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iostream>

namespace sortsteps::options {

namespace {

// The result points into accepted, so it holds only as long as that vector does. Of two entries
// with one name the first is found.
const AcceptedOption* FindOption(const std::vector<AcceptedOption>& accepted,
                                 std::string_view name) {
    for (const AcceptedOption& option : accepted) {
        if (option.name == name) {
            return &option;
        }
    }
    return nullptr;
}

std::string CountRange() {
    return std::to_string(kFewestElements) + " to " + std::to_string(kMostElements) +
           " in steps of " + std::to_string(kCountStep);
}

} // namespace

// nullptr means not given, while a flag that was given yields an empty string. The pointer leads
// into the map of this object and must not outlive it. The map's std::less<> allows the search by
// string_view without building a string.
const std::string* ParsedCommandLine::Value(std::string_view name) const {
    const auto found = options.find(name);
    return found == options.end() ? nullptr : &found->second;
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments,
                                   const std::vector<AcceptedOption>& accepted) {
    ParsedCommandLine parsed;
    // A pass of its own, before anything is judged, lets --help win even over an error to its left
    // or as another option's value: "--seed --help" asks for help.
    for (const std::string& argument : arguments) {
        if (argument == "--help") {
            parsed.help = true;
            return parsed;
        }
    }
    // Returns a copy that still holds what was read before the error, so callers must look at
    // error before they use options or positional.
    const auto fail = [&parsed](std::string error) {
        parsed.error = std::move(error);
        return parsed;
    };
    for (std::size_t a = 0; a < arguments.size(); ++a) {
        const std::string& argument = arguments[a];
        // An empty argument and a lone "-" count as positional.
        if (argument.size() < 2 || argument[0] != '-') {
            parsed.positional.push_back(argument);
            continue;
        }
        // The name is what stands between "--" and the first "=": in "--seed=7" equals is 6, so 4
        // characters from index 2 give "seed". An argument with a single dash, such as "-5", gets
        // an empty name and ends as an unknown option.
        const std::size_t equals = argument.find('=');
        const std::string_view name =
            argument.rfind("--", 0) == 0
                ? std::string_view(argument).substr(
                      2, equals == std::string::npos ? std::string::npos : equals - 2)
                : std::string_view();
        const AcceptedOption* option = name.empty() ? nullptr : FindOption(accepted, name);
        const std::string shown = "--" + std::string(name);
        // A plain "--help" has returned already, so only the form "--help=..." gets here.
        if (option == nullptr && name == "help") {
            return fail("--help takes no value");
        }
        if (option == nullptr) {
            return fail("unknown option " + QuotedArgument(argument));
        }
        if (parsed.Has(name)) {
            return fail(shown + " given more than once");
        }
        std::string value;
        if (!option->takesValue) {
            if (equals != std::string::npos) {
                return fail(shown + " takes no value");
            }
        } else if (equals != std::string::npos) {
            value = argument.substr(equals + 1);
        } else if (a + 1 < arguments.size()) {
            // The next argument is taken whatever it looks like, and the loop skips it: "--seed
            // -1" stores "-1", which ReadArrayOptions then refuses.
            value = arguments[++a];
        } else {
            return fail(shown + " needs a value");
        }
        parsed.options.emplace(std::string(name), std::move(value));
    }
    return parsed;
}

namespace {

// The length of the well-formed UTF-8 sequence at the start of text (no overlong form, no
// surrogate, nothing above U+10FFFF), or 0 when its first byte starts none.
std::size_t Utf8SequenceLength(std::string_view text) {
    // Reads text[0] unchecked just below, so text must not be empty; the loops that call this stop
    // before the end.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80; // the range of the second byte, narrowed where the lead requires
    unsigned char high = 0xbf;
    // 0x80 to 0xbf only continue a sequence, 0xc0 and 0xc1 could only start overlong forms, and
    // leads above 0xf4 would pass U+10FFFF.
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        // After 0xe0 a second byte below 0xa0 would be an overlong form of something under U+0800;
        // after 0xed one above 0x9f would be a surrogate.
        low = lead == 0xe0 ? 0xa0 : 0x80;
        high = lead == 0xed ? 0x9f : 0xbf;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        // After 0xf0 a second byte below 0x90 would be overlong (under U+10000); after 0xf4 one
        // above 0x8f would lie beyond U+10FFFF.
        low = lead == 0xf0 ? 0x90 : 0x80;
        high = lead == 0xf4 ? 0x8f : 0xbf;
    } else {
        return 0;
    }
    // The size is tested first, so a sequence cut off at the end of text is refused before byte(1)
    // is read.
    if (text.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xbf) {
            return 0;
        }
    }
    return length;
}

// The length of the character at the start of text: its UTF-8 sequence, or a byte that starts
// none.
std::size_t CharacterLength(std::string_view text) {
    // At least 1, even for a malformed byte, or the loop in ShownArgument would never move on.
    return std::max<std::size_t>(1, Utf8SequenceLength(text));
}

// Five chars hold the backslash, the x, two digits and the closing null. The parameter is unsigned
// so that a byte from 0x80 up is not widened to a negative number with more digits.
void AppendHex(std::string& escaped, unsigned char byte) {
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02X", byte);
    escaped += hex;
}

} // namespace

std::string EscapeControls(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            // Text in UTF-8 stays as it is, but for the C1 controls (U+0080 to U+009F), which
            // some terminals obey; any other byte is shown by its value.
            const std::size_t length = Utf8SequenceLength(text.substr(i));
            // These controls are the byte 0xc2 followed by 0x80 to 0x9f: U+009B becomes \xC2\x9B,
            // while U+00A0 (0xc2 0xa0) stays as text.
            const bool c1 =
                length == 2 && byte == 0xc2 && static_cast<unsigned char>(text[i + 1]) < 0xa0;
            if (length == 0 || c1) {
                AppendHex(escaped, byte);
                if (c1) {
                    AppendHex(escaped, static_cast<unsigned char>(text[i + 1]));
                    i += 2;
                } else {
                    // Only the one bad byte is passed over, so the next is judged afresh: 0xe2
                    // followed by "A" gives \xE2A.
                    ++i;
                }
            } else {
                escaped.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        ++i;
        switch (c) {
        case '\\':
            escaped += "\\\\";
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\r':
            escaped += "\\r";
            break;
        case '\t':
            escaped += "\\t";
            break;
        case '\x1b':
            escaped += "\\e";
            break;
        default:
            if (byte < 0x20 || byte == 0x7f) {
                AppendHex(escaped, byte);
            } else {
                escaped += c;
            }
        }
    }
    return escaped;
}

std::string ShownArgument(std::string_view text) {
    // Cut between characters, never inside one.
    std::vector<std::size_t> starts;
    // Records where each character begins, so that both the length test and the cuts count
    // characters and not bytes.
    for (std::size_t i = 0; i < text.size(); i += CharacterLength(text.substr(i))) {
        starts.push_back(i);
    }
    if (starts.size() <= kLongestShownArgument) {
        return std::string(text);
    }
    // (72 - 3) / 2 is 34, so a longer argument is shown as 34 + 3 + 34 = 71 characters. Of 100
    // characters, 0 to 33 and 66 to 99 remain.
    constexpr std::size_t kKept = (kLongestShownArgument - 3) / 2;
    return std::string(text.substr(0, starts[kKept])) + "..." +
           std::string(text.substr(starts[starts.size() - kKept]));
}

// Leaves control characters alone: ReportUsageError escapes the whole line, and escaping here too
// would double each backslash twice.
std::string QuotedArgument(std::string_view text) {
    return '"' + ShownArgument(text) + '"';
}

int ReportUsageError(std::string_view program, std::string_view error) {
    std::cerr << EscapeControls(program) << ": " << EscapeControls(error) << '\n';
    return kUsageError;
}

int PrintText(std::string_view program, std::string_view text) {
    std::cout << text;
    // Output is buffered, so a failed write may show only at the flush; the stream must be tested
    // after it.
    std::cout.flush();
    return std::cout ? 0 : ReportOutputError(program);
}

int ReportOutputError(std::string_view program) {
    std::cerr << EscapeControls(program) << ": cannot write to standard output\n";
    return 1;
}

std::optional<std::uint64_t> ParseUnsigned(std::string_view text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars takes no leading space or sign and stops at the first other character, so ptr !=
    // end refuses "12x". ec catches what exceeds 64 bits.
    if (text.empty() || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> ParseElementCount(std::string_view text, std::string& error) {
    const std::optional<std::uint64_t> n = ParseUnsigned(text);
    if (!n || !IsElementCount(static_cast<long long>(*n))) {
        error = "--count must be " + CountRange() + ", not " + QuotedArgument(text);
        return std::nullopt;
    }
    // Narrowed only after the check: 4294967304 cast to int would be 8.
    return static_cast<int>(*n);
}

// Leaves out --shape: a program that wants it adds ShapeOption, and in the others ParseCommandLine
// refuses it as unknown.
std::vector<AcceptedOption> ArrayOptionList() {
    return {{"values", true}, {"count", true}, {"seed", true}};
}

AcceptedOption ShapeOption() {
    return {"shape", true};
}

// A name that is none of the four gives an empty text.
std::string ArrayOptionUsage(std::string_view name) {
    using std::to_string;
    if (name == "values") {
        return "  --values LIST  " + to_string(kFewestValues) + " to " + to_string(kMostElements) +
               " integers from 0 to " + to_string(kGraphHeight) +
               ", separated by commas; the\n"
               "                 generator starts fresh\n";
    }
    if (name == "count") {
        return "  --count N      the array start-up shows with N elements in place of " +
               to_string(kStartupElements) +
               ": two\n"
               "                 fills of N (" +
               CountRange() + ")\n";
    }
    if (name == "seed") {
        return "  --seed S       the generator starts from S (0 to 4294967295) in place of " +
               to_string(RandomSource::kDefaultSeed) + "\n";
    }
    if (name == "shape") {
        return "  --shape NAME   the array's shape, for both of start-up's fills: random (the\n"
               "                 window's fill, the default), ascending, descending,\n"
               "                 nearly-sorted (one exchange of neighbours per " +
               to_string(kElementsPerExchange) +
               " elements) or\n"
               "                 few-distinct (" +
               to_string(kFewDistinctLevels) + " heights)\n";
    }
    return {};
}

std::string WindowShapeUsage() {
    return "  --shape NAME   the array's shape, for both of start-up's fills and every Fill\n"
           "                 and count change after them: random (the window's fill, the\n"
           "                 default), ascending, descending, nearly-sorted (one exchange of\n"
           "                 neighbours per " +
           std::to_string(kElementsPerExchange) + " elements) or few-distinct (" +
           std::to_string(kFewDistinctLevels) + " heights)\n";
}

std::string ArrayOptionsUsage() {
    return ArrayOptionUsage("values") + ArrayOptionUsage("count") + ArrayOptionUsage("seed");
}

// Reads in a fixed order, whatever the order on the command line, and reports the first problem. A
// malformed count is therefore reported before its conflict with --values. --seed goes with any of
// the others.
std::optional<ArrayOptions> ReadArrayOptions(const ParsedCommandLine& parsed, std::string& error) {
    ArrayOptions options;
    if (const std::string* list = parsed.Value("values")) {
        options.values = ReadValueList(*list, error);
        if (!options.values) {
            // ReadValueList does not name the option, since it also serves text typed elsewhere.
            error = "--values: " + error;
            return std::nullopt;
        }
    }
    if (const std::string* text = parsed.Value("count")) {
        options.count = ParseElementCount(*text, error);
        if (!options.count) {
            return std::nullopt;
        }
        if (options.values) {
            error = "--values and --count exclude each other";
            return std::nullopt;
        }
    }
    if (const std::string* text = parsed.Value("seed")) {
        const std::optional<std::uint64_t> s = ParseUnsigned(*text);
        // Compared in 64 bits, so 4294967296 is refused instead of wrapping to 0.
        if (!s || *s > 0xFFFFFFFFull) {
            error =
                "--seed must be a whole number from 0 to 4294967295, not " + QuotedArgument(*text);
            return std::nullopt;
        }
        options.seed = static_cast<std::uint32_t>(*s);
    }
    if (const std::string* name = parsed.Value("shape")) {
        options.shape = FindShape(*name);
        if (!options.shape) {
            error = "--shape must be one of " + ShapeNameList() + ", not " + QuotedArgument(*name);
            return std::nullopt;
        }
        if (options.values) {
            error = "--values and --shape exclude each other";
            return std::nullopt;
        }
    }
    return options;
}

// Given values leave random untouched. Otherwise the fills draw from the caller's own generator,
// and whatever uses it next carries on from there.
Values ArrayFor(const ArrayOptions& options, RandomSource& random) {
    if (options.values) {
        return *options.values;
    }
    return StartupArray(options.count.value_or(kStartupElements),
                        options.shape.value_or(Shape::Random), random);
}

std::string UnknownSortError(std::string_view name) {
    return "unknown sort " + QuotedArgument(name) + ": use one of " + SortNames();
}

// The entry must be the sort table's own, not a copy: sortsteps-render subtracts the table's start
// from the pointer to get the sort's index.
const SortEntry* ReadSortArgument(const ParsedCommandLine& parsed, std::string& error) {
    if (parsed.positional.empty()) {
        error = "no sort given: use one of " + SortNames();
        return nullptr;
    }
    // A caption without quotes lands here: Bubble Exit arrives as two arguments, and the message
    // names "Exit".
    if (parsed.positional.size() > 1) {
        error = "unexpected argument " + QuotedArgument(parsed.positional[1]) +
                ": only one sort can run";
        return nullptr;
    }
    const SortEntry* sort = FindSortNamed(parsed.positional[0]);
    if (sort == nullptr) {
        error = UnknownSortError(parsed.positional[0]);
    }
    return sort;
}

// False covers both help and failure, so the caller must look at command.action to tell them
// apart.
bool ReadSortCommand(const std::vector<std::string>& arguments,
                     const std::vector<AcceptedOption>& own, ParsedCommandLine& parsed,
                     SortCommand& command) {
    std::vector<AcceptedOption> accepted = ArrayOptionList();
    // The tool's options come after the array's, so one that reused a name such as "seed" would
    // never be found.
    accepted.insert(accepted.end(), own.begin(), own.end());
    parsed = ParseCommandLine(arguments, accepted);
    const auto fail = [&command](std::string error) {
        command.action = SortCommand::Action::Fail;
        command.error = std::move(error);
        return false;
    };
    if (parsed.help) {
        command.action = SortCommand::Action::Help;
        return false;
    }
    // Must come before the sort is read: a failed parse holds only the arguments ahead of the
    // error, and "no sort given" could hide the real cause.
    if (!parsed.error.empty()) {
        return fail(parsed.error);
    }
    std::string error;
    command.sort = ReadSortArgument(parsed, error);
    if (command.sort == nullptr) {
        return fail(error);
    }
    const std::optional<ArrayOptions> array = ReadArrayOptions(parsed, error);
    if (!array) {
        return fail(error);
    }
    command.array = *array;
    command.action = SortCommand::Action::Run;
    return true;
}

} // namespace sortsteps::options
