/*
 * Sums the voluntary context switches that the system reports for the threads of this process.
 * Both public counts share one helper, given a name to match or none to leave out the caller.
 */
#include "support/ThreadWakes.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <unistd.h>

namespace Kivo::test {
namespace {

/// The count of the threads so named, or of every thread but the calling one.
int64_t wakesOf(std::optional<std::string_view> name) {
    const auto self = std::to_string(gettid());
    constexpr std::string_view counter = "voluntary_ctxt_switches:";
    int64_t wakes = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string threadName;
        std::getline(std::ifstream(task.path() / "comm"), threadName);
        // Given a name, the calling thread counts too if it bears it.
        if (name ? threadName != *name : task.path().filename() == self)
            continue;
        // A thread that ended since the listing has no status to read and adds nothing.
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);)
            if (line.starts_with(counter))
                wakes += std::stoll(line.substr(counter.size()));
    }
    return wakes;
}

} // namespace

int64_t wakesOfThreadsNamed(std::string_view name) {
    return wakesOf(name);
}

int64_t wakesOfOtherThreads() {
    return wakesOf(std::nullopt);
}

} // namespace Kivo::test
