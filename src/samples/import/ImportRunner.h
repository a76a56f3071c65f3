/// Runs imports of audio files, one worker thread each, and hands their progress and outcome to the
/// message thread. An engine owns one; its destructor stops every job and joins it. For the
/// message thread.
#pragma once

#include "samples/import/ImportJob.h"

#include <list>
#include <thread>

namespace OSHelpers::Samples {

class ImportRunner {
public:
    struct Callbacks {
        /// The latest done fraction; at most one waits on the message thread at a time.
        std::function<void(float)> progress;
        std::function<void(ImportOutcome)> done;
    };

    ImportRunner() = default;
    ImportRunner(const ImportRunner&) = delete;
    ImportRunner& operator=(const ImportRunner&) = delete;
    ~ImportRunner();

    using JobId = uint64_t;

    /// `target` names what the outcome is for, such as the set that the editor shows: a second
    /// import for it while one runs is refused with a failed outcome, at once. The callbacks run
    /// on the message thread, never after `stop` for the job or the runner's end.
    JobId start(ImportRequest request, const void* target, Callbacks callbacks);

    /// Asks the job to stop and waits for its thread; its callbacks are not called any more.
    void stop(JobId job);
    bool isRunning(const void* target) const;

private:
    struct Job;
    void joinFinished();

    std::list<std::shared_ptr<Job>> jobs;
    JobId lastId = 0;
};

} // namespace OSHelpers::Samples
