/// Turns the voices into sound: generators, filters, drive and amplifier, into their layer's bus.
/// Audio thread.
#pragma once

#include "engine/sound/voices/Voices.h"

namespace Kivo {

class VoiceRenderer {
public:
    VoiceRenderer(SoundContext& context, const OscillatorSlots& slots, Voices& voices)
        : context(context), slots(slots), voices(voices) {}

    /// One sub-block of every voice. Those that have died away are freed.
    void render(int numFrames);

    /// The generators that the last sub-block ran. Any thread.
    int getGeneratorCount() const { return lastGeneratorCount; }

private:
    bool renderVoice(MoraVoice& voice, const VoiceRecord& record, StereoBlock block);
    bool renderGenerators(const MoraVoice& voice, const VoiceRecord& record, StereoBlock block);
    void filter(Layer& layer, int voice, StereoBlock block) const;
    void filterInParallel(Layer& layer, int voice, StereoBlock block) const;

    SoundContext& context;
    const OscillatorSlots& slots;
    Voices& voices;
    int generatorCount = 0;
    Relaxed<int> lastGeneratorCount;
};

} // namespace Kivo
