/// A voice's share of the control tick: its glide, modulation, generators, filters, level and pan.
/// Audio thread; it lives for one tick.
#pragma once

#include "engine/sound/voices/VoiceRecord.h"

namespace Kivo {

class VoiceControl {
public:
    /// `pitchOffset` is the bend and the vibrato, in semitones.
    VoiceControl(const SoundContext& context, const OscillatorSlots& slots,
                 const SectionModifiers& sections, float pitchOffset)
        : context(context), slots(slots), sections(sections), pitchOffset(pitchOffset) {}

    void tick(MoraVoice& voice, VoiceRecord& record) const;

private:
    struct Current;

    void feedOscillators(const Current& current) const;
    float tickAmplitude(const Current& current) const;
    float tickSpike(const Current& current) const;
    float panOf(const Current& current) const;
    void tickFilter(const Current& current, int index) const;

    const SoundContext& context;
    const OscillatorSlots& slots;
    const SectionModifiers& sections;
    const float pitchOffset;
};

} // namespace Kivo
