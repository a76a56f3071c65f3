// The preset templates that the preset menu offers as starting points: plain leads of one to four
// oscillators, and a layer that sends its sound through an effect group.

#include "Library.h"
#include "Presets.h"
#include "SampleSources.h"

namespace Kivo::content {
namespace {

using enum OscillatorType;

/// Gains, in decibels, that bring the templates level with each other and with the library.
namespace trim {
constexpr double oneOsc = -6.3, twoOsc = -11.4, crossed = -12.0, threeOsc = -10.8, layers = -11.8;
constexpr double oneWt = -6.8, twoWt = -8.9, twoAndTwo = -13.8, threeAndOne = -12.9, boost = -9.1;
} // namespace trim

constexpr int8_t leadCutoff = 96;
constexpr int8_t leadEnvelope = 30;

/// A playable lead layer: a filter that opens a little with each note, a short release.
LAY_PRESET& leadLayer(Sound& sound, int index) {
    auto& layer = sound.layer(index);
    auto& filter = layer.filters.front();
    filter.cutoff = leadCutoff;
    filter.envelopeAmount = leadEnvelope;
    filter.decay = 50;
    filter.sustain = 70;
    layer.amp.release = 40;
    return layer;
}

/// A virtual-analog oscillator that plays the key's pitch, as the wavetables beside it do.
int addAnalog(Sound& sound, int layer, std::string_view waveform = defaultWaveform) {
    const int slot = sound.addOscillator(layer, virtualAnalog, waveform);
    sound.oscillator(slot).transpose = vaToConcert;
    return slot;
}

void detune(Sound& sound, int slot, int cents, int pan) {
    sound.oscillator(slot).detune = int8_t(cents);
    sound.oscillator(slot).pan = int8_t(pan);
}

constexpr int left = 40, right = 88; ///< pan positions

Sound oneOscillator() {
    Sound sound("LD 1OSC");
    leadLayer(sound, 0);
    addAnalog(sound, 0);
    sound.setGain(trim::oneOsc);
    return sound;
}

Sound twoOscillators() {
    Sound sound("LD 2OSC");
    leadLayer(sound, 0);
    detune(sound, addAnalog(sound, 0), -7, left);
    detune(sound, addAnalog(sound, 0, "OSC/BASIC_SQR"), 7, right);
    sound.setGain(trim::twoOsc);
    return sound;
}

/// The second oscillator is hard-synced, and the first envelope sweeps its sync.
Sound twoCrossedOscillators() {
    Sound sound("LD 2OSC X");
    auto& layer = leadLayer(sound, 0);
    addAnalog(sound, 0);
    const int synced = addAnalog(sound, 0);
    sound.oscillator(synced).hardSync = 1200;
    layer.modSlots.front() = {.source = "env1", .destination = "Sync", .amount = 60};
    layer.envelopes.front().timeMode = EnvelopeTimeMode::free;
    sound.setGain(trim::crossed);
    return sound;
}

Sound threeOscillators() {
    Sound sound("LD 3OSC");
    leadLayer(sound, 0);
    detune(sound, addAnalog(sound, 0), -9, left);
    addAnalog(sound, 0);
    detune(sound, addAnalog(sound, 0), 9, right);
    sound.setGain(trim::threeOsc);
    return sound;
}

/// One oscillator in each of three layers: saw, square an octave down and a soft triangle above.
Sound threeLayers() {
    Sound sound("LD 3OSC Layers");
    constexpr const char* waveforms[] = {"OSC/BASIC_SAW", "OSC/BASIC_SQR", "OSC/BASIC_TRI"};
    constexpr int transpose[] = {0, -12, 12};
    for (int index = 0; index < 3; ++index) {
        leadLayer(sound, index);
        const int slot = addAnalog(sound, index, waveforms[index]);
        sound.oscillator(slot).transpose = int8_t(vaToConcert + transpose[index]);
    }
    sound.setGain(trim::layers);
    return sound;
}

/// Wavetable oscillators, each at its own place in the table.
void addWavetables(Sound& sound, int count, int firstPosition) {
    for (int n = 0; n < count; ++n) {
        const int slot = sound.addOscillator(0, wavetable, source::basicShapes);
        sound.oscillator(slot).wavetablePosition = int8_t(firstPosition + 30 * n);
        if (count > 1)
            detune(sound, slot, n % 2 ? 8 : -8, n % 2 ? right : left);
    }
}

Sound oneWavetable() {
    Sound sound("LD 1WT");
    leadLayer(sound, 0);
    addWavetables(sound, 1, 60);
    sound.setGain(trim::oneWt);
    return sound;
}

Sound twoWavetables() {
    Sound sound("LD 2WT");
    leadLayer(sound, 0);
    addWavetables(sound, 2, 40);
    sound.setGain(trim::twoWt);
    return sound;
}

Sound twoOscillatorsTwoWavetables() {
    Sound sound("LD 2OSC + 2WT");
    leadLayer(sound, 0);
    detune(sound, addAnalog(sound, 0), -6, left);
    detune(sound, addAnalog(sound, 0, "OSC/BASIC_SQR"), 6, right);
    addWavetables(sound, 2, 50);
    sound.setGain(trim::twoAndTwo);
    return sound;
}

Sound threeWavetablesOscillator() {
    Sound sound("LD 3WT + OSC");
    leadLayer(sound, 0);
    addWavetables(sound, 3, 20);
    addAnalog(sound, 0);
    sound.setGain(trim::threeAndOne);
    return sound;
}

/// A layer of its own effect group, whose band boost lifts lows and highs.
Sound bandBoostLayer() {
    Sound sound("FX Layer BandBoost");
    leadLayer(sound, 0);
    addAnalog(sound, 0);
    auto& boost = sound.ownFxGroup(0, firstFxGroup).chain.boost;
    boost.enabled = 1;
    boost.low = 90;
    boost.high = 84;
    sound.setGain(trim::boost);
    return sound;
}

} // namespace

std::vector<Sound> makeTemplates() {
    std::vector<Sound> sounds;
    for (auto make : {oneOscillator, twoOscillators, twoCrossedOscillators, threeOscillators,
                      threeLayers, oneWavetable, twoWavetables, twoOscillatorsTwoWavetables,
                      threeWavetablesOscillator, bandBoostLayer})
        sounds.push_back(make());
    return sounds;
}

} // namespace Kivo::content
