// Drums, loops, sequences and gated sounds, chords, voices, winds and effects.

#include "Presets.h"
#include "SampleSources.h"

namespace Kivo::content {
namespace {

using enum OscillatorType;
using enum FilterType;

/// Each sound's level in dB, as in the synth sounds.
namespace trim {
constexpr double kit = -7.3, breakbeat = 4.4, stepPulse = 2.7, gatedPad = -8.3, riser = 1.9;
constexpr double fifths = 1.5, choir = -5.6, flute = -9.9, reed = -1.4;
} // namespace trim

/// The kit as it was recorded, each piece on its own key.
Sound analogKit() {
    Sound sound("DR Analog Kit");
    auto& layer = sound.layer(0);
    sound.addOscillator(0, sample, source::analogKit);
    setAmp(layer, 0.0, 0.0, 1.0, 0.5);
    layer.filters[0].enabled = 0;
    auto& punch = addInsert(sound, 0, InsertType::compressor);
    punch.compressor.threshold = 50;
    addInsert(sound, 1, InsertType::limiter);
    sound.setGain(trim::kit);
    return sound;
}

/// The loop follows the host's tempo, whatever key plays it. One voice: every key plays the same
/// loop, so a chord would only stack copies of it, hits on hits.
Sound breakbeat() {
    Sound sound("DL Breakbeat 120");
    sound.image().properties.polyphony = 1;
    auto& layer = sound.layer(0);
    const int slot = sound.addOscillator(0, timeStretch, source::breakbeat);
    auto& loop = sound.oscillator(slot);
    loop.tempoSync = 1;
    loop.sampleTempo = breakbeatTempo;
    loop.stretchMode = TimeStretchMode::efficient;
    loop.keyTracking = 0;
    setAmp(layer, 0.0, 0.0, 1.0, 0.05);
    layer.filters[0].enabled = 0;
    sound.setGain(trim::breakbeat);
    return sound;
}

/// Sixteenths climbing through octaves, the cutoff stepping with them.
Sound stepPulse() {
    Sound sound("SQ Step Pulse");
    auto& layer = sound.layer(0);
    const int slot = sound.addOscillator(0, virtualAnalog, "OSC/PWM_PULSE");
    sound.oscillator(slot).pulseWidth = 40;
    setAmp(layer, 0.0, 0.25, 0.0, 0.1);
    setFilter(layer.filters[0], qualityLowPass24, 75, 40, 30, 0.2, 0.0);
    layer.arp.enabled = 1;
    layer.arp.mode = ArpMode::up;
    layer.arp.speed = 2; // sixteenths
    constexpr int8_t octaves[] = {0, 0, 1, 0, 0, 1, 0, 2};
    for (size_t step = 0; step < layer.arpPattern.steps.size(); ++step)
        layer.arpPattern.steps[step].octave = octaves[step % std::size(octaves)];
    route(layer, "step1", "Cut", 40);
    addDelay(sound, 22, 40);
    sound.setGain(trim::stepPulse);
    return sound;
}

/// A soft saw pad chopped in time by the main group's trance gate.
Sound gatedPad() {
    Sound sound("TG Gated Pad");
    auto& layer = sound.layer(0);
    addDetunedSaws(sound, 8);
    setAmp(layer, 0.2, 0.0, 1.0, 0.6);
    setFilter(layer.filters[0], qualityLowPass12, 90, 10);
    auto& gate = sound.image().mainGroup().chain.tranceGate;
    gate.enabled = 1;
    gate.speed = 2;
    gate.length = 16;
    addReverb(sound, 20);
    sound.setGain(trim::gatedPad);
    return sound;
}

/// White noise through a band-pass that climbs slowly while the note is held.
Sound noiseRiser() {
    Sound sound("FX Riser Noise");
    auto& layer = sound.layer(0);
    sound.addOscillator(0, virtualAnalog, "OSC/NOISE_WHITE");
    setAmp(layer, 1.5, 0.0, 1.0, 1.5);
    auto& filter = layer.filters[0];
    setFilter(filter, qualityBandPass12, 30, 60, 80, 4.0, 1.0);
    filter.attack = envelopeTime(4.0);
    filter.keyTracking = 0;
    addDelay(sound, 25, 55);
    addReverb(sound, 30, 100);
    // Noise of many held keys sums to peaks far above one key's: a limiter after the reverb holds
    // them below full scale and leaves a single sweep as it is.
    auto& limiter = addInsert(sound, finalInsertSlot, InsertType::limiter).limiter;
    limiter.threshold = 40; // holds many keys' noise lower than the default
    limiter.outGain = 31;   // so that a single sweep keeps its level
    sound.setGain(trim::riser);
    return sound;
}

/// Root, fifth and octave on every key: a stab for house and techno.
Sound stabFifths() {
    Sound sound("CH Stab Fifths");
    auto& layer = sound.layer(0);
    for (const int interval : {0, 7, 12}) {
        auto& oscillator = sound.oscillator(sound.addOscillator(0, virtualAnalog));
        oscillator.transpose = int8_t(interval);
        // Saws that all start at the same phase would add up to a needless peak.
        oscillator.startPhaseMax = 100;
    }
    setAmp(layer, 0.0, 0.35, 0.0, 0.2);
    setFilter(layer.filters[0], qualityLowPass24, 80, 30, 40, 0.25, 0.0);
    addInsert(sound, 0, InsertType::limiter);
    addReverb(sound, 22);
    sound.setGain(trim::fifths);
    return sound;
}

/// The vowel table drifting from a to u, doubled into a small choir.
Sound formantChoir() {
    Sound sound("VO Formant Choir");
    auto& layer = sound.layer(0);
    const int slot = sound.addOscillator(0, wavetable, source::vocalFormants);
    auto& voice = sound.oscillator(slot);
    voice.unisonEnabled = 1;
    voice.unisonVoices = 2;
    voice.unisonDetune = 10;
    setAmp(layer, 0.4, 0.0, 1.0, 1.2);
    setFilter(layer.filters[0], qualityLowPass12, 105, 0);
    layer.lfos[0].speed = 3; // a bar
    route(layer, "LFO1", "WtPos", 60);
    addReverb(sound, 30, 95);
    sound.setGain(trim::choir);
    return sound;
}

/// A sine with a breath of noise, through a band-pass; the mod wheel brings vibrato.
Sound breathyFlute() {
    Sound sound("WW Breathy Flute");
    auto& layer = sound.layer(0);
    sound.oscillator(sound.addOscillator(0, virtualAnalog, "OSC/BASIC_SINE")).transpose =
        vaToConcert;
    const int breath = sound.addOscillator(0, virtualAnalog, "OSC/NOISE_WHITE");
    sound.oscillator(breath).level = 18;
    setAmp(layer, 0.06, 0.0, 1.0, 0.2);
    setFilter(layer.filters[0], qualityLowPass12, 100, 0);
    sound.image().vibrato.enabled = 1;
    addReverb(sound, 20);
    sound.setGain(trim::flute);
    return sound;
}

/// A narrow pulse through a band-pass: a nasal, double-reed tone.
Sound nasalReed() {
    Sound sound("RD Nasal Reed");
    auto& layer = sound.layer(0);
    const int slot = sound.addOscillator(0, virtualAnalog, "OSC/PWM_PULSE");
    sound.oscillator(slot).pulseWidth = 90;
    sound.oscillator(slot).transpose = vaToConcert;
    setAmp(layer, 0.04, 0.0, 1.0, 0.15);
    setFilter(layer.filters[0], qualityBandPass12, 80, 30);
    layer.filters[0].keyTracking = 64;
    addReverb(sound, 16);
    sound.setGain(trim::reed);
    return sound;
}

} // namespace

void addRhythmsAndTextures(std::vector<Sound>& sounds) {
    for (auto make : {analogKit, breakbeat, stepPulse, gatedPad, noiseRiser, stabFifths,
                      formantChoir, breathyFlute, nasalReed})
        sounds.push_back(make());
}

} // namespace Kivo::content
