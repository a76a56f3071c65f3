/*
 * Runs each import on its own thread and brings its results back through messages to the message
 * thread. `start` puts a job into the list, and the worker then posts progress and one outcome.
 * The messages hold only weak pointers and look at `cancelled`, so one that arrives after its job
 * was removed does nothing. Delivering the outcome also sets `cancelled`, which marks the job as
 * over for `isRunning` and lets the next `start` clear it away. A job leaves the list only after
 * its thread was joined.
 */
#include "samples/import/ImportRunner.h"

#include "base/Logging.h"

#include <juce_events/juce_events.h>

namespace OSHelpers::Samples {

/// Shared by the worker and each step that it posts, which checks `cancelled` before it calls.
struct ImportRunner::Job {
    JobId id;
    const void* target;
    Callbacks callbacks;
    std::atomic<bool> stop = false;
    std::atomic<bool> finished = false;
    std::atomic<bool> progressPending = false;
    std::atomic<float> latestProgress = 0.0f;
    bool cancelled = false; ///< message thread only
    std::thread thread;

    void postProgress(float done) {
        // The value is stored before the flag is tested, so a message already under way picks it
        // up. If 0.1 posts a message and 0.2 and 0.3 follow before it runs, the callback is called
        // once, with 0.3.
        latestProgress = done;
        if (progressPending.exchange(true))
            return;
        juce::MessageManager::callAsync([job = weakSelf()] {
            if (const auto self = job.lock()) {
                // Cleared before the value is read: a value stored after the read then posts a
                // message of its own and is not lost.
                self->progressPending = false;
                if (!self->cancelled && self->callbacks.progress)
                    self->callbacks.progress(self->latestProgress);
            }
        });
    }

    std::weak_ptr<Job> weakSelf() { return self; }
    std::weak_ptr<Job> self;
};

ImportRunner::~ImportRunner() {
    // All jobs are told to stop before the first join, so they wind down side by side and not one
    // after another.
    for (const auto& job : jobs)
        job->stop = true;
    for (const auto& job : jobs) {
        job->cancelled = true;
        if (job->thread.joinable())
            job->thread.join();
    }
}

ImportRunner::JobId ImportRunner::start(ImportRequest request, const void* target,
                                        Callbacks callbacks) {
    joinFinished();
    auto job = std::make_shared<Job>();
    job->id = ++lastId;
    job->target = target;
    job->callbacks = std::move(callbacks);
    // Must be set before the thread starts, as the worker's messages find the job through it.
    job->self = job;
    // Asked before the job joins the list, or it would find itself and be refused. A null target
    // is never refused.
    const bool refused = target != nullptr && isRunning(target);
    jobs.push_back(job);
    if (refused) {
        const juce::String message = "An import into this sample set is still running.";
        Kivo::Logging::log(message, Kivo::LogLevel::error);
        job->finished = true;
        // Posted and not called directly, so the caller has the job's id before `done` runs.
        juce::MessageManager::callAsync([weak = job->weakSelf(), message] {
            if (const auto self = weak.lock(); self && !self->cancelled) {
                self->cancelled = true;
                if (self->callbacks.done)
                    self->callbacks.done({Kivo::Error{message}, {}, nullptr});
            }
        });
        return job->id;
    }
    // The thread holds a plain pointer to the job. That works because the list owns the job until
    // the thread has been joined.
    job->thread = std::thread([job = job.get(), request = std::move(request)]() mutable {
        juce::Thread::setCurrentThreadName("SampleImport");
        auto outcome = std::make_shared<ImportOutcome>(runImport(
            std::move(request), [job](float done) { job->postProgress(done); }, job->stop));
        juce::MessageManager::callAsync([weak = job->weakSelf(), outcome] {
            if (const auto self = weak.lock(); self && !self->cancelled) {
                self->cancelled = true; // the outcome is the last word
                if (self->callbacks.done)
                    self->callbacks.done(std::move(*outcome));
            }
        });
        job->finished = true;
    });
    return job->id;
}

void ImportRunner::stop(JobId id) {
    const auto found = std::ranges::find(jobs, id, [](const auto& job) { return job->id; });
    if (found == jobs.end())
        return;
    (*found)->stop = true;
    (*found)->cancelled = true;
    // A `std::thread` that is destroyed while joinable ends the program, so the join comes before
    // the erase.
    if ((*found)->thread.joinable())
        (*found)->thread.join();
    jobs.erase(found);
}

bool ImportRunner::isRunning(const void* target) const {
    return std::ranges::any_of(
        jobs, [&](const auto& job) { return job->target == target && !job->cancelled; });
}

void ImportRunner::joinFinished() {
    std::erase_if(jobs, [](const auto& job) {
        // Both flags are needed. A finished worker whose outcome still waits in the message queue
        // must stay, or the weak pointer in that message would find nothing and `done` would not
        // be called.
        if (!job->finished || !job->cancelled)
            return false;
        if (job->thread.joinable())
            job->thread.join();
        return true;
    });
}

} // namespace OSHelpers::Samples
