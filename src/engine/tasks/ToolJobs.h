/// Runs the content tools' batch jobs, one at a time, each on a low-priority thread of its own.
/// An engine owns one; its destructor asks a running job to stop and joins it. For any thread but
/// the audio thread.
#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>
#include <mutex>

namespace Kivo {

class ToolJobs {
public:
    /// The job asks `shouldStop` between two files and ends early when it says so.
    using Body = std::function<void(const std::function<bool()>& shouldStop)>;

    ToolJobs();
    ToolJobs(const ToolJobs&) = delete;
    ToolJobs& operator=(const ToolJobs&) = delete;
    ~ToolJobs();

    /// Returns at once. False, and nothing started, while another job runs.
    bool start(const juce::String& name, Body body);
    bool isRunning() const;
    /// Asks the running job to stop and waits for it; nothing when none runs.
    void stop();

private:
    class Worker;

    mutable std::mutex mutex;
    std::unique_ptr<Worker> worker;
};

} // namespace Kivo
