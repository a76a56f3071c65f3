/// The frame of a developer program's main function: its usage on --help, a word it does not take
/// and a failure, each reported on the error stream under the program's name. Main thread.
#pragma once

#include <functional>
#include <span>
#include <stdexcept>
#include <string_view>

namespace Kivo::hosting {

/// A word that the program does not take, or one missing; the usage follows the message.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// For programs that take no options: any word that begins with "-" is a `UsageError`.
void refuseOptions(std::span<char*> words);

/// Prints `usage` and gives 0 when a word asks for help, before anything else is done. Otherwise
/// runs `run` with the words and gives its status; a `UsageError` prints the usage and gives 2,
/// any other exception a line on the error stream and 1.
int runProgram(std::string_view name, std::string_view usage, std::span<char*> words,
               const std::function<int(std::span<char*>)>& run);

} // namespace Kivo::hosting
