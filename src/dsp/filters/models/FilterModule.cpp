/*
 * Keeps the shared controls and the voices' offsets, ignoring an index outside `Param`, and turns
 * a reset or a new rate into a `noteOn` for each voice.
 */
#include "dsp/filters/models/FilterModule.h"

namespace Kivo {

void FilterModule::setParameter(ParamIndex index, float value) {
    if (index.isBelow(Param::count))
        controls[size_t(index.number)] = value;
}

float FilterModule::getParameter(ParamIndex index) const {
    return index.isBelow(Param::count) ? controls[size_t(index.number)].get() : 0.0f;
}

void FilterModule::setVoiceParameter(ParamIndex index, int voice, float value) {
    if (index.isBelow(Param::count))
        offsets[size_t(voice)][size_t(index.number)] = value;
}

void FilterModule::noteOn(int voice) {
    offsets[size_t(voice)] = {};
    clearVoice(voice);
}

void FilterModule::reset() {
    for (int voice = 0; voice < maxVoices; ++voice)
        noteOn(voice);
}

void FilterModule::setSampleRate(float rate) {
    if (rate == sampleRate)
        return;
    // The rate is stored before `reset`, since a model's `clearVoice` may read it, as the vowel
    // filter's does.
    IDSPModule::setSampleRate(rate);
    reset();
}

} // namespace Kivo
