/// Another program that the benchmark starts and measures from outside, as a system monitor sees
/// it: the processor time of every live thread, read from /proc. Ended with SIGTERM when the object
/// goes. For the benchmark's main thread.
#pragma once

#include <juce_core/juce_core.h>

#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace Kivo::bench {

class ChildProgram {
public:
    /// What becomes of the program's standard output.
    enum class Output { read, dropped };

    ChildProgram(const juce::File& program, const std::vector<std::string>& words,
                 Output output = Output::read);
    ~ChildProgram();
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    bool started() const { return pid > 0; }
    /// Reads its output until it has said `text`; false if it ended first.
    bool waitToSay(std::string_view text);
    /// Its share of one core over `seconds`, every live thread.
    double shareOver(double seconds) const;
    /// Waits until its start is over: until a second passes in which it takes less than
    /// `quietShare` of a core, or `longest` seconds have gone. Nothing tells from outside when a
    /// program has finished starting.
    void waitUntilQuiet(double quietShare, double longest) const;

private:
    pid_t pid = 0;
    int output = -1;
};

/// Every live thread of a process, in seconds of processor time.
double processSecondsOf(pid_t pid);

} // namespace Kivo::bench
