/*
 * Loads, saves and reloads presets and banks on a low-priority worker, with direct paths for
 * callers that need the result at once. `request` queues a job, `run` performs the one at the
 * front, and the outcome goes out as action messages, with `presetReplaced` called when the sound
 * has changed. The mutex guards the queue and the preset's file, while loading and replacing
 * change the sound under the engine's held state.
 */
#include "engine/AsyncPresetIO.h"

#include "base/Logging.h"
#include "base/ThreadCheck.h"
#include "base/files/Paths.h"
#include "engine/Messages.h"
#include "engine/OS.h"
#include "engine/state/PresetNaming.h"
#include "framework/ProgramFile.h"
#include "library/previews/PreviewPaths.h"

using namespace Kivo;

namespace {

bool isUserFile(const juce::File& file) {
    return file.isAChildOf(Paths::userFolder());
}

} // namespace

AsyncPresetIO::AsyncPresetIO(OS& engine, std::function<void()> presetReplaced)
    : Thread("AsyncPresetIO"), engine(engine), presetReplaced(std::move(presetReplaced)) {}

AsyncPresetIO::~AsyncPresetIO() {
    // Waits without a time limit, as `run` finishes the queued jobs before it ends. It must happen
    // here, because the members that the worker uses are destroyed before the base class.
    stopThread(-1);
}

bool AsyncPresetIO::isBusy() const {
    return currentJob().has_value();
}

AsyncPresetIO::Running AsyncPresetIO::getRunningOperation() const {
    const auto job = currentJob();
    if (!job)
        return Running::nothing;
    switch (job->operation) {
    case Operation::load:
        return Running::load;
    case Operation::savePreset:
    case Operation::saveBank:
        return Running::save;
    case Operation::reload:
        return Running::reload;
    }
    return Running::nothing;
}

void AsyncPresetIO::setPresetFile(const juce::File& file) {
    const std::scoped_lock held(mutex);
    presetFile = file;
}

juce::File AsyncPresetIO::getPresetFile() const {
    const std::scoped_lock held(mutex);
    return presetFile;
}

juce::String AsyncPresetIO::getPresetName() const {
    const auto file = getPresetFile();
    // Without a file there is no name; otherwise Leads/Warm.fxp becomes "Leads/Warm".
    if (file == juce::File())
        return {};
    return file.getParentDirectory().getFileName() + "/" + file.getFileNameWithoutExtension();
}

bool AsyncPresetIO::followMovedFile(const juce::File& from, const juce::File& to) {
    ThreadCheck::notAudio("AsyncPresetIO::followMovedFile");
    const auto current = getPresetFile();
    if (current == juce::File() || from == juce::File())
        return false;
    const bool renamed = current == from;
    if (!renamed && !current.isAChildOf(from))
        return false;
    // `from` may also be a folder above the preset: when Bass becomes Low, Bass/Sub.fxp is
    // followed to Low/Sub.fxp. The name in the sound changes only if the file itself was renamed.
    const auto moved = renamed ? to : to.getChildFile(current.getRelativePathFrom(from));
    setPresetFile(moved);
    if (renamed) {
        const auto held = engine.holdState();
        nameAfterFileName(engine.image().properties, moved);
    }
    presetReplaced(); // the host shows the program's name
    return true;
}

void AsyncPresetIO::loadPresetNow(const juce::File& file) {
    ThreadCheck::notAudio("AsyncPresetIO::loadPresetNow");
    // Comes before `perform`, because `load` passes on the name that `getPresetName` makes from
    // this file.
    setPresetFile(file);
    perform({Operation::load, file});
    // `perform` only shows the progress display. For queued jobs `run` hides it, but this call
    // bypasses the queue.
    sendActionMessage(Message::hideProgress);
}

bool AsyncPresetIO::replacePresetNow(ByteSpan presetChunk,
                                     const std::function<void(OS_PRESET&)>& finish) {
    ThreadCheck::notAudio("AsyncPresetIO::replacePresetNow");
    if (isBusy())
        return false;

    setPresetFile({});
    {
        const auto held = engine.holdState();
        engine.setChunk(presetChunk, true);
        // Runs before the undo step is pushed and under the same hold, so nobody who takes the
        // hold finds the new sound without these changes.
        if (finish)
            finish(engine.image());
        engine.pushUndoStep(true);
    }
    presetReplaced();
    sendActionMessage(Message::presetLoaded);
    return true;
}

void AsyncPresetIO::request(const Job& job) {
    ThreadCheck::notAudio("AsyncPresetIO::request");
    const std::scoped_lock held(mutex);
    if (job.operation != Operation::reload) {
        if (!jobs.empty()) {
            // A load or save is turned away while any job is queued or running. A refused save is
            // reported as failed, a refused load without a message; reloads always queue up.
            if (job.operation != Operation::load)
                announceSave(job.file, false);
            return;
        }
        // Written directly, as `setPresetFile` would take the mutex that is already held. The
        // worker needs the new name when it loads.
        presetFile = job.file;
    }

    jobs.push_back(job);
    if (!isThreadRunning())
        startThread(Priority::low);
    // A notification sent before the worker reaches its `wait` is kept, so the wait returns at
    // once and the job is not missed.
    notify();
}

std::optional<AsyncPresetIO::Job> AsyncPresetIO::currentJob() const {
    const std::scoped_lock held(mutex);
    return jobs.empty() ? std::nullopt : std::optional(jobs.front());
}

void AsyncPresetIO::run() {
    // A request to exit ends the loop only once the queue is empty, so a save that was accepted is
    // still written.
    while (!threadShouldExit() || isBusy()) {
        const auto job = currentJob();
        if (!job) {
            wait(-1);
            continue;
        }
        // The job stays at the front of the queue while it runs, which is what makes `isBusy` true
        // and lets `request` refuse others.
        perform(*job);

        // Whoever hears that the progress display is over finds the worker free.
        const std::scoped_lock held(mutex);
        jobs.pop_front();
        sendActionMessage(Message::hideProgress);
    }
}

void AsyncPresetIO::perform(const Job& job) {
    engine.resetLoadProgress();
    sendActionMessage(Message::showProgress);

    if (job.operation == Operation::load)
        load(job.file);
    else if (job.operation == Operation::reload)
        reload();
    else
        save(job);
}

void AsyncPresetIO::load(const juce::File& file) {
    // The file is read before the state is held, so a slow disk does not prolong the hold.
    const auto program = readProgramFile(file, engine.getPluginInfo());
    {
        const auto held = engine.holdState();
        if (program && engine.setChunkFromFile(program->chunk, program->isPreset, getPresetName()))
            nameAfterFile(engine.image().properties, file,
                          engine.getOscillatorSlots().getSampleContentFolder(),
                          engine.getLibraryLink());
        engine.pushUndoStep(true);
    }
    // Also after a damaged chunk, which has replaced the sound: the editor then says what is wrong.
    if (program) {
        presetReplaced();
        sendActionMessage(Message::presetLoaded);
    } else {
        Logging::log(program.error(), LogLevel::error);
        sendActionMessage(Message::loadError + program.error());
    }
}

void AsyncPresetIO::reload() {
    // The engine supplies the preset itself, so the job's file is not used, and `request` leaves
    // the current file as it is.
    engine.reloadRestoredPreset();
    presetReplaced();
    sendActionMessage(Message::presetLoaded);
    sendActionMessage(Message::undoFinished);
}

void AsyncPresetIO::save(const Job& job) {
    const bool saved = job.operation == Operation::savePreset ? engine.saveFxpFile(job.file)
                                                              : engine.saveFxbFile(job.file);
    // A failed save starts no preview, so none is made from a file that was not fully written.
    if (saved)
        renderPreview(job.file);
    announceSave(job.file, saved);
}

void AsyncPresetIO::renderPreview(const juce::File& file) {
    const auto& library = engine.getLibraryLink();
    const auto folder = file.getParentDirectory().getFileName();
    if (isUserFile(file)) {
        library.renderPreview(file, userPreviewFileFor(file));
    } else if (!library.listsContentFolder(folder)) {
        // Outside the user folder, a preview is made only if the library does not list the
        // preset's folder and there is a path for it.
        if (const auto preview = contentPreviewFileFor(PreviewFolders::current(), file);
            preview != juce::File())
            library.renderPreview(file, preview);
    }
}

void AsyncPresetIO::announceSave(const juce::File& file, bool succeeded) {
    using namespace Message;
    // The location picks the pair of messages and the outcome picks one of the two. The preset's
    // name follows it in the same string, so listeners must match the beginning.
    const char* result = isUserFile(file) ? (succeeded ? saveSuccess : saveError)
                                          : (succeeded ? contentSaveSuccess : contentSaveError);
    sendActionMessage(result + file.getFileNameWithoutExtension());
}
