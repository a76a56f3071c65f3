#include "dsp/generators/sampled/SampleGeneratorBase.h"

#include "dsp/core/Random.h"

namespace Kivo {

void SampleGeneratorBase::startVoice(int voice, const VoiceStart& start) {
    stopVoice(voice);
    if (start.zone) {
        zones[size_t(voice)] = start.zone;
        begin(voice, *start.zone, start);
    }
}

void SampleGeneratorBase::reset() {
    for (int voice = 0; voice < maxVoices; ++voice)
        stopVoice(voice);
}

void SampleGeneratorBase::process(StereoBlock output, int voice) {
    if (const Zone* zone = getVoiceSample(voice); zone && output.size() > 0)
        render(output, voice, *zone);
}

void SampleGeneratorBase::updateSampleSet(const Multisample* multisample) {
    for (int voice = 0; voice < maxVoices; ++voice) {
        const Zone* old = getVoiceSample(voice);
        if (const Zone* zone = old && multisample ? multisample->nearestZone(*old) : nullptr) {
            zones[size_t(voice)] = zone;
            moveTo(voice, *zone);
        } else {
            stopVoice(voice);
        }
    }
}

double SampleGeneratorBase::drawStart(const VoiceStart& start) {
    return start.position + start.randomRange * SharedRandom().nextUnipolar();
}

int SampleGeneratorBase::wrapIntoZone(int64_t frame, const ZoneInfo& zone) {
    const int loop = zone.loopLength();
    if (frame >= zone.length)
        return zone.length - loop + int((frame - zone.length) % loop);
    return int(frame < 0 ? loop - 1 - (-frame - 1) % loop : frame);
}

int SampleGeneratorBase::clampIntoLoop(int frame, const ZoneInfo& zone) {
    return zone.looped ? std::clamp(frame, zone.loopStart, zone.loopEnd - 1)
                       : std::clamp(frame, 0, zone.length - 1);
}

} // namespace Kivo
