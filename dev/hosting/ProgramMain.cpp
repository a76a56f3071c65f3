#include "hosting/ProgramMain.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

namespace Kivo::hosting {

int runProgram(std::string_view name, std::string_view usage, std::span<char*> words,
               const std::function<void(std::span<char*>)>& run) {
    if (std::ranges::any_of(words, [](std::string_view w) { return w == "--help" || w == "-h"; })) {
        fmt::print("{}", usage);
        return 0;
    }
    try {
        run(words);
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}: {}\n", name, error.what());
        return 1;
    }
}

} // namespace Kivo::hosting
