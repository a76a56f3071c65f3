#include "support/ThreadWakes.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace Kivo::test {

int64_t wakesOfThreadsNamed(std::string_view name) {
    constexpr std::string_view counter = "voluntary_ctxt_switches:";
    int64_t wakes = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string threadName;
        std::getline(std::ifstream(task.path() / "comm"), threadName);
        if (threadName != name)
            continue;
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);)
            if (line.starts_with(counter))
                wakes += std::stoll(line.substr(counter.size()));
    }
    return wakes;
}

} // namespace Kivo::test
