/*
 * Renders short stretches of an oscillator's sound into float buffers for the viewers to draw. The
 * virtual-analog, FM and wavetable paths share one course: they start from given controls or the
 * knobs, put in the preview's own pitch, level and pan, start voice 0 and let playWindow discard a
 * pre-roll before it keeps the window. The first two build a generator for each call, while
 * WavetablePreview keeps one and lends it the table for the length of a render. shapeZone needs no
 * generator and runs stored samples through the shaper alone.
 */
#include "ui/parts/oscillators/viewers/Previews.h"

#include "dsp/core/MixLaws.h"
#include "model/tables/OscillatorNames.h"
#include "ui/parts/oscillators/viewers/ViewerGeometry.h"

#include <algorithm>
#include <cmath>

namespace OSHelpers::OSC {
namespace {

using namespace Kivo;

constexpr float wavetableCycleNote = 64.76558f; ///< a cycle of 128 samples at 44.1 kHz
// About 51.9 Hz, so a cycle takes some 850 samples at 44.1 kHz.
constexpr float wavetableWindowNote = 32.0f;
constexpr int wavetableCycleLength = 128;
constexpr int wavetableWindowPreRoll = 10 * maxSubBlock + 34;
constexpr int previewVoice = 0;

/// One copy, without unison, so that the picture is the waveform itself.
OSC_PRESET withoutUnison(const OSC_PRESET& record) {
    OSC_PRESET plain = record;
    plain.unisonEnabled = 0;
    return plain;
}

/// Plays `frames` of the voice in sub-blocks, giving it its controls before each.
template <typename G, typename C>
void play(G& generator, const C& controls, StereoBlock block) {
    // The last slice is shorter when the length is no multiple of maxSubBlock. An empty block runs
    // no step, so a pre-roll of 0 leaves the voice at its start.
    for (int at = 0; at < block.size(); at += maxSubBlock) {
        generator.setControls(previewVoice, controls);
        generator.process(block.slice(at, std::min(maxSubBlock, block.size() - at)), previewVoice);
    }
}

/// Drops the pre-roll, then keeps the window.
template <typename G, typename C>
std::vector<std::vector<float>> playWindow(G& generator, const C& controls, int preRoll, int length,
                                           bool stereo) {
    // Both passes continue the same voice, so the window begins exactly preRoll samples after the
    // start. A negative pre-roll counts as 0.
    std::vector<float> left(size_t(std::max(preRoll, 0)), 0.0f), right(left.size(), 0.0f);
    play(generator, controls, StereoBlock(left, right));
    // assign overwrites the old samples with zeros besides changing the size, so nothing of the
    // pre-roll stays in the buffers.
    left.assign(size_t(length), 0.0f);
    right.assign(size_t(length), 0.0f);
    play(generator, controls, StereoBlock(left, right));
    if (!stereo)
        return {std::move(left)};
    return {std::move(left), std::move(right)};
}

/// Full scale in the left channel: the squared taper's unity, hard left.
void soloLeft(VoiceControls& controls, bool linearTaper) {
    // A voice's own level, gain and pan are lost here, so code that needs them, as render does for
    // its shaping gain, must read them first.
    controls.level = 1.0f;
    controls.gain = linearTaper ? 1.0f : 0.5f;
    controls.pan = 0.0f;
}

void takeShaping(VoiceControls& controls, const OSC_PRESET& record) {
    controls.drive = normalised(record.drive);
    controls.asymmetry = normalised(record.asymmetry);
    controls.fold = normalised(record.fold);
}

} // namespace

std::vector<std::vector<float>>
renderVirtualAnalogPreview(const OSC_PRESET& record, std::string_view waveform,
                           const std::optional<VirtualAnalogLive>& live) {
    const auto waveforms = getWaveforms();
    if (std::ranges::none_of(waveforms, [&](const Waveform& w) { return waveform == w.id; }))
        return {};
    const bool polygon = waveform == "POLYGONAL";

    Generator_VirtualAnalog generator;
    generator.setSampleRate(float(previewRate));
    generator.setWaveform(waveform);
    generator.applySettings(withoutUnison(record));

    Generator_VirtualAnalog::Controls controls;
    if (live)
        controls = live->controls;
    else
        takeShaping(controls, record);
    // A live voice with a negative pitch still lends its drive and modulation; only the note falls
    // back to the fixed one. A live pitch of 60 is drawn at 60 * 0.4667 + 25.2 = 53.2.
    const bool followsPitch = live && live->controls.pitch >= 0.0f;
    controls.pitch =
        virtualAnalogPreviewNote(followsPitch ? std::optional(live->controls.pitch) : std::nullopt);
    soloLeft(controls, false);
    // Must follow soloLeft, which would set the pan hard left again and favour one of the
    // polygon's two channels.
    if (polygon)
        controls.pan = 0.5f;

    generator.startVoice(previewVoice, {});
    if (live)
        generator.setVoicePhase(previewVoice, std::max(live->polygonPhase, 0.0f));
    const double period = previewWindowPeriod(controls.pitch);
    auto channels = playWindow(generator, controls, previewPreRoll(period), previewLength, polygon);
    if (polygon) // an equal-power centre leaves each side 3 dB down
        for (auto& channel : channels)
            for (float& x : channel)
                x *= juce::MathConstants<float>::sqrt2;
    return channels;
}

std::vector<float> renderFmPreview(const FMPreset& fm, const OSC_PRESET& record,
                                   const std::optional<FMGenerator::Controls>& live,
                                   std::optional<int> soloOperator) {
    FMPreset settings = fm;
    // An operator number outside the range is ignored, and the full sound is drawn.
    if (soloOperator && *soloOperator >= 0 && *soloOperator < FMPreset::numOperators) {
        // Refers to the caller's preset and not to the copy, so the writes to operator 0 below
        // cannot change what is read here.
        const auto& chosen = fm.operators[size_t(*soloOperator)];
        settings.algorithm = 0;
        for (int op = 1; op < FMPreset::numOperators; ++op)
            settings.operators[size_t(op)].enabled = 0;
        auto& a = settings.operators[0];
        a.enabled = 1;
        // Peak and sustain are equal, so the decay has nothing to fall through and the waveform
        // keeps an even size across the window.
        a.attack = 0;
        a.decay = 127;
        a.release = 127;
        a.peakLevel = 127;
        a.sustainLevel = 127;
        a.endLevel = 0;
        a.waveform = chosen.waveform;
        a.phase = chosen.phase;
        a.userAmp = chosen.userAmp;
        a.userMag = chosen.userMag;
    }

    FMGenerator generator;
    generator.setSampleRate(float(previewRate));
    generator.setPreset(settings);
    generator.applySettings(withoutUnison(record));

    FMGenerator::Controls controls;
    if (live)
        controls = *live;
    else
        takeShaping(controls, record);
    // Replaces the pitch that the live controls brought along: 60 becomes 0.2 * 60 + 16.8 = 28.8.
    controls.pitch = fmPreviewNote(live ? std::optional(live->pitch) : std::nullopt);
    soloLeft(controls, true);

    generator.startVoice(previewVoice, {});
    const double period = previewWindowPeriod(controls.pitch);
    return playWindow(generator, controls, previewPreRoll(period), previewLength, false)[0];
}

// The position is only a starting value, as render replaces it with its own argument. Level and
// pan count there only through the shaping gain.
WavetableGenerator::Controls wavetableControls(const OSC_PRESET& record) {
    WavetableGenerator::Controls controls;
    takeShaping(controls, record);
    controls.level = normalised(record.level);
    controls.pan = normalised(record.pan);
    controls.position = normalised(record.wavetablePosition);
    controls.sync = normalised(record.wavetableSync);
    controls.bend = normalised(record.wavetableBend);
    controls.formant = normalised(record.wavetableFormant);
    controls.remix = normalised(record.wavetableRemix);
    controls.mirror = normalised(record.wavetableMirror);
    return controls;
}

WavetablePreview::WavetablePreview() : generator(std::make_unique<WavetableGenerator>()) {
    generator->setSampleRate(float(previewRate));
    // A DC blocker is a high-pass filter: it would take a frame's constant offset out of the
    // picture and bend slow waves.
    generator->disableDcBlocker();
}

std::vector<float> WavetablePreview::render(const WavetablePreset::Ptr& table,
                                            WavetableGenerator::Controls controls, float position,
                                            float note, int preRoll, int length) {
    if (!table)
        return {};
    generator->setPreset(table);
    controls.position = position;
    controls.pitch = note;
    // The voice's gain goes in before the shaping, as it does in the engine, and comes out again,
    // so that the picture keeps its size and shows the shape that is heard.
    const float gain = wavetableShapingGain(controls);
    // Has to come after the gain is worked out, since it overwrites the level, gain and pan that
    // the gain is made of. The gain then goes in as the level, with the voice still hard left.
    soloLeft(controls, true);
    controls.level = gain;
    generator->startVoice(previewVoice, {});
    auto window = playWindow(*generator, controls, preRoll, length, false)[0];
    generator->setPreset(nullptr); // the slot may free its table
    // A gain of 1 needs no undoing. The test for an empty window is there because ranges::max
    // requires at least one element.
    if (gain != 1.0f && !window.empty()) {
        const float peak = std::ranges::max(window, {}, [](float x) { return std::abs(x); });
        const float scale = 1.0f / std::max(gain, std::isfinite(peak) ? peak : gain);
        for (float& x : window)
            x *= scale;
    }
    return window;
}

float wavetableShapingGain(const WavetableGenerator::Controls& controls) {
    constexpr float inaudible = 1e-4f;
    if (!(controls.asymmetry > 0.0f || controls.fold > 0.0f))
        return 1.0f;
    const Stereo sides = equalPowerPan(clamp01(controls.pan));
    // A level of 0.5 with a gain of 1 at centre pan gives 0.5 * 1 * 0.707 = 0.354.
    const float gain = clamp01(controls.level) * controls.gain * std::max(sides.left, sides.right);
    // render divides by this result, so a silent, barely audible or non-finite gain is replaced by
    // 1.
    return std::isfinite(gain) && gain > inaudible ? gain : 1.0f;
}

std::vector<float> WavetablePreview::renderCycle(const WavetablePreset::Ptr& table,
                                                 const WavetableGenerator::Controls& controls,
                                                 float position) {
    // Without a pre-roll the 128 samples begin at the voice's start and hold one period.
    return render(table, controls, position, wavetableCycleNote, 0, wavetableCycleLength);
}

std::vector<float> WavetablePreview::renderWindow(const WavetablePreset::Ptr& table,
                                                  const WavetableGenerator::Controls& controls,
                                                  float position) {
    return render(table, controls, position, wavetableWindowNote, wavetableWindowPreRoll,
                  previewLength);
}

juce::AudioBuffer<float> shapeZone(const Zone& zone, const OSC_PRESET& record) {
    const int channels = zone.numChannels();
    juce::AudioBuffer<float> buffer(channels, zone.length);
    for (int c = 0; c < channels; ++c) {
        const auto source = zone.channel(c);
        auto* out = buffer.getWritePointer(c);
        // Brings 16-bit values to the range -1..1: -32768 gives -1 and 16384 gives 0.5.
        for (int i = 0; i < zone.length; ++i)
            out[i] = float(source[size_t(i)]) * (1.0f / 32768.0f);
    }

    VoiceControls controls;
    takeShaping(controls, record);
    // With all three at 0 the plain conversion is returned and no shaper runs.
    if (controls.drive > 0.0f || controls.asymmetry > 0.0f || controls.fold > 0.0f) {
        VoiceShaper shaper;
        shaper.noteOn(float(previewRate));
        shaper.drive.startAt(controls.drive);
        // One shaper takes the blocks in order, so its state carries over from one to the next. A
        // mono zone hands it an empty right side.
        for (int at = 0; at < zone.length; at += maxSubBlock) {
            const int n = std::min(maxSubBlock, zone.length - at);
            StereoBlock block({buffer.getWritePointer(0) + at, size_t(n)},
                              channels > 1
                                  ? std::span<float>(buffer.getWritePointer(1) + at, size_t(n))
                                  : std::span<float>());
            shaper.process(block, controls);
        }
    }
    return buffer;
}

} // namespace OSHelpers::OSC
