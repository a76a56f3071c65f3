/*
 * Mixes looped recordings and noise into a block, and closes a gate over them once the input has
 * stayed quiet. For each block `listen` comes first and updates the gate from the dry signal,
 * `add` then mixes the sources in, and `fade` applies the ramp from the `fading` and `fadeStart`
 * that `listen` left. Hold and fade are counted in samples, so `prepare` has to run again when the
 * rate changes.
 */
#include "dsp/effects/units/vinyl/VinylSurface.h"

#include "dsp/core/Maths.h"

#include <algorithm>

namespace Kivo::libFX {
namespace {

constexpr float inaudible = 1e-19f;
constexpr float gateThreshold = 0.004f;
constexpr float holdSeconds = 0.5f, fadeSeconds = 0.05f;
constexpr float typeRounding = 0.02f;
constexpr float loopScale = 1.0f / 128.0f;
constexpr float lowestCutHz = 10.0f;
constexpr float cutGlide = 0.185f;
constexpr float retuneHz = 1.0f;
constexpr float noiseRange = 0.1f;
constexpr int humSlots = 0, rumbleSlots = 3, crackleSlots = 4, scratchSlots = 8;
constexpr int crackleTypes = 4, rumbleTypes = 2;

int selection(float value, int items) {
    return std::clamp(int(value * float(items - 1) + typeRounding), 0, items - 1);
}

} // namespace

Stereo VinylSurface::SlotPlayer::next() {
    if (left.empty())
        return {};
    const Stereo x{float(left[position]) * loopScale, float(right[position]) * loopScale};
    if (++position >= left.size())
        position = 0;
    // Cubing keeps the sign and pushes quiet samples down further: a stored 64 is read as 0.5 and
    // plays at 0.125.
    return x * x * x;
}

void VinylSurface::prepare(float sampleRate) {
    rate = sampleRate;
    holdLength = int(holdSeconds * rate);
    fadeLength = fadeLeft = int(fadeSeconds * rate);
    noise.prepare(rate);
    for (auto* cut : {&crackleCut, &scratchCut}) {
        cut->filter.setType(juce::dsp::LinkwitzRileyFilterType::highpass);
        cut->filter.prepare(
            {.sampleRate = rate, .maximumBlockSize = maxSubBlock, .numChannels = 2});
        cut->filter.setCutoffFrequency(limit(cut->hz, lowestCutHz, 0.49f * rate));
    }
}

void VinylSurface::reset() {
    crackleCut.filter.reset();
    scratchCut.filter.reset();
}

void VinylSurface::setSlot(int slot, std::span<const int8_t> left, std::span<const int8_t> right) {
    if (slot < 0 || slot >= numSlots)
        return;
    // With both sides cut to the shorter length, `next` can test and wrap on the left one alone.
    const size_t length = std::min(left.size(), right.size());
    slots[size_t(slot)] = {left.first(length), right.first(length), 0};
}

void VinylSurface::rearm() {
    hold = int(rate) + holdLength;
    fadeLeft = fadeLength;
    fading = false;
}

bool VinylSurface::listen(std::span<const Stereo> dry) {
    float loudest = 0.0f;
    for (const auto& frame : dry)
        loudest = std::max(loudest, frame.peak());
    if (loudest > gateThreshold) {
        hold = holdLength;
        fadeLeft = fadeLength;
        fading = false;
    } else {
        // The ramp fills the last `fadeLength` samples of the hold. With 2300 left, a fade of 2205
        // and a block of 128, 2172 remain, so it starts at frame 95.
        const int remaining = hold - int(dry.size());
        if (remaining < fadeLength) {
            fading = autoGate;
            fadeStart = std::max(0, hold - fadeLength);
        }
        hold = std::max(0, remaining);
    }
    return fadeLeft != 0;
}

void VinylSurface::fade(std::span<Stereo> wet) {
    if (!fading)
        return;
    const float scale = 1.0f / float(std::max(1, fadeLength));
    for (size_t i = size_t(std::clamp(fadeStart, 0, int(wet.size()))); i < wet.size(); ++i) {
        wet[i] *= float(fadeLeft) * scale;
        fadeLeft = std::max(0, fadeLeft - 1);
    }
}

void VinylSurface::addRecording(std::span<Stereo> wet, int slot, float level) {
    auto& player = slots[size_t(slot)];
    if (player.left.empty())
        return;
    for (auto& frame : wet)
        frame += player.next() * level;
}

void VinylSurface::addFiltered(std::span<Stereo> wet, int slot, float level, SurfaceCut& cut,
                               float cutHz) {
    // Returning here pauses both the glide and the recording, whereas `addRecording` keeps its
    // loop moving even at level 0.
    if (level < inaudible)
        return;
    if (std::abs(cutHz - cut.hz) > retuneHz) {
        // Each call covers 18.5% of the way left: from 10 Hz towards 1010 Hz the first step lands
        // on 195 Hz. Within 1 Hz the filter is no longer redesigned.
        cut.hz += (cutHz - cut.hz) * cutGlide;
        cut.filter.setCutoffFrequency(limit(cut.hz, lowestCutHz, 0.49f * rate));
    }
    auto& player = slots[size_t(slot)];
    if (player.left.empty())
        return;
    for (auto& frame : wet) {
        const Stereo x = player.next();
        frame += Stereo{cut.filter.processSample(0, x.left), cut.filter.processSample(1, x.right)} *
                 level;
    }
}

void VinylSurface::add(std::span<Stereo> wet, const Settings& s) {
    if (s.noise >= inaudible) {
        noise.setColour(s.noiseType);
        noise.addTo(wet, noiseRange * s.noise);
    }
    addRecording(wet, humSlots + (s.humType > 0.5f ? 1 : 0), s.hum);
    // Counts downwards: type 0 plays slot 3, type 1 slot 2.
    addRecording(wet, rumbleSlots - selection(s.rumbleType, rumbleTypes), s.rumble);
    addFiltered(wet, crackleSlots + selection(s.crackleType, crackleTypes), s.crackle, crackleCut,
                tenOctavesToHz(s.crackleCut));
    addFiltered(wet, scratchSlots + selection(s.scratchType, crackleTypes), s.scratch, scratchCut,
                tenOctavesToHz(s.scratchCut));
}

} // namespace Kivo::libFX
