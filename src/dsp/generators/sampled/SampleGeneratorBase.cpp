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
    if (const Zone* zone = getVoiceSample(voice); zone && output.size() > 0) {
        render(output, voice, *zone);
        if (leaving[size_t(voice)] > 0)
            fadeOut(output, voice);
    }
}

void SampleGeneratorBase::fadeOut(StereoBlock output, int voice) {
    // A straight ramp from where the voice stands to nothing, over the whole fade.
    const float step = 1.0f / std::max(1.0f, leaveSeconds * sampleRate);
    int& left = leaving[size_t(voice)];
    for (auto channel : output.channels()) {
        float gain = float(left) * step;
        for (float& sample : channel) {
            gain = std::max(0.0f, gain - step);
            sample *= gain;
        }
    }
    left = std::max(0, left - output.size());
    if (left == 0)
        stopVoice(voice);
}

void SampleGeneratorBase::updateSampleSet(const Multisample* multisample, Leaving mode) {
    const int fadeFrames = std::max(1, int(leaveSeconds * sampleRate));
    for (int voice = 0; voice < maxVoices; ++voice) {
        const Zone* old = getVoiceSample(voice);
        if (old && leaving[size_t(voice)] > 0) {
            // It has lost its zone already; only the zone it fades out of is its own.
            if (mode == Leaving::stops)
                stopVoice(voice);
        } else if (const Zone* zone =
                       old && multisample ? multisample->nearestZone(*old) : nullptr) {
            zones[size_t(voice)] = zone;
            moveTo(voice, *zone);
        } else if (old && mode == Leaving::fades) {
            leaving[size_t(voice)] = fadeFrames;
        } else {
            stopVoice(voice);
        }
    }
}

int SampleGeneratorBase::framesLeftToLeave() const {
    int frames = 0;
    for (int voice = 0; voice < maxVoices; ++voice)
        if (getVoiceSample(voice))
            frames += leaving[size_t(voice)];
    return frames;
}

void SampleGeneratorBase::stopLeaving() {
    for (int voice = 0; voice < maxVoices; ++voice)
        if (leaving[size_t(voice)] > 0)
            stopVoice(voice);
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
    // A voice that has not reached the loop yet plays on from where it is: raising it to the loop
    // start would skip the body of the sound with a click.
    return std::clamp(frame, 0, (zone.looped ? zone.loopEnd : zone.length) - 1);
}

} // namespace Kivo
