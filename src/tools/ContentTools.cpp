/*
 * Wraps each content tool in a job for the engine's tool thread and keeps the cancel flag of a
 * running job in a map behind a mutex. The entry points differ in the call that they wrap. The
 * rest is done by launch: it starts the job, enters its flag, logs a refusal or an exception, and
 * has the job take its own entry out at the end. A job hears a stop from that flag or from its
 * thread. cancelContentTool raises the flag and waits for the job to end, so the engine has to
 * outlive the job.
 */
#include "tools/ContentTools.h"

#include "base/Logging.h"
#include "engine/OS.h"
#include "tools/BuiltInWaves.h"
#include "tools/ExpansionCleanup.h"
#include "tools/PresetCheck.h"
#include "tools/PreviewBatch.h"
#include "tools/SampleExtraction.h"
#include "tools/XpStats.h"

#include <map>
#include <mutex>

using namespace Kivo;

namespace {

using Job = std::function<void(ToolProgress&, const std::function<bool()>& shouldStop)>;
using Cancel = std::shared_ptr<std::atomic<bool>>;

/// The request to end the running tool of each engine. Apart from the thread's own request to
/// exit, which also cuts short the loads that put the user's sound back.
struct Cancels {
    std::mutex mutex;
    std::map<const OS*, Cancel> running;
};

Cancels& cancels() {
    static Cancels all;
    return all;
}

/// The job's progress ends at 1 on every way out, an exception's too.
bool launch(OS& engine, const juce::String& name, ProgressCallback onProgress,
            ProgressCallback onItemProgress, Job job) {
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    auto& all = cancels();
    // Held until the flag is entered below. A job that ends at once has to wait for this lock
    // before it looks for its entry, so it cannot leave a stale one behind.
    const std::scoped_lock held(all.mutex);
    const bool started = engine.getToolJobs().start(
        name, [&engine, name, cancel, job = std::move(job), onProgress = std::move(onProgress),
               onItemProgress = std::move(onItemProgress)](const auto& shouldStop) mutable {
            {
                // The inner scope ends the progress, and with it the last report, before the lock
                // is taken and the entry goes.
                ToolProgress progress(std::move(onProgress), std::move(onItemProgress));
                try {
                    job(progress, [&] { return *cancel || shouldStop(); });
                } catch (const std::exception& error) {
                    Logging::log(name + " failed: " + error.what(), LogLevel::error);
                }
            }
            const std::scoped_lock held(cancels().mutex);
            // Takes out this job's own flag and no other: cancelContentTool may have erased it
            // already, and an entry found here could then belong to another job.
            if (const auto found = cancels().running.find(&engine);
                found != cancels().running.end() && found->second == cancel)
                cancels().running.erase(found);
        });
    if (started)
        all.running[&engine] = std::move(cancel);
    else
        Logging::log(name + " was not started, because another content tool is still running",
                     LogLevel::warning);
    return started;
}

} // namespace

void cancelContentTool(OS& engine) {
    constexpr int pollMs = 2;
    {
        auto& all = cancels();
        const std::scoped_lock held(all.mutex);
        const auto found = all.running.find(&engine);
        if (found == all.running.end())
            return;
        *found->second = true;
        all.running.erase(found);
    }
    auto& jobs = engine.getToolJobs();
    // The lock is free by now, as the job needs it to finish. The wait comes before stop(),
    // because the thread's own request to exit would cut short the loads that restore the user's
    // sound.
    while (jobs.isRunning())
        juce::Thread::sleep(pollMs);
    jobs.stop();
}

bool batchExtractLMR(OS& engine, const juce::StringArray& sampleFolders,
                     ProgressCallback onProgress, ProgressCallback onItemProgress) {
    // The folders are captured by value, because the caller's array may be gone while the job
    // still runs.
    return launch(engine, "Extract LMR", std::move(onProgress), std::move(onItemProgress),
                  [sampleFolders](ToolProgress& progress, const auto& shouldStop) {
                      extractSampleBanks(sampleFolders, progress, shouldStop);
                  });
}

bool batchProcessExpansion(OS& engine, const juce::String& product,
                           const Preset_ProcessorOptions& options, ProgressCallback onProgress) {
    return launch(engine, "Batch Process Expansion", std::move(onProgress), {},
                  [&engine, product, options](ToolProgress& progress, const auto& shouldStop) {
                      // The runner's own reports are the overall ones here.
                      processExpansion(
                          engine, product, options,
                          [&](float done) {
                              // 0 or less starts the progress, 1 or more finishes it, and 0.4
                              // becomes step(0.4).
                              if (done <= 0.0f)
                                  progress.start();
                              else if (done >= 1.0f)
                                  progress.finish();
                              else
                                  progress.step(done);
                          },
                          shouldStop);
                  });
}

bool batchErrorCheckExpansion(OS& engine, bool loadSamples, bool render,
                              const juce::StringArray& products, ProgressCallback onProgress,
                              ProgressCallback onItemProgress) {
    // Makes the list on the calling thread, before the job can ask for it.
    builtInWaveNames();
    const PresetCheckOptions options{.loadSamples = loadSamples || render, .render = render};
    return launch(engine, "Check Presets for Errors", std::move(onProgress),
                  std::move(onItemProgress),
                  [&engine, options, products](ToolProgress& progress, const auto& shouldStop) {
                      checkPresets(engine, options, products, progress, shouldStop);
                  });
}

bool batchGeneratePreviews(OS& engine, const juce::StringArray& folders,
                           ProgressCallback onProgress, ProgressCallback onItemProgress) {
    return launch(engine, "Generate Previews", std::move(onProgress), std::move(onItemProgress),
                  [&engine, folders](ToolProgress& progress, const auto& shouldStop) {
                      generatePreviews(engine, folders, progress, shouldStop);
                  });
}

bool batchGenerateXpStats(OS& engine, const juce::StringArray& products,
                          ProgressCallback onProgress, ProgressCallback onItemProgress) {
    builtInWaveNames();
    return launch(engine, "Generate XP Stats", std::move(onProgress), std::move(onItemProgress),
                  [&engine, products](ToolProgress& progress, const auto& shouldStop) {
                      generateXpStats(engine, products, progress, shouldStop);
                  });
}
