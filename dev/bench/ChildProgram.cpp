/*
 * Starts a program with posix_spawn, follows its output through a pipe and works out its load from
 * the run times in /proc. The object owns the process and the reading end of the pipe, and the
 * destructor gives up both. If the pipe or the start fails, `pid` stays 0 and started() is false.
 */
#include "ChildProgram.h"

#include "Measure.h"

#include <chrono>
#include <thread>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Kivo::bench {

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
    // The pointers lead into the strings of `all`, which must not grow once they are taken. The
    // list has to end with a null pointer.
    std::vector<char*> argv;
    for (auto& word : all)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this process kept its writing end open, waitToSay could never see the output end.
    close(pipeEnds[1]);
    output = pipeEnds[0];
    // After a failed start the value of `pid` is not defined, and the other methods rely on it.
    if (spawned != 0)
        pid = 0;
}

ChildProgram::~ChildProgram() {
    // A `pid` of 0 must not reach kill, which would then signal this process's whole group.
    if (pid > 0) {
        kill(pid, SIGTERM);
        int status = 0;
        // Blocks until the program has ended, and clears its entry from the process table.
        waitpid(pid, &status, 0);
    }
    if (output >= 0)
        close(output);
}

bool ChildProgram::waitToSay(std::string_view text) {
    std::string said;
    char letter = 0;
    // Reads byte by byte, so that nothing after the text is taken and a later call goes on right
    // behind it.
    while (said.find(text) == std::string::npos && read(output, &letter, 1) == 1)
        said += letter;
    return said.find(text) != std::string::npos;
}

double ChildProgram::shareOver(double seconds) const {
    const double start = processSecondsOf(pid), wallStart = wallSeconds();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    // Half a second of processor time in two seconds gives 0.25; two busy threads can give 2.
    return (processSecondsOf(pid) - start) / (wallSeconds() - wallStart);
}

void ChildProgram::waitUntilQuiet(double quietShare, double longest) const {
    constexpr double probeSeconds = 1.0;
    // The time limit is looked at between probes, so the wait can run over `longest` by about one
    // probe.
    for (const double end = wallSeconds() + longest;
         shareOver(probeSeconds) >= quietShare && wallSeconds() < end;) {
    }
}

double processSecondsOf(pid_t pid) {
    double seconds = 0.0;
    const auto tasks = juce::File("/proc/" + juce::String(pid) + "/task")
                           .findChildFiles(juce::File::findDirectories, false);
    for (const auto& task : tasks) {
        const auto fields =
            juce::StringArray::fromTokens(task.getChildFile("schedstat").loadFileAsString(), true);
        // The first field of schedstat is the time spent running, in nanoseconds. A thread that
        // ends before its file is read yields no fields and adds nothing.
        if (!fields.isEmpty())
            seconds += double(fields[0].getLargeIntValue()) * 1e-9;
    }
    return seconds;
}

} // namespace Kivo::bench
