/// The frame of a developer program's main function: its usage on --help, and a failure reported
/// on the error stream under the program's name. Main thread.
#pragma once

#include <functional>
#include <span>
#include <string_view>

namespace Kivo::hosting {

/// Prints `usage` when a word asks for help; otherwise runs `run` with the words, and turns an
/// exception into a line on the error stream. Gives the exit status.
int runProgram(std::string_view name, std::string_view usage, std::span<char*> words,
               const std::function<void(std::span<char*>)>& run);

} // namespace Kivo::hosting
