// Keys, mallets, bells and plucked strings, played from the made multisamples and from FM.

#include "Presets.h"
#include "SampleSources.h"

namespace Kivo::content {
namespace {

using enum OscillatorType;
using enum FilterType;

/// Gains, in decibels, that bring the sounds level with each other.
namespace trim {
constexpr double glassKeys = 1.4, splitKeys = -3.6, organ = 1.8, marimba = 0.8, bell = -5.7;
constexpr double nylon = -2.9, retroPluck = 2.4, harp = -3.8, cascade = -2.3;
} // namespace trim

Sound glassKeys() {
    Sound sound("PN Glass Keys");
    auto& layer = sound.layer(0);
    sound.addOscillator(0, sample, source::glassKeys);
    setAmp(layer, 0.0, 4.0, 0.3, 0.6);
    setFilter(layer.filters[0], qualityLowPass12, 112, 10, 20, 1.5, 0.4);
    auto& chorus = addInsert(sound, 0, InsertType::analogChorus);
    chorus.analogChorus.feedback = 20;
    addReverb(sound, 22);
    sound.addMacro(0, "Tone", 0.5f, "l1Cut", 40);
    sound.setGain(trim::glassKeys);
    return sound;
}

/// A round bass below the G under middle C, the keys above it.
Sound splitBassKeys() {
    Sound sound("PN Split Bass Keys");
    constexpr int splitKey = 55;
    auto& bass = sound.layer(0);
    sound.addOscillator(0, virtualAnalog, "OSC/BASIC_SAW");
    const int sub = sound.addOscillator(0, virtualAnalog, "OSC/BASIC_SINE");
    sound.oscillator(sub).transpose = -octave;
    setAmp(bass, 0.0, 1.0, 0.7, 0.2);
    setFilter(bass.filters[0], ecoLowPass24, 50, 20, 40, 0.4, 0.2);

    auto& keys = sound.layer(1);
    sound.addOscillator(1, sample, source::glassKeys);
    setAmp(keys, 0.0, 4.0, 0.3, 0.6);
    setFilter(keys.filters[0], qualityLowPass12, 115, 0);
    sound.splitKeyboard({0, splitKey});
    addReverb(sound, 15);
    sound.setGain(trim::splitKeys);
    return sound;
}

/// The harmonic wavetable a little way in, like a few drawbars out, through the rotary speaker.
Sound drawbarOrgan() {
    Sound sound("OR Drawbar Organ");
    auto& layer = sound.layer(0);
    const int slot = sound.addOscillator(0, wavetable, source::harmonicSweep);
    sound.oscillator(slot).wavetablePosition = 24;
    setAmp(layer, 0.005, 0.0, 1.0, 0.06);
    layer.filters[0].enabled = 0;
    addInsert(sound, 0, InsertType::rotary);
    addReverb(sound, 12);
    sound.setGain(trim::organ);
    return sound;
}

/// Operator 2 strikes four times above the fundamental and dies at once: a wooden bar.
Sound softMarimba() {
    Sound sound("MA Soft Marimba");
    addBareFm(
        sound, {.level = 127, .attack = 0, .decay = 50, .release = 40, .sustainLevel = 0},
        {.level = 70, .freqRatio = 400, .attack = 0, .decay = 22, .release = 20, .sustainLevel = 0},
        {0.0, 1.2, 0.0, 0.6});
    addReverb(sound, 18);
    sound.setGain(trim::marimba);
    return sound;
}

/// An inharmonic ratio gives the clang of struck metal; it fades into a pure tone.
Sound crystalBell() {
    Sound sound("BL FM Crystal Bell");
    addBareFm(sound, {.level = 127, .attack = 0, .decay = 90, .release = 80, .sustainLevel = 0},
              {.level = 80,
               .freqRatio = 350,
               .attack = 0,
               .decay = 60,
               .release = 60,
               .sustainLevel = 20},
              {0.0, 6.0, 0.0, 3.0});
    addReverb(sound, 30, 95);
    sound.setGain(trim::bell);
    return sound;
}

Sound nylonGuitar() {
    Sound sound("GT Nylon Pluck");
    auto& layer = sound.layer(0);
    sound.addOscillator(0, sample, source::nylonPluck);
    setAmp(layer, 0.0, 0.0, 1.0, 0.3);
    setFilter(layer.filters[0], qualityLowPass12, 120, 0);
    addReverb(sound, 14);
    sound.setGain(trim::nylon);
    return sound;
}

/// The pluck at eight bits and a low rate, echoing in time.
Sound retroPluck() {
    Sound sound("PL Retro Pluck");
    auto& layer = sound.layer(0);
    const int slot = sound.addOscillator(0, retro, source::nylonPluck);
    sound.image().retro[size_t(slot)] = {.bits = 8, .rate = 5};
    setAmp(layer, 0.0, 0.8, 0.0, 0.3);
    setFilter(layer.filters[0], ecoLowPass12, 100, 30, 30, 0.3, 0.2);
    addDelay(sound, 30, 45);
    sound.setGain(trim::retroPluck);
    return sound;
}

/// The pluck an octave up, in a chamber that the convolution reverb plays back.
Sound chamberHarp() {
    Sound sound("CL Chamber Harp");
    auto& layer = sound.layer(0);
    const int slot = sound.addOscillator(0, sample, source::nylonPluck);
    sound.oscillator(slot).transpose = octave;
    setAmp(layer, 0.0, 0.0, 1.0, 1.2);
    setFilter(layer.filters[0], qualityLowPass12, 110, 0);
    auto& impulse = sound.image().mainGroup().chain.impulse;
    impulse.enabled = 1;
    impulse.name.assign("Chamber");
    impulse.wet = 40;
    sound.setGain(trim::harp);
    return sound;
}

/// The keys arpeggiated up and down over three octaves, with echoes.
Sound glassCascade() {
    Sound sound("AR Glass Cascade");
    auto& layer = sound.layer(0);
    sound.addOscillator(0, sample, source::glassKeys);
    setAmp(layer, 0.0, 1.0, 0.2, 0.4);
    setFilter(layer.filters[0], qualityLowPass12, 110, 0);
    layer.arp.enabled = 1;
    layer.arp.mode = ArpMode::upAndDown;
    layer.arp.extraOctaves = 2;
    layer.arp.speed = 2; // sixteenths
    layer.arp.gate = 90;
    addDelay(sound, 28, 40);
    addReverb(sound, 18);
    sound.setGain(trim::cascade);
    return sound;
}

} // namespace

void addKeysAndPlucks(std::vector<Sound>& sounds) {
    for (auto make : {glassKeys, splitBassKeys, drawbarOrgan, softMarimba, crystalBell, nylonGuitar,
                      retroPluck, chamberHarp, glassCascade})
        sounds.push_back(make());
}

} // namespace Kivo::content
