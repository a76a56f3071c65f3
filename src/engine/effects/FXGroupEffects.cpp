/*
 * Makes a group's units once, hands each to the chain that plays it and the meters that show it,
 * and from then on passes ticks, notes and edits to them. An edit goes in two steps: the units'
 * quick update first, then their slow work, which runs at once or waits for a later
 * `finishUpdates`. The tempo of the last transport tick is kept for those updates, and
 * `tapsWanted` carries the need for tap room from `syncWithPreset` to `growTaps`. An id without a
 * unit is passed over by the helpers that visit units.
 */
#include "engine/effects/FXGroupEffects.h"

#include "dsp/effects/units/Follower.h"
#include "dsp/effects/units/dynamics/OttCompressor.h"
#include "dsp/effects/units/glitch/Glitch.h"
#include "dsp/effects/units/particle/Particle.h"

#include <utility>
#include <vector>

using namespace Kivo;
using namespace OSHelpers::FX;

FXGroupEffects::FXGroupEffects(FXGroupSetup groupSetup) : setup(std::move(groupSetup)) {
    for (const auto id : getAllFXIds()) {
        // An id that gets no unit is never attached, so its chain entry keeps a null effect and
        // `rebuild` lets the sound pass at its place.
        if (auto& unit = units[size_t(id)]; (unit = createGroupUnit(id, setup, impulses)))
            chain.attach(id, unit->effect());
        enabledBytes[size_t(id)] = getPresetData(setup.preset.chain, id);
    }
    for (const auto id : OSHelpers::FX::insertIds)
        if (auto* slot = effect<InsertFx>(id)) {
            meters.attachInsert(id, *slot);
            chain.attachSlot(id, *slot);
        }
    if (auto* otter = effect<fx::OttCompressor>(FXId::otter))
        meters.attachOtter(otter->meters);
    if (auto* particle = effect<fx::Particle>(FXId::particle))
        meters.attachParticle(particle->taps);
    if (auto* glitch = effect<fx::Glitch>(FXId::glitch))
        meters.attachGlitch(glitch->taps);
}

void FXGroupEffects::withUnit(FXId id, auto action) {
    if (const auto& unit = units[size_t(id)])
        action(*unit);
}

void FXGroupEffects::forEachEffect(auto action) {
    for (const auto& unit : units)
        if (unit)
            action(unit->effect());
}

void FXGroupEffects::updateTransport(float tempo) {
    latestTempo = tempo;
    for (const auto id : {FXId::tranceGate, FXId::ducker})
        withUnit(id, [&](GroupUnit& unit) { unit.advance(tempo); });
}

// For ticks on which the ducker rests: it is not advanced, but the tempo is still kept for the
// next update.
void FXGroupEffects::updateGateTransport(float tempo) {
    latestTempo = tempo;
    withUnit(FXId::tranceGate, [&](GroupUnit& unit) { unit.advance(tempo); });
}

// Follows the stored switch, not the chain's glide: a unit whose byte is already 0 gets no push,
// even while it is still gliding out.
void FXGroupEffects::updateParameters() {
    for (const auto id : getAllFXIds())
        if (const auto* enabled = enabledBytes[size_t(id)]; enabled && *enabled != 0)
            withUnit(id, [](GroupUnit& unit) { unit.push(); });
}

void FXGroupEffects::triggerChain() {
    forEachEffect([](IEffect& effect) { effect.trigger(); });
}

void FXGroupEffects::releaseChain() {
    forEachEffect([](IEffect& effect) { effect.release(); });
}

void FXGroupEffects::noteOnChain(int note, int velocity) {
    forEachEffect([&](IEffect& effect) { effect.noteOn(note, velocity); });
}

void FXGroupEffects::noteOffChain(int note) {
    forEachEffect([&](IEffect& effect) { effect.noteOff(note); });
}

void FXGroupEffects::restartTranceGate() {
    withUnit(FXId::tranceGate, [](GroupUnit& unit) { unit.rewind(); });
}

float FXGroupEffects::followerLevel() const {
    const auto& follower = static_cast<fx::Follower&>(units[size_t(FXId::follower)]->effect());
    return clamp01(follower.getEnvelope());
}

void FXGroupEffects::reset() {
    const auto held = setup.criticalRegion.scopedEnter();
    // `rebuild` enters the same region again when the order has changed, so one thread must be
    // able to enter it twice.
    chain.rebuild();
    chain.fallAsleep();

    // The controls go first, so that the effects snap to them and do not glide over from the last
    // sound.
    updateParameters();
    forEachEffect([](IEffect& effect) { effect.reset(); });
}

void FXGroupEffects::syncWithPreset(SlowWork slowWork) {
    // The image is the truth: an edit of the routing, or an undo, may have changed the order too.
    chain.rebuild();

    // The taps grow with the units' slow work, as their room is made outside the engine lock.
    const bool inUse =
        setup.preset.properties.enabled && setup.preset.chain.properties.length() > 0;
    if (!inUse && meters.areTapsGrown()) {
        const auto held = setup.criticalRegion.scopedEnter();
        meters.shrinkTaps();
    }
    // Set before `updateUnits`, which may grow the taps itself. A group no longer in use also
    // cancels a growth still pending here.
    tapsWanted = inUse && !meters.areTapsGrown();
    updateUnits(getAllFXIds(), slowWork);
}

void FXGroupEffects::updateUnits(std::span<const FXId> ids, SlowWork slowWork) {
    for (const auto id : ids)
        withUnit(id, [&](GroupUnit& unit) { unit.update(latestTempo); });
    if (slowWork == SlowWork::now) {
        growTaps();
        for (const auto id : ids)
            withUnit(id, [](GroupUnit& unit) { unit.finishUpdate(); });
    }
    setup.onUpdate();
}

void FXGroupEffects::growTaps() {
    if (!std::exchange(tapsWanted, false))
        return;
    auto room = meters.makeTapRoom();
    const auto held = setup.criticalRegion.scopedEnter();
    // What comes back is kept in `room`, which was declared before `held` and so is destroyed
    // after the lock is let go: memory is neither made nor freed under it.
    room = meters.growTaps(std::move(room));
}

void FXGroupEffects::switchUnits(std::span<const FXId> ids) {
    std::vector<FXId> switching;
    for (const auto id : ids)
        withUnit(id, [&](GroupUnit& unit) {
            if (unit.switchesEffect())
                switching.push_back(id);
        });
    // The old effects glide out before the update may replace them; an empty list returns at once.
    // The units stay marked as leaving, and so silent, until `rebuild` clears the mark, which is
    // why it comes last even if the order is unchanged. As this call sleeps while it waits for
    // blocks, the engine lock must not be held.
    chain.fadeOut(switching);
    updateUnits(ids);
    chain.rebuild();
}

void FXGroupEffects::finishUpdates() {
    growTaps();
    for (const auto& unit : units)
        if (unit)
            unit->finishUpdate();
}

void FXGroupEffects::loadImpulse() {
    // Loaded first, since the unit was created with a reference to `impulses` and is then told to
    // reload.
    impulses.load();
    prepareImpulse();
}

void FXGroupEffects::prepareImpulse() {
    withUnit(FXId::impulse, [](GroupUnit& unit) { unit.reload(); });
}

void FXGroupEffects::refreshGlitchCurveTables() {
    withUnit(FXId::glitch, [](GroupUnit& unit) { unit.reload(); });
}

void FXGroupEffects::drawGlitchPattern(int pattern, std::span<const EnvelopeNode> nodes) {
    if (auto* glitch = effect<fx::Glitch>(FXId::glitch))
        glitch->setPattern(pattern, nodes);
}
