/// The layer filter "vowel": cutoff moves through "ah", "eh", "ee", "oh" and "oo", and resonance is
/// the brightness. Threads as `FilterModule`.
#pragma once

#include "dsp/filters/formants/VowelFilterCore.h"
#include "dsp/filters/models/FilterModule.h"

namespace Kivo {

class CFilter_AAVowel final : public FilterModule {
public:
    CFilter_AAVowel() { setParameter(Param::cutoff, 0.0f); }

    void process(StereoBlock block, int voice) override {
        const auto settings = settingsOf(voice);
        auto& core = voices[size_t(voice)].core;
        core.setParameter(VFX_VowelFilter::Param::fader, settings.cutoff);
        core.setParameter(VFX_VowelFilter::Param::brightness, settings.resonance);
        core.process(block);
    }

private:
    struct Voice {
        VFX_VowelFilter core{FormantTable::standard()};
    };

    void clearVoice(int voice) override { voices[size_t(voice)].core.setSampleRate(sampleRate); }

    std::array<Voice, maxVoices> voices;
};

} // namespace Kivo
