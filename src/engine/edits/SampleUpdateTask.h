/// Brings the set that the sample editor edits into the oscillator slot that plays it, without
/// stopping the sound: the set is decoded on the message thread, swapped in between two audio
/// blocks, and the old audio is let go of on the message thread again.
#pragma once

#include "engine/tasks/CoopTaskQueue.h"
#include "samples/LoadedSample.h"

#include <memory>

class OS;
struct SAMPLE_SETTINGS;

class SampleUpdateTask final : public CoopTask {
public:
    /// `rendered` decodes the set with its crossfades in the audio, as a load from its file does,
    /// and ends the edit preview: what the slot plays once the editing is over.
    SampleUpdateTask(OS& engine, int slot, bool rendered = false);
    ~SampleUpdateTask() override;

    Side step(int stepIndex) override;

private:
    Side prepare();
    Side install();
    /// Audio side: the old set stays until the voices that lost their zones have faded out of it.
    Side awaitFades();

    OS& engine;
    const int slot;
    const bool rendered;
    std::unique_ptr<SAMPLE_SETTINGS> settings; ///< as the editor had them at the first step
    Kivo::LoadedSample decoded;
    Kivo::Multisample::Ptr expected; ///< what the slot played then; a load since wins
    Kivo::LoadedSample previous;     ///< what the slot played until the swap
    bool fading = false;             ///< voices still play zones of `previous`
    int framesLeftToLeave = 0;       ///< theirs, at the last audio step
};

/// Ends the edit preview: no slot plays a zone's crossfade as it goes any more.
class EndEditTask final : public CoopTask {
public:
    explicit EndEditTask(OS& engine) : engine(engine) {}

    Side step(int stepIndex) override;

private:
    OS& engine;
};

namespace OSHelpers::Samples {

/// Queues the update of the slot with the editor's set; nothing for a slot that plays nothing.
/// Message thread.
void updateEngineSample(OS& engine, int slot);

/// Queues the end of the edit preview. Message thread.
void endEngineSampleEdit(OS& engine);

/// Queues the slot's last update of an edit: the set with its crossfades rendered, swapped in
/// without stopping the sound, and the end of the edit preview. Message thread.
void finishEngineSampleEdit(OS& engine, int slot);

} // namespace OSHelpers::Samples
