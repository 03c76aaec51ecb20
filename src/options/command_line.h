#pragma once

// The command-line conventions every sortsteps program follows, without Qt: options are
// "--name value" or "--name=value", "--help" anywhere asks for the usage text, an option may be
// given once, and a usage error is one line (control characters escaped) on standard error with
// exit status 2.

#include "options/array_options.h"
#include "sorting/random_source.h"
#include "sorting/shapes.h"
#include "sorting/sort_table.h"
#include "sorting/values.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sortsteps::options {

// The exit status of a usage error.
inline constexpr int kUsageError = 2;

// One option a program accepts (name without the leading "--").
struct AcceptedOption {
    std::string_view name;
    bool takesValue;
};

// The command line split by the accepted options: options by name (a flag maps to an empty value),
// the other arguments in order, or help, or the one line saying what is wrong.
struct ParsedCommandLine {
    std::map<std::string, std::string, std::less<>> options;
    std::vector<std::string> positional;
    bool help = false;
    std::string error; // empty unless the command line is wrong

    bool Has(std::string_view name) const { return options.find(name) != options.end(); }
    const std::string* Value(std::string_view name) const;
};

// Parses arguments (without the program name). Arguments that start with "-" but are not a
// given option are errors; "--help" wins over any error.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments,
                                   const std::vector<AcceptedOption>& accepted);

// text with every control character (DEL and the C1 controls too) written as an escape: \n, \r,
// \t, \e, or \xHH; so is every byte that is not part of well-formed UTF-8 (a file name may hold
// any bytes), and a backslash is doubled so that the result reads back unambiguously.
std::string EscapeControls(std::string_view text);

// An argument as a usage error shows it: when longer than kLongestShownArgument characters,
// its start and end around "..." (a value of 100,000 characters would otherwise fill the
// terminal); QuotedArgument puts it in double quotes.
inline constexpr std::size_t kLongestShownArgument = 72;
std::string ShownArgument(std::string_view text);
std::string QuotedArgument(std::string_view text);

// Writes "program: error" as one line to standard error and returns kUsageError.
int ReportUsageError(std::string_view program, std::string_view error);

// Writes text (a usage or version text) to standard output and flushes it; where it cannot be
// written (a full disk), says so with ReportOutputError. The exit status: 0, or 1.
int PrintText(std::string_view program, std::string_view text);

// Says in one line on standard error that standard output could not be written; returns 1.
int ReportOutputError(std::string_view program);

// A whole decimal number without sign, or nothing.
std::optional<std::uint64_t> ParseUnsigned(std::string_view text);

// An element count as --count gives it; on a bad one returns nothing and sets error.
std::optional<int> ParseElementCount(std::string_view text, std::string& error);

// The accepted options --values, --count and --seed, to add to a program's own.
std::vector<AcceptedOption> ArrayOptionList();

// --shape NAME, for the programs that make shaped arrays; read with the others by
// ReadArrayOptions.
AcceptedOption ShapeOption();

// The usage lines of --shape for the window, whose shape also applies to every Fill and count
// change after start-up.
std::string WindowShapeUsage();

// Usage lines for the three options, indented like the programs' own.
std::string ArrayOptionsUsage();

// The usage lines of one of them ("values", "count", "seed" or "shape"), for a program that
// takes only some or --shape too.
std::string ArrayOptionUsage(std::string_view name);

// Reads --values, --count, --seed and --shape from a parsed command line; on a bad value returns
// nothing and sets error to one line.
std::optional<ArrayOptions> ReadArrayOptions(const ParsedCommandLine& parsed, std::string& error);

// The array the options choose, drawn from random (which the caller has seeded with Seed()):
// the given values, or start-up's array with the given count (or the start-up count) in the
// given shape (or the random fill).
Values ArrayFor(const ArrayOptions& options, RandomSource& random);

// What is wrong with a name that is no sort's, naming the sorts there are.
std::string UnknownSortError(std::string_view name);

// The usage line under the list of sort names: every program also takes a button's caption
// (FindSortNamed).
inline constexpr std::string_view kSortCaptionUsage =
    "                 or its button's caption (\"Bubble Exit\", any case)\n";

// The one sort a tool runs, named by its only positional argument; on bad usage returns nullptr
// and sets error to one line.
const SortEntry* ReadSortArgument(const ParsedCommandLine& parsed, std::string& error);

// What every tool that runs one sort asks first: its usage text, or the sort and the array, or
// what is wrong. A tool's own options extend this.
struct SortCommand {
    enum class Action { Run, Help, Fail };
    Action action = Action::Fail;
    const SortEntry* sort = nullptr;
    ArrayOptions array; // nothing given: the start-up array
    std::string error;  // for Fail: one line saying what is wrong
};

// Parses arguments by the array options and the tool's own, into parsed, and reads the head of
// the command line into command in the order every such tool reports: --help, an unknown or
// malformed option, the sort, the array. True when the tool goes on with its own options.
bool ReadSortCommand(const std::vector<std::string>& arguments,
                     const std::vector<AcceptedOption>& own, ParsedCommandLine& parsed,
                     SortCommand& command);

} // namespace sortsteps::options
