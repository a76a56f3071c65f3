#include "engine/tasks/ToolJobs.h"

namespace Kivo {

class ToolJobs::Worker final : public juce::Thread {
public:
    Worker(const juce::String& name, Body body) : Thread(name), body(std::move(body)) {}
    ~Worker() override { stopThread(-1); }

private:
    void run() override {
        body([this] { return threadShouldExit(); });
        // What the job captured goes with it, on its own thread.
        body = nullptr;
    }

    Body body;
};

ToolJobs::ToolJobs() = default;

ToolJobs::~ToolJobs() {
    stop();
}

bool ToolJobs::start(const juce::String& name, Body body) {
    const std::scoped_lock held(mutex);
    if (worker != nullptr && worker->isThreadRunning())
        return false;
    worker = std::make_unique<Worker>(name, std::move(body));
    return worker->startThread(juce::Thread::Priority::low);
}

bool ToolJobs::isRunning() const {
    const std::scoped_lock held(mutex);
    return worker != nullptr && worker->isThreadRunning();
}

void ToolJobs::stop() {
    std::unique_ptr<Worker> finishing;
    {
        const std::scoped_lock held(mutex);
        finishing = std::move(worker);
    }
    // Its destructor asks it to stop and joins it, outside the mutex so that isRunning stays free.
    finishing.reset();
}

} // namespace Kivo
