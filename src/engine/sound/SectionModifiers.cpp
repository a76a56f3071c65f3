/*
 * Turns the knobs of the two sections, plus their global modulation, into pushes that other code
 * applies to stored controls. The constructor reads `context.modulation` as it stands, so the
 * global matrix must have been processed first. Members of a section that is off keep a push of 0,
 * which changes nothing.
 */
#include "engine/sound/SectionModifiers.h"

namespace Kivo {
namespace {

// Modulation is cut to whole steps before it joins the knob: knob 100 with modulation 0.5 gives
// 100 + 63 = 163, held at 127.
Modifier modifier(int8_t knob, float modulation, float stepsPerUnit = fullRangeSteps) {
    return {fromMidi(std::clamp(knob + wholeSteps(modulation, stepsPerUnit), -127, 127))};
}

} // namespace

SectionModifiers::SectionModifiers(const SoundContext& context) {
    const auto& values = context.modulation;

    if (const auto& section = context.preset.ampMod; isAmpSectionOn(context)) {
        ampEnvelope = {modifier(section.attack, values[GlobalDest::ampAttack]),
                       modifier(section.decay, values[GlobalDest::ampDecay]),
                       modifier(section.sustain, values[GlobalDest::ampSustain]),
                       modifier(section.release, values[GlobalDest::ampRelease])};
        drive = modifier(section.drive, values[GlobalDest::drive]);
        // Twice the scale, so that a modulation of 0.5 already makes 127 steps and can carry pan
        // from the centre to its limit.
        pan = modifier(section.pan, values[GlobalDest::pan], 2.0f * fullRangeSteps);
    }

    if (const auto& section = context.preset.filterMod;
        section.enabled && !context.instance.sound.filterModLock.globalOff()) {
        filterEnvelope = {modifier(section.attack, values[GlobalDest::filterAttack]),
                          modifier(section.decay, values[GlobalDest::filterDecay]),
                          modifier(section.sustain, values[GlobalDest::filterSustain]),
                          modifier(section.release, values[GlobalDest::filterRelease])};
        cutoff = modifier(section.cutoff, values[GlobalDest::filterCutoff]);
        resonance = modifier(section.resonance, values[GlobalDest::filterResonance]);
        filterVelocity = modifier(section.velocity, values[GlobalDest::filterVelocity]);

        // Here the knob alone picks the direction; modulation cannot push past zero.
        const float push = normalised(section.envelope) + values[GlobalDest::filterEnvelope];
        // With a push of 0.5 from the knob, a modulation of -0.8 stops at 0 instead of reaching
        // -0.3. A knob at zero counts as upward.
        envelopeAmount = {section.envelope >= 0 ? clamp01(push) : limit(push, -1.0f, 0.0f)};
    }
}

Modifier SectionModifiers::spike(const SoundContext& context, float layerModulation) {
    if (!isAmpSectionOn(context))
        return {};
    // The sum is taken before rounding, so small amounts are not lost: 0.004 from each side makes
    // one step together, but none if each were rounded alone.
    return modifier(context.preset.ampMod.spike,
                    layerModulation + context.modulation[GlobalDest::spike]);
}

} // namespace Kivo
