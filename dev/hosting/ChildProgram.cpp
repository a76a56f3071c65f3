/*
 * Starts a program with posix_spawn, its standard output led into a pipe or dropped, and then
 * measures it through the system's counters: the CPU clock of the process and the files below
 * /proc for its threads. The pid stays 0 when the start fails. The methods share that pid, the
 * pipe's read end and the ended flag, which tells the destructor whether the child has still to be
 * reaped.
 */
#include "ChildProgram.h"

#include <chrono>
#include <thread>

#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Kivo::hosting {
namespace {

double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

/// The number after `key` in a thread's status file; 0 when it has none.
int64_t statusField(const juce::File& task, juce::StringRef key) {
    // The match is at the start of the line, so "voluntary_ctxt_switches:" does not pick up the
    // "nonvoluntary_ctxt_switches:" line.
    juce::StringArray lines;
    task.getChildFile("status").readLines(lines);
    for (const auto& line : lines)
        if (line.startsWith(key))
            return line.substring(key.length()).trim().getLargeIntValue();
    return 0;
}

} // namespace

ChildProgram::ChildProgram(const juce::File& program, const std::vector<std::string>& words,
                           Output kept) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (kept == Output::read)
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<std::string> all{program.getFullPathName().toStdString()};
    all.insert(all.end(), words.begin(), words.end());
    // These pointers lead into the strings of `all`, which must stay as they are until the spawn
    // returns.
    std::vector<char*> argv;
    for (auto& word : all)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held this end open, reading the other would never come to an end of file.
    close(pipeEnds[1]);
    output = pipeEnds[0];
    if (spawned != 0)
        pid = 0;
}

ChildProgram::~ChildProgram() {
    // A pid of 0 would make kill() signal the caller's own process group, and the id of a reaped
    // child may already belong to another process.
    if (pid > 0 && !ended) {
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
    }
    if (output >= 0)
        close(output);
}

bool ChildProgram::waitToSay(std::string_view text) {
    std::string said;
    char letter = 0;
    // Reads one byte at a time, so that what follows the text stays in the pipe for the next call.
    while (said.find(text) == std::string::npos && read(output, &letter, 1) == 1)
        said += letter;
    return said.find(text) != std::string::npos;
}

double ChildProgram::processSeconds() const {
    clockid_t clock{};
    timespec now{};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &now) != 0)
        return 0.0;
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

double ChildProgram::shareOver(double seconds) const {
    const double start = processSeconds(), wallStart = wallSeconds();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    // Half a second of processor time in 2 s gives 0.25; two threads that are busy throughout give
    // about 2.
    return (processSeconds() - start) / (wallSeconds() - wallStart);
}

void ChildProgram::waitUntilQuiet(double quietShare, double longest) const {
    constexpr double probeSeconds = 1.0;
    // The probe comes before the check of the time, so even a `longest` of 0 takes one probe.
    for (const double end = wallSeconds() + longest;
         shareOver(probeSeconds) >= quietShare && wallSeconds() < end;) {
    }
}

std::vector<ChildProgram::Thread> ChildProgram::threads() const {
    std::vector<Thread> found;
    for (const auto& task : juce::File("/proc/" + juce::String(pid) + "/task")
                                .findChildFiles(juce::File::findDirectories, false)) {
        // The first number in schedstat is the time on a core in nanoseconds: 2500000000 becomes
        // 2.5 s.
        const auto times =
            juce::StringArray::fromTokens(task.getChildFile("schedstat").loadFileAsString(), true);
        if (times.isEmpty())
            continue; // it ended while being read
        found.push_back({.id = pid_t(task.getFileName().getIntValue()),
                         .seconds = double(times[0].getLargeIntValue()) * 1e-9,
                         .wakes = statusField(task, "voluntary_ctxt_switches:")});
    }
    return found;
}

std::optional<int> ChildProgram::waitForExit(double seconds) {
    constexpr auto poll = std::chrono::milliseconds(50);
    for (const double end = wallSeconds() + seconds; !ended; std::this_thread::sleep_for(poll)) {
        int status = 0;
        // Asked before the time is checked, so 0 seconds still finds a program that has ended.
        // This reaps it, so the status is given only once.
        if (waitpid(pid, &status, WNOHANG) == pid) {
            ended = true;
            if (WIFEXITED(status))
                return WEXITSTATUS(status);
            return std::nullopt;
        }
        if (wallSeconds() >= end)
            break;
    }
    return std::nullopt;
}

} // namespace Kivo::hosting
