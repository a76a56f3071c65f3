/*
 * Steps through a zone frame by frame, holding values and dropping their low bits without
 * smoothing the result. `begin` resets the whole voice, controls included, so these must be set
 * again before it renders. The position carries over from block to block in fractional frames, and
 * a copy in whole frames serves the displays.
 */
#include "dsp/generators/sampled/RetroGenerator.h"

namespace Kivo {
namespace {

/// A stepped knob with its modulation, still within the knob's range.
float modulated(int knob, float offset, float lowest, float highest) {
    return limit(limit(float(knob), lowest, highest) + (highest - lowest) * offset, lowest,
                 highest);
}

/// Keeps the top bits of a 16-bit sample.
int bitMask(const RetroGenerator::Controls& controls) {
    constexpr int fewestBits = 4, allBits = 16;
    const auto bits =
        int(modulated(controls.preset.bits, controls.bitsOffset, fewestBits, allBits));
    // With 8 bits the mask is -256, so 1000 becomes 768 and -1 becomes -256: values round
    // downwards. With 16 bits it is -1 and changes nothing.
    return -(1 << (allBits - bits));
}

/// For how many frames of the source each value is held.
int holdLength(const RetroGenerator::Controls& controls) {
    constexpr float longestHold = 10.0f;
    // A rate of 0 holds for 10 frames and a rate of 9 for 1. The result is at least 1, which
    // `render` relies on when dividing by it.
    return int(longestHold -
               modulated(controls.preset.rate, controls.rateOffset, 0.0f, longestHold - 1.0f));
}

} // namespace

void RetroGenerator::begin(int index, const Zone& zone, const VoiceStart& start) {
    Voice& voice = voices[size_t(index)] = {};
    voice.shaper.noteOn(sampleRate);
    voice.position = (zone.loopEnd - 1) * wrapCycles(drawStart(start));
    voice.shownFrame = int(voice.position);
}

void RetroGenerator::moveTo(int index, const Zone& zone) {
    Voice& voice = voices[size_t(index)];
    voice.position = clampIntoLoop(int(voice.position), zone);
    voice.shownFrame = int(voice.position);
}

std::vector<int> RetroGenerator::getPlayPositions(int voice) const {
    return {voices[size_t(voice)].shownFrame};
}

int RetroGenerator::frameValue(const Zone& zone, int channel, int frame) const {
    // The mix is cut back to a whole number so that the bit mask can be applied to it.
    if (crossfade.appliesTo(zone))
        return int(LoopCrossfade::mix(zone, channel, frame, crossfade.weightsAt(frame, zone)));
    return zone.channel(channel)[size_t(frame)];
}

void RetroGenerator::render(StereoBlock output, int index, const Zone& zone) {
    Voice& voice = voices[size_t(index)];
    const Controls& controls = voice.controls;
    const int mask = bitMask(controls), hold = holdLength(controls);
    const double step = rootStep(zone) * voice.pitchRatio(controls.pitch - float(zone.rootKey));

    WorkBlock work;
    const bool stereo = zone.stereo && !controls.preset.mono;
    const StereoBlock block = stereo ? work.stereo(output.size()) : work.mono(output.size());
    // A sample that ends inside the block leaves the rest unwritten, so that has to be silent
    // beforehand.
    block.clear();

    double position = voice.position;
    for (size_t i = 0; i < block.left.size(); ++i, position += step) {
        if (position >= zone.loopEnd) {
            if (!zone.looped) {
                // This only lets go of the voice's zone pointer. The `zone` reference stays
                // usable, and what was rendered so far still goes through the shaper and the mix
                // below.
                stopVoice(index);
                break;
            }
            position = zone.loopStart; // the fraction is lost, as it was on those machines
        }
        // Held frames lie on a grid counted from frame 0: with a hold of 4, position 10.7 reads
        // frame 8. Rounding down cannot pass the end of the zone.
        const int frame = int(position) / hold * hold;
        block.left[i] = float(frameValue(zone, 0, frame) & mask) / fullScale;
        if (stereo)
            block.right[i] = float(frameValue(zone, 1, frame) & mask) / fullScale;
    }
    voice.position = std::min(position, double(zone.loopEnd));
    voice.shownFrame = int(voice.position);

    voice.shaper.process(block, controls);
    voice.mix.add(output, block, controls.squaredTaperGain(), controls.pan, rateScale);
}

} // namespace Kivo
