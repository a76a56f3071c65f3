/// Another program, started and measured from outside as a system monitor sees it: the processor
/// time of its whole process, and how often each of its threads woke. Ended with SIGTERM when the
/// object goes, unless it has ended by itself. For the thread that starts it.
#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace Kivo::hosting {

class ChildProgram {
public:
    /// What becomes of the program's standard output.
    enum class Output { read, dropped };

    /// One of its threads as the system counts it so far.
    struct Thread {
        pid_t id = 0;
        double seconds = 0.0; ///< of processor time
        int64_t wakes = 0;    ///< the times it gave up its core to wait, each ended by a wake-up
    };

    ChildProgram(const juce::File& program, const std::vector<std::string>& words,
                 Output output = Output::read);
    ~ChildProgram();
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    bool started() const { return pid > 0; }
    pid_t processId() const { return pid; }
    /// Reads its output until it has said `text`; false if it ended first.
    bool waitToSay(std::string_view text);
    /// Its share of one core over `seconds`: every thread, those that end meanwhile too.
    double shareOver(double seconds) const;
    /// Waits until its start is over: until a second passes in which it takes less than
    /// `quietShare` of a core, or `longest` seconds have gone. Nothing tells from outside when a
    /// program has finished starting.
    void waitUntilQuiet(double quietShare, double longest) const;
    /// Its live threads.
    std::vector<Thread> threads() const;
    /// Waits up to `seconds` for it to end by itself and gives its exit status; nothing if it is
    /// still running or was killed.
    std::optional<int> waitForExit(double seconds);

private:
    /// Processor time of the whole process so far, in seconds.
    double processSeconds() const;

    pid_t pid = 0;
    int output = -1;
    bool ended = false;
};

} // namespace Kivo::hosting
