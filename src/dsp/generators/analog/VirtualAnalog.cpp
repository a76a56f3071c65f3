/*
 * Renders the sound of one voice at a time, adding one block per call to the output. `process`
 * turns the voice's pitch into a phase increment, then takes each unison copy through
 * `renderCopy`, the voice's shaper and the copy's own mix. Waveform and settings are shared by all
 * voices, while phases, held noise and polygon rotation stay with the voice from block to block.
 * `startVoice` resets the controls, so those of a new note have to be set after it.
 */
#include "dsp/generators/analog/VirtualAnalog.h"

#include "dsp/core/Maths.h"

namespace Kivo {
namespace {

using Kind = AnalogWaveform::Kind;

/// The note that sounds at the tuning frequency.
constexpr float tuningNote = 81.0f;
constexpr float syncRangeSemitones = 48.0f;

/// The held noise draws this many values per cycle.
constexpr double heldValuesPerCycle = 32.0;

/// The fraction of a phase that is not negative, in a form that vectorises.
float fractionOf(float phase) {
    // The cast cuts towards zero, so a negative phase would give a negative result; the phase must
    // also fit an int.
    return phase - float(int(phase));
}

/// The cosine of an angle of 0 or more, in turns.
float cosineOfTurns(float turns) {
    // Folding about the half turn keeps the argument within a quarter turn of 0: 0 turns gives
    // sin(pi/2) = 1, 0.25 gives 0 and 0.5 gives -1.
    return polySin(twoPi * (std::abs(fractionOf(turns) - 0.5f) - 0.25f));
}

void renderWhiteNoise(std::span<float> output) {
    SharedRandom random;
    for (float& x : output)
        x = random.nextBipolar();
}

void renderHeldNoise(std::span<float> output, double& phase, double increment, float& held) {
    SharedRandom random;
    for (float& x : output) {
        x = held;
        phase += increment;
        if (phase >= 1.0) {
            phase = wrapCycles(phase);
            held = random.nextBipolar();
        }
    }
}

void renderSine(std::span<float> output, double phase, double increment) {
    // Each phase comes from the index and not from a running sum, so rounding does not build up
    // over the block. Taking pi away keeps the argument in -pi..pi and yields -sin: a quarter
    // cycle gives -1.
    const auto start = float(phase), step = float(increment);
    for (int i = 0; i < int(output.size()); ++i)
        output[size_t(i)] = polySin(twoPi * fractionOf(start + float(i) * step) - pi);
}

} // namespace

Generator_VirtualAnalog::Generator_VirtualAnalog() : voices(maxVoices) {
    BandLimitedImpulse::get(); // so that no note has to build it
}

void Generator_VirtualAnalog::setWaveform(std::string_view name) {
    waveform = findAnalogWaveform(name);
    if (waveform.kind == Kind::breakpoints)
        shape = BreakpointShape(waveform.segments);
    reset();
}

void Generator_VirtualAnalog::applySettings(const OSC_PRESET& preset) {
    // `hardSync` counts hundredths of a semitone, so 1200 becomes 12. Squaring makes the teeth and
    // rotation knobs finer near zero: 0.5 acts as 0.25.
    settings = {.unison = Unison::from(preset),
                .shape = normalised(preset.pulseWidth),
                .syncSemitones = 0.01f * preset.hardSync,
                .teeth = squared(normalised(preset.polygonTeeth)),
                .rotationSpeed = squared(normalised(preset.polygonRotation)),
                .stereoPhase = normalised(preset.polygonPhase)};
}

void Generator_VirtualAnalog::reset() {
    // This also returns the polygon's rotation to 0, which `startVoice` leaves alone.
    std::ranges::fill(voices, Voice{});
}

void Generator_VirtualAnalog::startVoice(int index, const VoiceStart& start) {
    Voice& voice = at(index);
    // Has to come before `shapeOf` below, which would otherwise add the last note's shape offset.
    voice.controls = {};
    voice.shaper.noteOn(sampleRate);

    const auto phases = settings.unison.startPhases(start);
    // Copies beyond the present unison count start too, so a count raised in mid-note finds them
    // ready.
    for (size_t i = 0; i < voice.copies.size(); ++i) {
        Copy& copy = voice.copies[i];
        copy.mix = {};
        copy.phase = wrapCycles(phases[i] + waveform.phaseOffset);
        if (waveform.kind == Kind::breakpoints)
            copy.oscillator.start(shape, copy.phase, shapeOf(voice));
    }
}

void Generator_VirtualAnalog::process(StereoBlock output, int index) {
    if (waveform.kind == Kind::silence)
        return;

    Voice& voice = at(index);
    const Controls& controls = voice.controls;
    const Unison unison = settings.unison;
    // In cycles per sample. Note 69 is 12 semitones below the tuning note, which makes the ratio
    // 0.5.
    const double increment = voice.pitchRatio(controls.pitch - tuningNote) * frequency / sampleRate;

    WorkBlock work;
    const StereoBlock block =
        waveform.kind == Kind::polygon ? work.stereo(output.size()) : work.mono(output.size());

    for (int i = unison.copies - 1; i >= 0; --i) {
        Copy& copy = voice.copies[size_t(i)];
        renderCopy(block, voice, copy, increment * unison.detuneFactor(i, controls));
        voice.shaper.process(block, controls);
        copy.mix.add(output, block, controls.squaredTaperGain(), unison.pan(i, controls),
                     rateScale);
    }
}

float Generator_VirtualAnalog::shapeOf(const Voice& voice) const {
    return clamp01(settings.shape + voice.controls.shapeOffset);
}

double Generator_VirtualAnalog::syncRatioOf(Voice& voice) const {
    if (!waveform.syncable)
        return 1.0;
    // The offset is limited first and then the sum: a knob at 12 semitones with an offset of 0.5
    // gives 36, a ratio of 8. A sum below 0 counts as 0, a ratio of 1.
    const float offset = syncRangeSemitones * limit(voice.controls.syncOffset, -1.0f, 1.0f);
    return voice.syncRatio(limit(settings.syncSemitones + offset, 0.0f, syncRangeSemitones));
}

void Generator_VirtualAnalog::renderCopy(StereoBlock block, Voice& voice, Copy& copy,
                                         double increment) const {
    // The held noise advances `copy.phase` by reference. The sine and the polygon receive only its
    // value, so it is moved on here once they have rendered.
    switch (waveform.kind) {
    case Kind::silence:
        break;
    case Kind::breakpoints:
        copy.oscillator.render(block.left, shape, {increment, syncRatioOf(voice), shapeOf(voice)});
        break;
    case Kind::whiteNoise:
        renderWhiteNoise(block.left);
        break;
    case Kind::heldNoise:
        renderHeldNoise(block.left, copy.phase, heldValuesPerCycle * increment, copy.heldNoise);
        break;
    case Kind::sine:
        renderSine(block.left, copy.phase, increment);
        copy.phase = wrapCycles(copy.phase + block.size() * increment);
        break;
    case Kind::polygon:
        renderPolygon(block, voice, copy.phase, increment);
        copy.phase = wrapCycles(copy.phase + block.size() * increment);
        break;
    }
}

/// A point runs round the outline of a turning polygon; the two channels are its shadows.
void Generator_VirtualAnalog::renderPolygon(StereoBlock block, Voice& voice, double phase,
                                            double increment) const {
    constexpr float fastestRotationHz = 44.1f;
    constexpr float teethVanishAtNote = 96.0f, teethFadeSemitones = 48.0f;

    const Controls& controls = voice.controls;
    const float roundness = squared(shapeOf(voice));
    const float corners = interpolateLinear(2.5f, 16.0f, roundness);
    // The pitch factor is full up to note 48, a half at note 72 and 0 from note 96.
    const float teeth = interpolateLinear(1.0f / 60.0f, 8.0f / 60.0f, roundness) *
                        clamp01((teethVanishAtNote - controls.pitch) / teethFadeSemitones) *
                        clamp01(settings.teeth + squared(controls.teethOffset));
    const float rotationStep = clamp01(settings.rotationSpeed + squared(controls.rotationOffset)) *
                               fastestRotationHz / sampleRate;

    // The distance from the centre to the middle of a side when the corners lie at radius 1: four
    // corners give cos(45 degrees), about 0.707.
    const float innerRadius = cosineOfTurns(0.5f / corners);
    const float start = float(phase), step = float(increment), rotation = voice.rotation;
    // Wrapped because `cosineOfTurns` needs an angle of 0 or more. A lead of 0.75 turns the right
    // channel's cosine into a sine.
    const auto lead = float(wrapCycles(settings.stereoPhase));
    for (int i = 0; i < block.size(); ++i) {
        const float angle = fractionOf(start + float(i) * step);
        const float side = fractionOf(rotation + float(i + 1) * rotationStep + angle) * corners;
        // In turns from the middle of the side, pushed on by the teeth. It peaks at 0.2 + 1/60,
        // about 0.217, with 2.5 corners; at a quarter turn the cosine below would be 0 and the
        // radius infinite. Check this margin when changing either range.
        const float offCentre = teeth + (fractionOf(side) - 0.5f) / corners;
        const float radius = innerRadius / polyCos(twoPi * offCentre);
        block.setFrame(i, Stereo{cosineOfTurns(angle), cosineOfTurns(angle + lead)} * radius);
    }
    // The loop adds i + 1 steps, so its last sample has this rotation and the next call goes on
    // one step later.
    voice.rotation = fractionOf(rotation + float(block.size()) * rotationStep);
}

} // namespace Kivo
