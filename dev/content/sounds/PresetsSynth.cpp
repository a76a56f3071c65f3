// Basses, leads, brass, strings and pads: the virtual-analog, wavetable, cloud and grain voices.

#include "Presets.h"
#include "SampleSources.h"

namespace Kivo::content {
namespace {

using enum OscillatorType;
using enum FilterType;

/// Each sound's level in dB: about as loud as the others in a phrase, and, where that allows, below
/// 0.95 with the content check's ten notes held at once.
namespace trim {
constexpr double sub = -4.7, fmBass = -5.7, growl = -1.5, syncLead = 0.8, squareLead = -13.4;
constexpr double morph = -11.9, acid = -2.5, brass = -9.2, strings = -12.1, warmPad = 0.6;
constexpr double dream = 0.9, shimmer = -9.8, grains = -8.4, horns = -12.1;
} // namespace trim

void unison(OSC_PRESET& oscillator, int extraCopies, int detune) {
    oscillator.unisonEnabled = 1;
    oscillator.unisonVoices = int8_t(extraCopies - 1);
    oscillator.unisonDetune = int8_t(detune);
}

void glide(LAY_PRESET& layer, int speed) {
    layer.portamento = {.mode = PortamentoMode::legato, .speed = int8_t(speed), .enabled = 1};
}

/// A saw at the key's pitch over a sine an octave down, which stays above the lowest audible
/// octave for bass notes.
Sound roundSub() {
    Sound sound("BA Round Sub");
    auto& layer = sound.layer(0);
    sound.oscillator(sound.addOscillator(0, virtualAnalog, "OSC/BASIC_SAW")).transpose =
        vaToConcert;
    const int sub = sound.addOscillator(0, virtualAnalog, "OSC/BASIC_SINE");
    sound.oscillator(sub).transpose = vaToConcert - octave;
    setAmp(layer, 0.0, 0.6, 0.8, 0.15);
    setFilter(layer.filters[0], ladderLowPass24, 45, 30, 45, 0.35, 0.15);
    sound.setGain(trim::sub);
    return sound;
}

/// A modulator at the fundamental that fades quickly: a plucked, knocking bass.
Sound fmPunch() {
    Sound sound("BA FM Punch");
    addBareFm(sound, {.level = 127, .attack = 0, .decay = 60, .release = 20, .sustainLevel = 90},
              {.level = 85,
               .feedback = 20,
               .freqRatio = 100,
               .attack = 0,
               .decay = 35,
               .release = 20,
               .sustainLevel = 20},
              {0.0, 0.0, 1.0, 0.12});
    addInsert(sound, 0, InsertType::compressor);
    sound.setGain(trim::fmBass);
    return sound;
}

/// The formant table swept by an LFO in time, through a driven ladder filter.
Sound wavetableGrowl() {
    Sound sound("BA Wavetable Growl");
    auto& layer = sound.layer(0);
    sound.addOscillator(0, wavetable, source::vocalFormants);
    setAmp(layer, 0.0, 0.0, 1.0, 0.15);
    setFilter(layer.filters[0], ladderLowPass24, 70, 50, 20, 0.3, 0.5);
    layer.filters[0].drive = 60;
    layer.lfos[0].shape = LfoShape::triangle;
    layer.lfos[0].speed = 5; // a bar's eighths
    route(layer, "LFO1", "WtPos", 100);
    sound.setGain(trim::growl);
    return sound;
}

/// A synced saw whose envelope sweeps the sync, gliding from note to note.
Sound syncLead() {
    Sound sound("LD Sync Lead");
    auto& layer = sound.layer(0);
    const int slot = sound.addOscillator(0, virtualAnalog);
    sound.oscillator(slot).hardSync = 1800;
    sound.oscillator(slot).transpose = vaToConcert;
    layer.envelopes[0].timeMode = EnvelopeTimeMode::free;
    route(layer, "env1", "Sync", 70);
    setAmp(layer, 0.0, 0.0, 1.0, 0.2);
    setFilter(layer.filters[0], qualityLowPass24, 105, 20);
    glide(layer, 2);
    addDelay(sound, 22, 45);
    sound.setGain(trim::syncLead);
    return sound;
}

Sound squareGlide() {
    Sound sound("LD Square Glide");
    auto& layer = sound.layer(0);
    auto& square = sound.oscillator(sound.addOscillator(0, virtualAnalog, "OSC/BASIC_SQR"));
    square.transpose = vaToConcert;
    unison(square, 3, 10);
    setAmp(layer, 0.0, 0.0, 1.0, 0.25);
    setFilter(layer.filters[0], vintageLowPass24, 95, 25, 25, 0.4, 0.5);
    glide(layer, 3);
    sound.image().vibrato.enabled = 1;
    addReverb(sound, 14);
    sound.setGain(trim::squareLead);
    return sound;
}

/// The basic shapes under the first macro, the cutoff under the second.
Sound macroMorph() {
    Sound sound("SY Macro Morph");
    auto& layer = sound.layer(0);
    const int slot = sound.addOscillator(0, wavetable, source::basicShapes);
    unison(sound.oscillator(slot), 2, 14);
    setAmp(layer, 0.01, 0.0, 1.0, 0.4);
    setFilter(layer.filters[0], qualityLowPass24, 90, 30, 20, 0.5, 0.4);
    sound.addMacro(0, "Shape", 0.4f, "osc1WtPos", 127);
    sound.addMacro(1, "Cutoff", 0.5f, "l1Cut", 60);
    addInsert(sound, 0, InsertType::chorus);
    addDelay(sound, 18, 35);
    sound.setGain(trim::morph);
    return sound;
}

/// A resonant ladder snapped shut by its envelope, then driven.
Sound acidScreech() {
    Sound sound("SC Acid Screech");
    auto& layer = sound.layer(0);
    sound.addOscillator(0, virtualAnalog);
    setAmp(layer, 0.0, 0.0, 1.0, 0.1);
    setFilter(layer.filters[0], ladderLowPass24, 40, 105, 75, 0.25, 0.1);
    glide(layer, 1);
    auto& drive = addInsert(sound, 0, InsertType::distortion);
    drive.distortion.drive = 60;
    addDelay(sound, 20, 40);
    sound.setGain(trim::acid);
    return sound;
}

/// Two detuned saws, the filter opening a moment after the note like a player's breath.
Sound polyBrass() {
    Sound sound("BR Poly Brass");
    auto& layer = sound.layer(0);
    addDetunedSaws(sound, 6);
    setAmp(layer, 0.03, 0.0, 1.0, 0.3);
    auto& filter = layer.filters[0];
    setFilter(filter, vintageLowPass24, 60, 15, 55, 0.6, 0.45);
    filter.attack = envelopeTime(0.08);
    addReverb(sound, 16);
    sound.setGain(trim::brass);
    return sound;
}

Sound sawEnsemble() {
    Sound sound("ST Saw Ensemble");
    auto& layer = sound.layer(0);
    unison(sound.oscillator(sound.addOscillator(0, virtualAnalog)), 5, 16);
    setAmp(layer, 0.35, 0.0, 1.0, 0.9);
    setFilter(layer.filters[0], qualityLowPass12, 88, 0);
    addInsert(sound, 0, InsertType::ensemble);
    addReverb(sound, 26, 90);
    sound.setGain(trim::strings);
    return sound;
}

Sound warmPad() {
    Sound sound("PD Warm Strings Pad");
    auto& layer = sound.layer(0);
    sound.addOscillator(0, sample, source::warmPad);
    setAmp(layer, 0.8, 0.0, 1.0, 2.0);
    setFilter(layer.filters[0], qualityLowPass12, 100, 0);
    addInsert(sound, 0, InsertType::analogEnsemble1);
    addReverb(sound, 30, 95);
    sound.setGain(trim::warmPad);
    return sound;
}

/// Three layers: the pad sample, a slowly moving harmonic table and a triangle an octave above,
/// which echoes in an effect group of its own.
Sound layeredDream() {
    Sound sound("PD Layered Dream");
    auto& pad = sound.layer(0);
    sound.addOscillator(0, sample, source::warmPad);
    setAmp(pad, 1.0, 0.0, 1.0, 2.5);
    setFilter(pad.filters[0], qualityLowPass12, 95, 0);

    auto& motion = sound.layer(1);
    sound.addOscillator(1, wavetable, source::harmonicSweep);
    setAmp(motion, 1.5, 0.0, 1.0, 2.5);
    setFilter(motion.filters[0], qualityLowPass12, 85, 10);
    motion.lfos[0].speed = 2; // two bars
    route(motion, "LFO1", "WtPos", 80);

    auto& air = sound.layer(2);
    const int slot = sound.addOscillator(2, virtualAnalog, "OSC/BASIC_TRI");
    sound.oscillator(slot).transpose = vaToConcert;
    sound.oscillator(slot).level = 60;
    setAmp(air, 2.0, 0.0, 1.0, 2.5);
    air.filters[0].enabled = 0;
    auto& airGroup = sound.ownFxGroup(2, firstFxGroup);
    airGroup.properties.name.assign("Air");
    auto& echo = airGroup.chain.delay;
    echo.enabled = 1;
    echo.mix = 40;
    echo.feedback = 55;

    addReverb(sound, 32, 100);
    // Three layers of a full chord add up past full scale: a limiter after the reverb catches
    // them, letting go slowly enough to leave the low notes' waves whole.
    addInsert(sound, finalInsertSlot, InsertType::limiter).limiter.release = slowestLimiterRelease;
    sound.setGain(trim::dream);
    return sound;
}

/// Grains of the pad scattered in a cloud, into a reverb that shimmers an octave up.
Sound cloudShimmer() {
    Sound sound("AT Cloud Shimmer");
    auto& layer = sound.layer(0);
    const int slot = sound.addOscillator(0, cloud, source::warmPad);
    auto& grains = sound.image().cloud[size_t(slot)];
    grains.density = 60;
    grains.grainLength = 40;
    grains.pitchVariation = 6;
    setAmp(layer, 1.2, 0.0, 1.0, 3.0);
    setFilter(layer.filters[0], qualityLowPass12, 105, 0);
    addReverb(sound, 40, 105);
    sound.image().mainGroup().chain.reverb.shimmer = 1;
    sound.setGain(trim::shimmer);
    return sound;
}

/// The pad read slowly by the grain player, drifting.
Sound grainDrift() {
    Sound sound("PD Grain Drift");
    auto& layer = sound.layer(0);
    const int slot = sound.addOscillator(0, grain, source::warmPad);
    sound.image().grain[size_t(slot)].autoSpeed = 25;
    setAmp(layer, 0.9, 0.0, 1.0, 2.0);
    setFilter(layer.filters[0], qualityLowPass12, 100, 10);
    addReverb(sound, 30, 95);
    sound.setGain(trim::grains);
    return sound;
}

/// Saw and square through a dark filter that swells open: distant horns.
Sound softHorns() {
    Sound sound("OC Soft Horns");
    auto& layer = sound.layer(0);
    sound.addOscillator(0, virtualAnalog);
    const int square = sound.addOscillator(0, virtualAnalog, "OSC/BASIC_SQR");
    sound.oscillator(square).level = 70;
    setAmp(layer, 0.12, 0.0, 1.0, 0.5);
    auto& filter = layer.filters[0];
    setFilter(filter, vintageLowPass12, 50, 10, 35, 0.8, 0.6);
    filter.attack = envelopeTime(0.2);
    addReverb(sound, 28, 90);
    sound.setGain(trim::horns);
    return sound;
}

} // namespace

void addSynths(std::vector<Sound>& sounds) {
    for (auto make :
         {roundSub, fmPunch, wavetableGrowl, syncLead, squareGlide, macroMorph, acidScreech,
          polyBrass, sawEnsemble, warmPad, layeredDream, cloudShimmer, grainDrift, softHorns})
        sounds.push_back(make());
}

} // namespace Kivo::content
