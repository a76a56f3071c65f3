/*
 * Turns a stereo signal into the sound of a worn record. Each chunk first passes through the wow,
 * then splits into a wet path, which is equalised, shaped, aged, distorted and given surface
 * noise, and a dry path, which gets matching all-pass filters so that the two can be mixed without
 * phase cancellation. Control values are stored by index; setParameter derives filters and targets
 * from some of them, while process reads others directly for each chunk. setSampleRate rebuilds
 * what depends on the rate, and reset clears the signal memories and settles the glides.
 */
#include "dsp/effects/units/vinyl/VinylSimulator.h"

#include "dsp/core/Maths.h"

#include <algorithm>

namespace Kivo::libFX {
namespace {

using enum VinylParam;
using Crossover = juce::dsp::LinkwitzRileyFilter<float>;

// Controls below this count as off, and their stage is skipped.
constexpr float inaudible = 1e-19f;
constexpr float typeRounding = 0.02f;
constexpr float edgeGlide = 0.1f;
constexpr float retuneHz = 1.0f;
constexpr float distortionDriveRange = 0.1f, ageDriveRange = 0.15f;
constexpr float ageRateRange = 4410.0f;
constexpr float toneWidthRange = 0.2f;
constexpr float wowGlide = 0.0001f, wowDepthScale = 0.05f, deepestWow = 65526.0f;
constexpr float wowRunning = 0.0101f; ///< Hz of the sweep above which the wow sounds
constexpr std::array turntableHz{0.55f, 0.75f, 1.3f};
constexpr float highestEdgeHz = 20000.0f;

/// Full age raises the bottom of the band to 330 Hz and lowers its top to 2.6 kHz; the offset
/// moves both, further upwards than downwards.
struct AgeBand {
    float lowestHz, topDropHz;
    float lowRaisedHz, highRaisedHz, lowLoweredHz, highLoweredHz;
};
constexpr AgeBand ageBand{329.9f, 17409.4f, 326.42627f, 652.85254f, 247.42499f, 494.84998f};

constexpr float toneLowCrossoverHz = 4726.3f, toneHighCrossoverHz = 6616.8f;
constexpr float distortionInputCutHz = 1715.8f, distortionOutputCutHz = 3452.6f;
constexpr float distortionAsymmetry = -0.25f;
constexpr float ageInputCutHz = 20.0f;

/// A band of the tone, horn or distortion colour: its shape, where and how wide, and its gain at
/// full control.
struct Band {
    enum Shape { peak, lowShelf, highShelf } shape;
    float hz, octaves, decibels;
};

/// Widths as Q.
constexpr Band phonoLow{Band::lowShelf, 250, 0.6f, -9}, phonoHigh{Band::highShelf, 5000, 0.4f, 6};

constexpr std::array<Band, 4> toneColour{{{Band::peak, 327, 1.46f, 1.9f},
                                          {Band::peak, 5500, 0.74f, -6},
                                          {Band::peak, 10000, 0.7f, 7.5f},
                                          {Band::peak, 16000, 0.2f, 9.5f}}};
constexpr std::array<Band, 4> hornColour{{{Band::lowShelf, 470, 0.9f, -7.1f},
                                          {Band::peak, 1829, 0.64f, 15},
                                          {Band::peak, 1872, 0.5f, 9},
                                          {Band::highShelf, 6338, 0.18f, -15}}};
constexpr std::array<Band, 4> distortionColour{{{Band::peak, 65, 1.8f, 6},
                                                {Band::peak, 1035, 2.2f, -1},
                                                {Band::peak, 400, 1.6f, -2},
                                                {Band::peak, 16000, 0.58f, 4}}};

// The amount scales the decibels, not the result: at half control a 9.5 dB band becomes 4.75 dB,
// and at 0 it is flat. With useQ, the band's octaves field is read as a Q.
BiquadCoefficients design(Band band, float amount, float sampleRate, bool useQ = false) {
    constexpr float lowestHz = 5.0f, highestHz = 22000.0f;
    // A band above half the sample rate is moved down to it: at 22050 Hz, the 16000 Hz band is
    // designed at 11025 Hz.
    const float hz = std::clamp(std::min(band.hz, 0.5f * sampleRate), lowestHz, highestHz);
    const auto at = BiquadDesign::at(hz, sampleRate);
    const auto shaped = useQ ? at.withQ(band.octaves) : at.withBandwidth(band.octaves);
    const double amplitude = BiquadDesign::amplitudeOf(band.decibels * amount);
    switch (band.shape) {
    case Band::lowShelf:
        return shaped.lowShelf(amplitude);
    case Band::highShelf:
        return shaped.highShelf(amplitude);
    case Band::peak:
        break;
    }
    return shaped.peak(amplitude);
}

template <size_t size>
void redesign(std::array<Biquad<Stereo>, size>& sections, const std::array<Band, size>& bands,
              float amount, float sampleRate) {
    // Replaces the coefficients and leaves the sections' signal memory alone, so a control can
    // move while sound is running.
    for (size_t i = 0; i < size; ++i)
        sections[i].coefficients = design(bands[i], amount, std::round(sampleRate));
}

template <size_t size>
void run(std::array<Biquad<Stereo>, size>& sections, std::span<Stereo> frames) {
    for (auto& frame : frames)
        for (auto& section : sections)
            frame = section.process(frame);
}

// Splits the frames into one array per channel. The returned block is a view of the store, which
// must outlive it and holds at most maxSubBlock frames.
StereoBlock asBlock(std::span<Stereo> frames,
                    std::array<std::array<float, maxSubBlock>, 2>& store) {
    for (size_t i = 0; i < frames.size(); ++i) {
        store[0][i] = frames[i].left;
        store[1][i] = frames[i].right;
    }
    return {std::span(store[0]).first(frames.size()), std::span(store[1]).first(frames.size())};
}

void fromBlock(StereoBlock block, std::span<Stereo> frames) {
    for (size_t i = 0; i < frames.size(); ++i)
        frames[i] = block.frame(int(i));
}

/// Runs a library effect over frames.
void runEffect(CFXBase& effect, std::span<Stereo> frames) {
    // Lives on the stack without being cleared: asBlock fills the part in use before the effect
    // reads it.
    std::array<std::array<float, maxSubBlock>, 2> store;
    const auto block = asBlock(frames, store);
    effect.process(block);
    fromBlock(block, frames);
}

int selection(float value, int items) {
    // Truncates after a small allowance, so an item is chosen once the control all but reaches it.
    // With 3 items, 0.5 gives 1.02 and item 1, while 0.4 gives 0.82 and still item 0. The clamp
    // covers controls outside 0 to 1.
    return std::clamp(int(value * float(items - 1) + typeRounding), 0, items - 1);
}

// Used for the wet shaper and its dry counterpart alike, because the two stay in phase just as
// long as their crossovers agree.
void configureTone(libFXMBDistortion& bands) {
    using P = libFXMBDistortion::Param;
    constexpr std::array drives{0.0f, 0.34f, 0.255f};
    constexpr std::array gains{0.0f, 2.7f, -15.8f};
    bands.setParameter(P::lowCrossoverHz, toneLowCrossoverHz);
    bands.setParameter(P::highCrossoverHz, toneHighCrossoverHz);
    for (int b = 0; b < libFXMBDistortion::numBands; ++b) {
        bands.setParameter(P::driveFirst + b, drives[size_t(b)]);
        bands.setParameter(P::gainDecibelsFirst + b, gains[size_t(b)]);
        // Unmuting is what switches the bands on, since a new shaper starts with all of them
        // disabled.
        bands.setParameter(P::muteFirst + b, 0.0f);
    }
    bands.setParameter(P::mix, 0.0f);
    // Brings the gliding values to their targets now, so that the first block doesn't sweep the
    // crossovers.
    bands.reset();
}

} // namespace

libFXVinylSimulator::libFXVinylSimulator() {
    values[size_t(autoGate)] = 1.0f;

    // Designed once for the reference rate, whatever the rate later.
    phonoEq[0].coefficients = design(phonoLow, 1, referenceRate, true);
    phonoEq[1].coefficients = design(phonoHigh, 1, referenceRate, true);
    configureTone(toneShaper);
    configureTone(dryMatch);

    using D = libFXDistortion::Param;
    // 2 selects the hard clip, whose wet share is 0 at the drive of 0 set below.
    distortionStage.setParameter(D::kernel, 2.0f);
    distortionStage.setParameter(D::mix, 1.0f);
    distortionStage.setParameter(D::asymmetry, distortionAsymmetry);
    distortionStage.setParameter(D::inputCutHz, distortionInputCutHz);
    distortionStage.setParameter(D::outputCutHz, distortionOutputCutHz);
    distortionStage.setParameter(D::outputDecibels, 0.0f);
    distortionStage.setParameter(D::drive, 0.0f);

    // A starting value; wow sets the speed of the chosen turntable before it runs the delay.
    vibrato.setSpeed(6.0f / referenceRate);
    setSampleRate(referenceRate);
}

void libFXVinylSimulator::configureAge() {
    using D = libFXDistortion::Param;
    // Starts from a fresh object, which also empties the filter memories. The output cut is left
    // at its default pole of 1, so this distortion has no output smoothing. Its drive is set in
    // applyAge.
    ageDistortion = {};
    ageDistortion.setParameter(D::kernel, 0.0f);
    ageDistortion.setParameter(D::mix, 1.0f);
    ageDistortion.setParameter(D::asymmetry, 0.0f);
    ageDistortion.setParameter(D::inputCutHz, ageInputCutHz);
    ageDistortion.setParameter(D::outputDecibels, 0.0f);
    ageDistortion.setSampleRate(sampleRate);
    ageCrusher = {};
    ageCrusher.setSampleRate(sampleRate);
    ageCrusher.setParameter(libFXBitcrusher::mix, 1.0f);
    // At 1 the crusher skips quantising, so age lowers the rate and not the resolution.
    ageCrusher.setParameter(libFXBitcrusher::bits, 1.0f);
}

void libFXVinylSimulator::prepareAgeFilters() {
    const juce::dsp::ProcessSpec spec{
        .sampleRate = sampleRate, .maximumBlockSize = maxSubBlock, .numChannels = 2};
    using Type = juce::dsp::LinkwitzRileyFilterType;
    wetAge[0].setType(Type::lowpass);
    wetAge[1].setType(Type::highpass);
    // At the same cutoff, a Linkwitz-Riley all-pass turns the phase just as the low-pass or
    // high-pass does. One dry filter per wet filter therefore keeps both paths aligned.
    for (auto& filter : dryAge)
        filter.setType(Type::allpass);
    for (auto* filter : {&wetAge[0], &wetAge[1], &dryAge[0], &dryAge[1]})
        filter->prepare(spec);
    lowEdge.snapTo(0.0f);
    highEdge.snapTo(highestEdgeHz);
    // Forces one tuning of each pair, which would otherwise be skipped when an edge already sits
    // at its target.
    forceLowEdge = forceHighEdge = true;
}

void libFXVinylSimulator::setSampleRate(float rate) {
    // Goes first: the design functions and the age filters below read the stored rate.
    CFXBase::setSampleRate(rate);
    toneShaper.setSampleRate(rate);
    dryMatch.setSampleRate(rate);
    distortionStage.setSampleRate(rate);
    designTone();
    designHorn();
    designDistortion();
    configureAge();
    prepareAgeFilters();
    surface.prepare(rate);
    // The edges start again from the full band; bring them back to the controls.
    applyParameter(age, value(age));
}

void libFXVinylSimulator::designTone() {
    redesign(toneEq, toneColour, value(VinylParam::tone), sampleRate);
}

void libFXVinylSimulator::designHorn() {
    redesign(hornEq, hornColour, value(toneHorn), sampleRate);
}

void libFXVinylSimulator::designDistortion() {
    redesign(distortionEq, distortionColour, value(VinylParam::distortion), sampleRate);
}

void libFXVinylSimulator::setParameter(int index, float v) {
    if (index < 0 || index >= int(VinylParam::count))
        return;
    // Stored before it is applied, because the design functions and the age case read the values
    // back from the store. Controls without a case of their own take effect through this store
    // when a chunk reads them.
    values[size_t(index)] = v;
    applyParameter(VinylParam(index), v);
}

void libFXVinylSimulator::applyParameter(VinylParam name, float v) {
    switch (name) {
    case mix:
        mixGain.target = v;
        break;
    case autoGate:
        surface.setAutoGate(v > 0.5f);
        surface.rearm();
        break;
    case hum:
    case scratch:
    case crackle:
    case VinylParam::noise:
    case rumble:
        // The levels themselves are picked up from the store chunk by chunk.
        surface.rearm();
        break;
    case VinylParam::tone:
        // Tone acts in three places: the mix of the band shaper, the equaliser, and the stereo
        // width in processChunk.
        toneShaper.setParameter(libFXMBDistortion::mix, v);
        designTone();
        break;
    case toneHorn:
        designHorn();
        break;
    case VinylParam::distortion:
        // The hard clip reaches its full wet share at a drive of 0.1, the top of this range, so
        // the control doubles as a blend: 0.5 gives a drive of 0.05 and half wet.
        distortionStage.setParameter(libFXDistortion::drive, distortionDriveRange * v);
        designDistortion();
        break;
    case age:
    case ageOffset: {
        // Both edges depend on both controls, so a change of either recomputes them. The offset is
        // multiplied by the age and does nothing at age 0. At full age the band is about 330 to
        // 2591 Hz; an offset of 1 makes it 656 to 3243 Hz, and -1 makes it 82 to 2096 Hz.
        const float a = value(age), o = value(ageOffset);
        const bool raised = o > 0.0f;
        const float lowRange = raised ? ageBand.lowRaisedHz : ageBand.lowLoweredHz;
        const float highRange = raised ? ageBand.highRaisedHz : ageBand.highLoweredHz;
        lowEdge.target = a * (ageBand.lowestHz + o * lowRange);
        highEdge.target = highestEdgeHz - ageBand.topDropHz * a + a * o * highRange;
        break;
    }
    default:
        break;
    }
}

void libFXVinylSimulator::reset() {
    mixGain.snap();
    // Starts the wow at its settled depth; its own glide would take thousands of samples to get
    // there.
    engineAmount = mixGain.target * value(engine);
    for (auto* sections : {&toneEq, &hornEq, &distortionEq})
        for (auto& section : *sections)
            section.reset();
    for (auto& section : phonoEq)
        section.reset();
    toneShaper.reset();
    dryMatch.reset();
    ageDistortion.reset();
    distortionStage.reset();
    ageCrusher.reset();
    for (auto* filter : {&wetAge[0], &wetAge[1], &dryAge[0], &dryAge[1]})
        filter->reset();
    surface.reset();
    lowEdge.snap();
    highEdge.snap();
    // The edges have just been moved to their targets, so the filters would keep their old cutoffs
    // without this.
    forceLowEdge = forceHighEdge = true;
    vibrato.clear();
}

void libFXVinylSimulator::setSlot(int slot, std::span<const int8_t> left,
                                  std::span<const int8_t> right) {
    surface.setSlot(slot, left, right);
}

void libFXVinylSimulator::setWowLines(std::span<float> left, std::span<float> right) {
    vibrato.setLines(left, right);
    hasWowLines = !left.empty() && !right.empty();
}

void libFXVinylSimulator::process(StereoBlock block) {
    // The work arrays further down hold maxSubBlock frames, so longer blocks are cut up: with a
    // limit of 64, 150 frames would run as 64, 64 and 22.
    for (int start = 0; start < block.size(); start += maxSubBlock)
        processChunk(block.slice(start, std::min(maxSubBlock, block.size() - start)));
}

void libFXVinylSimulator::wow(std::span<Stereo> dry) {
    // Scaled by the mix, so a fully dry setting has no pitch sweep either. The mix is the one
    // reached at the end of the previous chunk, as it advances in processChunk's last loop.
    const float amount = value(engine) * mixGain.current;
    if (amount < inaudible || !hasWowLines)
        return;
    const float hz = turntableHz[size_t(selection(value(engineSpeed), int(turntableHz.size())))];
    vibrato.setSpeed(hz / sampleRate);
    const float first = hz > wowRunning ? 1.0f : 0.0f;
    for (auto& frame : dry) {
        engineAmount += (amount - engineAmount) * wowGlide;
        // The square makes low settings gentler. At 44.1 kHz an amount of 1 gives a depth of
        // 1102.5 samples, and since the sweep reaches twice the depth, a delay of up to 2205
        // samples or 50 ms. An amount of 0.5 gives 275.5.
        const float depth = std::floor(squared(engineAmount) * wowDepthScale * sampleRate) * 0.5f;
        vibrato.setDepths(first, std::min(deepestWow, depth));
        frame = vibrato.processSample(frame);
    }
}

// Wears the wet path with distortion, a lower rate and a narrower band, and gives the dry path the
// phase of the band filters. The two spans must be equally long.
void libFXVinylSimulator::applyAge(std::span<Stereo> wet, std::span<Stereo> dry) {
    const float amount = value(VinylParam::age);
    ageDistortion.setParameter(libFXDistortion::drive, ageDriveRange * amount);
    runEffect(ageDistortion, wet);
    // Full age asks for 39690, which the crusher turns into 0.38 new samples per frame at the
    // reference rate.
    ageCrusher.setParameter(libFXBitcrusher::rateHz, referenceRate - ageRateRange * amount);
    runEffect(ageCrusher, wet);

    const float highest = 0.49f * sampleRate;
    const auto moveEdge = [&](Smoother& edge, bool& forced, Crossover& wetFilter,
                              Crossover& dryFilter) {
        // An edge within 1 Hz of its target keeps its filters as they are, unless a tuning is
        // forced.
        if (!forced && std::abs(edge.target - edge.current) < retuneHz)
            return;
        forced = false;
        // Moves a tenth of the way per chunk, not per sample: from 20000 towards 2591 Hz, the
        // first step lands near 18259 Hz.
        edge.current += (edge.target - edge.current) * edgeGlide;
        // Holds the cutoff in the range the filters can take: a low edge of 0 at age 0 becomes 1
        // Hz, and at 32 kHz the high edge stops at 15680 Hz.
        const float hz = limit(edge.current, retuneHz, highest);
        // Both paths must get the same frequency, or their phases drift apart and the mix cancels
        // in places.
        wetFilter.setCutoffFrequency(hz);
        dryFilter.setCutoffFrequency(hz);
    };
    moveEdge(highEdge, forceHighEdge, wetAge[0], dryAge[0]);
    moveEdge(lowEdge, forceLowEdge, wetAge[1], dryAge[1]);

    for (size_t i = 0; i < wet.size(); ++i) {
        for (int c = 0; c < 2; ++c) {
            float& w = c == 0 ? wet[i].left : wet[i].right;
            float& d = c == 0 ? dry[i].left : dry[i].right;
            // The low-pass runs first, then the high-pass; the dry frame passes the all-passes of
            // the same two edges.
            w = wetAge[1].processSample(c, wetAge[0].processSample(c, w));
            d = dryAge[1].processSample(c, dryAge[0].processSample(c, d));
        }
    }
}

void libFXVinylSimulator::processChunk(StereoBlock block) {
    const auto n = size_t(block.size());
    std::array<Stereo, maxSubBlock> dryStore, wetStore;
    const auto dry = std::span(dryStore).first(n);
    const auto wet = std::span(wetStore).first(n);
    fromBlock(block, dry);

    // Listens to the input before the wow delays it. The answer decides whether noise is added to
    // this chunk.
    const bool sounding = surface.listen(dry);
    // Runs before the split, so both paths share one pitch sweep. Sweeping the wet path alone
    // would make the mix flange.
    wow(dry);
    std::ranges::copy(dry, wet.begin());
    if (value(phono) > 0.5f) {
        run(phonoEq, wet);
        for (auto& frame : wet)
            frame *= 0.5f;
    }

    if (value(toneHorn) >= inaudible)
        run(hornEq, wet);

    // These two run even when tone is 0: each turns the phase at the crossovers, and leaving one
    // out would break the match between wet and dry.
    runEffect(toneShaper, wet);
    runEffect(dryMatch, dry);
    run(toneEq, wet);
    const float spread = 1.0f + toneWidthRange * value(VinylParam::tone);
    // Widens the sides and keeps the middle. At full tone the spread is 1.2, so a frame of 1 and 0
    // becomes 1.1 and -0.1.
    for (auto& frame : wet) {
        const float mid = 0.5f * (frame.left + frame.right);
        const float side = spread * 0.5f * (frame.left - frame.right);
        frame = {mid + side, mid - side};
    }

    applyAge(wet, dry);

    if (const float bend = value(vintage); bend >= inaudible)
        for (auto& frame : wet) {
            const Stereo doubled = frame * 2.0f;
            // Works out as x + 2 * bend * x * x, which lifts both halves of the wave. With a bend
            // of 0.1, 0.5 becomes 0.55 and -0.5 becomes -0.45.
            frame = (doubled * doubled * bend + doubled) * 0.5f;
        }

    if (value(VinylParam::distortion) >= inaudible) {
        // The equaliser follows the clipper, so it colours the harmonics that clipping adds.
        runEffect(distortionStage, wet);
        run(distortionEq, wet);
    }

    if (sounding)
        surface.add(wet, {.hum = value(hum),
                          .humType = value(humType),
                          .rumble = value(rumble),
                          .rumbleType = value(rumbleType),
                          .crackle = value(crackle),
                          .crackleType = value(crackleType),
                          .crackleCut = value(VinylParam::crackleCut),
                          .scratch = value(scratch),
                          .scratchType = value(scratchType),
                          .scratchCut = value(VinylParam::scratchCut),
                          .noise = value(VinylParam::noise),
                          .noiseType = value(noiseType)});
    // Runs whether or not noise was added to this chunk.
    surface.fade(wet);

    for (size_t i = 0; i < n; ++i) {
        // Advances once per frame, so a change of mix is spread over samples. At 0 the output is
        // the dry path, which still carries the phase of its all-pass filters.
        const float amount = mixGain.next();
        block.setFrame(int(i), dry[i] + (wet[i] - dry[i]) * amount);
    }
}

} // namespace Kivo::libFX
