/*
 * Turns seconds and 0-to-1 levels into the 7-bit numbers that a preset stores, and writes these
 * and other settings into the sound being built. Envelope times and sustain levels are clamped to
 * 0..127, while the remaining numbers are only narrowed to int8_t. The amplifier and filter steps
 * write just the fields they are given, so a preset calls them first and then adjusts the rest.
 */
#include "Presets.h"

#include "model/effects/EffectUnits.h"

#include <algorithm>
#include <cmath>

namespace Kivo::content {
namespace {

constexpr double envelopeSeconds = 15.0; ///< a stage of 127 lasts this long; time grows as cubed
constexpr int highest = 127;

int8_t level(double amount) {
    return int8_t(std::clamp<long>(std::lround(amount * highest), 0, highest));
}

} // namespace

// Inverts the cubic time curve: 4 s gives 127 * cbrt(4 / 15) = 81.7, stored as 82. Anything past
// 15 s stays at 127.
int8_t envelopeTime(double seconds) {
    return int8_t(
        std::clamp<long>(std::lround(highest * std::cbrt(seconds / envelopeSeconds)), 0, highest));
}

void setAmp(LAY_PRESET& layer, double attack, double decay, double sustain, double release) {
    layer.amp.attack = envelopeTime(attack);
    layer.amp.decay = envelopeTime(decay);
    layer.amp.sustain = level(sustain);
    layer.amp.release = envelopeTime(release);
}

// Attack, key tracking and drive stay as they were, so callers set them separately.
void setFilter(FILTER_PRESET& filter, FilterType type, int cutoff, int resonance, int envelope,
               double decay, double sustain) {
    filter.enabled = 1;
    filter.type = type;
    filter.cutoff = int8_t(cutoff);
    filter.resonance = int8_t(resonance);
    filter.envelopeAmount = int8_t(envelope);
    filter.decay = envelopeTime(decay);
    filter.sustain = level(sustain);
}

void addReverb(Sound& sound, int mix, int decay) {
    auto& reverb = sound.image().mainGroup().chain.reverb;
    reverb.enabled = 1;
    reverb.mix = int8_t(mix);
    reverb.decay = int8_t(decay);
}

void addDelay(Sound& sound, int mix, int feedback) {
    auto& delay = sound.image().mainGroup().chain.delay;
    delay.enabled = 1;
    delay.mix = int8_t(mix);
    delay.feedback = int8_t(feedback);
}

// Replacing the whole of `properties` puts its unnamed fields back to their defaults. The effect's
// own parameters are left to the caller, through the returned reference.
INSERT_FX_PRESET& addInsert(Sound& sound, int slot, InsertType type) {
    auto& insert = sound.image().mainGroup().chain.inserts[size_t(slot)];
    insert.properties = {.enabled = 1, .type = type};
    return insert;
}

void addFm(Sound& sound, int layer, const FMOperatorPreset& carrier,
           const FMOperatorPreset& modulator) {
    auto& voice = sound.fm(sound.addOscillator(layer, OscillatorType::fm, ""));
    voice.operators[0] = carrier;
    voice.operators[1] = modulator;
}

void addBareFm(Sound& sound, const FMOperatorPreset& carrier, const FMOperatorPreset& modulator,
               const AmpShape& amp) {
    addFm(sound, 0, carrier, modulator);
    auto& layer = sound.layer(0);
    setAmp(layer, amp.attack, amp.decay, amp.sustain, amp.release);
    layer.filters[0].enabled = 0;
}

void addDetunedSaws(Sound& sound, int cents) {
    for (const int direction : {-1, 1})
        sound.oscillator(sound.addOscillator(0, OscillatorType::virtualAnalog)).detune =
            int8_t(direction * cents);
}

// Successive calls fill the rows in order, since each takes the first whose source still names
// nothing.
void route(LAY_PRESET& layer, const char* source, const char* destination, int amount) {
    const auto free = std::ranges::find_if(
        layer.modSlots, [](const MODMATRIX2_SLOT& slot) { return namesNothing(slot.source); });
    *free = {.source = source, .destination = destination, .amount = int8_t(amount)};
}

} // namespace Kivo::content
