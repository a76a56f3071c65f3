/*
 * Wraps a program's work so that its outcome becomes an exit status: help and errors are turned
 * into printed text here, and the work itself only returns or throws.
 */
#include "hosting/ProgramMain.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

namespace Kivo::hosting {

namespace {
constexpr int failed = 1, misused = 2;
}

void refuseOptions(std::span<char*> words) {
    // A lone "-" is refused too.
    for (const std::string_view word : words)
        if (word.starts_with('-'))
            throw UsageError(fmt::format("Unknown option {}", word));
}

int runProgram(std::string_view name, std::string_view usage, std::span<char*> words,
               const std::function<int(std::span<char*>)>& run) {
    if (std::ranges::any_of(words, [](std::string_view w) { return w == "--help" || w == "-h"; })) {
        fmt::print("{}", usage);
        return 0;
    }
    try {
        return run(words);
    } catch (const UsageError& error) {
        fmt::print(stderr, "{}: {}\n\n{}", name, error.what(), usage);
        return misused;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}: {}\n", name, error.what());
        return failed;
    }
}

} // namespace Kivo::hosting
