/*
 * Plays zones through a small pool of stretchers, so that length follows the tempo while pitch
 * follows the key. `begin` borrows a stretcher, `render` feeds it from the sample and sends its
 * output through the shaper and the mix, and `stopVoice` gives it back. A voice keeps two
 * positions: one for what has been fed and a later-moving one for what is heard, which decides
 * when a one-shot ends.
 */
#include "dsp/generators/sampled/TimestretchingGenerator.h"

namespace Kivo {
namespace {

constexpr float formantRangeSemitones = 36.0f;

/// How far a stretcher may smear the end of a sample, in frames before resampling.
constexpr double tailFrames = 2048.0;

/// Into -6..6; a tritone keeps its sign.
float foldIntoOctave(float semitones) {
    // The remainder keeps its sign: 19 becomes 7 and then -5, and -7 becomes 5.
    semitones = std::fmod(semitones, 12.0f);
    return std::abs(semitones) > 6.0f ? semitones - std::copysign(12.0f, semitones) : semitones;
}

} // namespace

// Voices must stop before the pool is replaced, or one could keep a pointer to a destroyed
// stretcher. The idle list is emptied after that, as stopping puts old pointers back into it.
void TimestretchingGenerator::setMode(TimeStretchMode mode, int blockValue) {
    reset();
    idleStretchers.clear();
    for (auto& stretcher : stretchers) {
        stretcher = TimeStretcher::create(mode, sampleRate, blockValue);
        idleStretchers.push_back(stretcher.get());
    }
}

void TimestretchingGenerator::begin(int index, const Zone& zone, const VoiceStart& start) {
    // This also resets the controls and forgets any stretcher, so `setControls` has to come
    // afterwards, and a voice that still holds a stretcher must go through `stopVoice` first or
    // the pool loses it.
    Voice& voice = voices[size_t(index)] = {};
    voice.shaper.noteOn(sampleRate);
    voice.readPosition = wrapIntoZone(int64_t(zone.length * drawStart(start)), zone);
    voice.playPosition = voice.readPosition;

    if (!idleStretchers.empty()) {
        voice.stretcher = idleStretchers.back();
        idleStretchers.pop_back();
        voice.stretcher->restart();
        voice.shownFrame = int(voice.playPosition);
    }
}

void TimestretchingGenerator::stopVoice(int voice) {
    SampleGeneratorBase::stopVoice(voice);
    voices[size_t(voice)].shownFrame = 0;
    // The exchange returns a stretcher just once however often the voice is stopped; a second
    // entry would let two voices share one stream.
    if (TimeStretcher* borrowed = std::exchange(voices[size_t(voice)].stretcher, nullptr))
        idleStretchers.push_back(borrowed);
}

void TimestretchingGenerator::moveTo(int index, const Zone& zone) {
    Voice& voice = voices[size_t(index)];
    // The stretcher is not restarted, so frames already fed from the old place are still heard.
    voice.readPosition = clampIntoLoop(voice.readPosition, zone);
    voice.playPosition = clampIntoLoop(int(voice.playPosition), zone);
    if (voice.stretcher)
        voice.shownFrame = int(voice.playPosition);
}

std::vector<int> TimestretchingGenerator::getPlayPositions(int index) const {
    return {voices[size_t(index)].shownFrame};
}

TimeStretcher::Ratios TimestretchingGenerator::ratiosFor(const Controls& controls,
                                                         const Zone& zone) const {
    // The stretcher takes every frame to be at the output rate; all three ratios make up for that.
    const double rateRatio = zone.sampleRate / double(sampleRate);
    // A 24000 Hz sample at an output of 48000 Hz has a rate ratio of 0.5, which doubles the time
    // and halves the formant.
    const bool usable = controls.stretch > 0.0 && std::isfinite(controls.stretch);
    const float interval = controls.pitch - float(zone.rootKey);
    const float formant = limit(controls.formant, -formantRangeSemitones, formantRangeSemitones);

    const TimeStretcher::Ratios wanted{
        .time = (usable ? controls.stretch : 1.0) / rateRatio,
        .pitch = rootStep(zone) *
                 semitonesToRatio(controls.wrapPitch ? foldIntoOctave(interval) : interval),
        .formant = rateRatio * semitonesToRatio(formant)};
    return wanted.limited();
}

void TimestretchingGenerator::render(StereoBlock output, int index, const Zone& zone) {
    Voice& voice = voices[size_t(index)];
    if (!voice.stretcher)
        return;

    WorkBlock work;
    const auto ratios = ratiosFor(voice.controls, zone);
    voice.stretcher->setRatios(ratios);
    while (voice.stretcher->needsInput(output.size())) {
        const StereoBlock input = work.stereo(maxSubBlock);
        readSource(input, voice.readPosition, zone);
        voice.stretcher->feed(input);
    }

    const StereoBlock block = work.stereo(output.size());
    voice.stretcher->read(block);
    voice.shaper.process(block, voice.controls);
    voice.mix.add(output, block, voice.controls.squaredTaperGain(), voice.controls.pan, rateScale);

    // Output frames become source frames: 64 of them at a time ratio of 2 advance by 32.
    voice.playPosition += output.size() / ratios.time;
    // In a loop from 100 to 400, position 1050 is 650 beyond the end and wraps to 150, even though
    // that spans several passes. For a one-shot the distance is turned into stretcher frames;
    // limiting the pitch to 1 keeps high notes from ending sooner than `tailFrames` output frames.
    const double beyondEnd = voice.playPosition - zone.length;
    if (zone.looped && beyondEnd >= 0.0)
        voice.playPosition = zone.loopStart + std::fmod(beyondEnd, zone.length - zone.loopStart);
    else if (beyondEnd * ratios.time * std::min(ratios.pitch, 1.0) >= tailFrames)
        return stopVoice(index);
    // Skipped when the voice has just stopped, which leaves the 0 that `stopVoice` wrote.
    voice.shownFrame = int(voice.playPosition);
}

/// After the end of a one-shot it reads silence, which flushes the stretcher.
void TimestretchingGenerator::readSource(StereoBlock input, int& position, const Zone& zone) const {
    const auto left = zone.channel(0), right = zone.channel(1);
    for (int i = 0; i < input.size(); ++i) {
        // `position` must never exceed the length, since both tests are for equality. A one-shot
        // stays at the end, so later calls give silence throughout.
        if (position == zone.length && zone.looped)
            position = zone.loopStart;
        if (position == zone.length) {
            input.slice(i, input.size() - i).clear();
            return;
        }

        Stereo frame(left[size_t(position)], right[size_t(position)]);
        if (crossfade.appliesTo(zone)) {
            const auto weights = crossfade.weightsAt(position, zone);
            frame = {LoopCrossfade::mix(zone, 0, position, weights),
                     LoopCrossfade::mix(zone, 1, position, weights)};
        }
        input.setFrame(i, frame / fullScale);
        ++position;
    }
}

} // namespace Kivo
