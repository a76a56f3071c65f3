/*
 * Two pointers carry a change of type through the slot: `activated` is the member that edits last
 * chose, `current` the one that forwarded calls reach, and `updateParameters` copies the first
 * into the second. An edit runs `updateActivation` and then, with the engine lock left,
 * `finishActivation`, which frees the old memory and makes the new. Members are owned under a
 * mutex but published through atomics, so looking one up takes no lock. Reset, sample rate and
 * block size go to the built members, other forwarded calls to `current` alone.
 */
#include "engine/effects/inserts/InsertFx.h"

#include "engine/effects/inserts/InsertBindings.h"

#include <algorithm>

using namespace Kivo;

InsertFx::InsertFx(const INSERT_FX_PRESET& record, DestValues<InsertDest> modulation,
                   Factory create)
    : record(record), modulation(modulation), create(create) {}

IEffect* InsertFx::builtMember(InsertType type) const {
    return isValid(type) ? built[size_t(type)].load() : nullptr;
}

void InsertFx::forEachBuiltMember(auto action) {
    for (const auto& slot : built)
        if (auto* effect = slot.load())
            action(*effect);
}

void InsertFx::withCurrent(auto action) const {
    if (auto* effect = current.get())
        action(*effect);
}

IEffect* InsertFx::member(InsertType type) {
    if (!isValid(type))
        return nullptr;

    const std::scoped_lock guard(building);
    auto& effect = owned[size_t(type)];
    // A factory that returns null leaves the entry empty, so the next call tries again.
    if (!effect && (effect = create(type))) {
        effect->setSampleRate(sampleRate);
        effect->setMaxBlockSize(maxBlockSize);
        // Published last, so that a reader of `built` finds the rate and block size already set.
        built[size_t(type)] = effect.get();
    }
    return effect.get();
}

void InsertFx::updateActivation(CriticalRegion& engineLock) {
    const auto [enabled, type] = record.properties;
    // May build the member, which is why it comes before the engine lock is taken.
    auto* wanted = enabled ? member(type) : nullptr;

    // A member without delay memory stays active while its slot is off, so its display runs on.
    const bool mayIdle =
        !enabled && activated && activated == builtMember(type) && !activated->needsActivation();
    // Switching a member without delay memory off and on again changes nothing here: it idles,
    // then equals `wanted`. If the stored type changes while the slot is off, `builtMember(type)`
    // no longer matches and the old member is released.
    if (wanted == activated || mayIdle)
        return;

    const auto held = engineLock.scopedEnter();
    if (activated)
        if (auto released = activated->releaseMemory())
            std::swap(freed, released);
    activated = wanted;
    activatedType = type;
    // A member without delay memory plays at once; the room for its meters follows.
    pending = wanted != nullptr;
    if (wanted) {
        // Makes the member current and hands it its controls before it is activated.
        updateParameters();
        if (!wanted->needsActivation())
            wanted->activateWith({});
    }
}

void InsertFx::finishActivation(CriticalRegion& engineLock) {
    freed = {};
    if (!std::exchange(pending, false))
        return;
    // `pending` is set only together with a non-null `activated`, so no null check is needed.
    auto memory = activated->makeMemory();
    if (!memory && !activated->needsActivation())
        return;
    // Declared before the lock, so it is destroyed after it: what `activateWith` returns is freed
    // outside the critical region.
    EffectMemoryPtr unused;
    const auto held = engineLock.scopedEnter();
    updateParameters();
    unused = activated->activateWith(std::move(memory));
}

bool InsertFx::needsActivation() const {
    const auto* effect = current.get();
    return effect && effect->needsActivation();
}

bool InsertFx::isActive() const {
    const auto* effect = current.get();
    return effect && effect->isActive();
}

bool InsertFx::switchesMember() const {
    const auto [enabled, type] = record.properties;
    // Switched off, a member with delay memory loses it, and cannot be heard gliding out after.
    if (!enabled)
        return activated && activated->needsActivation();
    // A type not built yet gives null, which differs from a playing member; with nothing activated
    // either, there is nothing to glide out.
    return activated != builtMember(type);
}

void InsertFx::updateParameters() {
    const auto type = activatedType;
    auto* effect = activated;
    const bool switched = effect != current.get();
    current = effect;
    currentType = type;
    if (!effect)
        return;

    // Controls that nothing can modulate travel only after an edit.
    const auto settings = record.block(type);
    // After a switch `pushedSettings` still holds the previous member's bytes, so equality alone
    // would not prove that this member has its controls. The first tick after a switch pushes
    // everything, the next one without an edit only the modulated controls.
    const bool edited = switched || !std::ranges::equal(settings, pushedSettings);
    if (edited)
        std::ranges::copy(settings, pushedSettings.begin());
    pushParameters(*effect, type, record, modulation,
                   edited ? PushScope::everything : PushScope::modulatedOnly);
}

void InsertFx::setParameter(ParamIndex index, float value) {
    withCurrent([&](IEffect& effect) { effect.setParameter(index, value); });
}

float InsertFx::getParameter(ParamIndex index) const {
    const auto* effect = current.get();
    return effect ? effect->getParameter(index) : 0.0f;
}

void InsertFx::process(StereoBlock block) {
    withCurrent([&](IEffect& effect) { effect.process(block); });
}

void InsertFx::restart(int numSamples) {
    withCurrent([&](IEffect& effect) { effect.restart(numSamples); });
}

void InsertFx::reset() {
    // Includes members not playing now, so none brings old state back when its type is chosen
    // again.
    forEachBuiltMember([](IEffect& effect) { effect.reset(); });
}

int InsertFx::getTailSamples() const {
    const auto* effect = current.get();
    return effect ? effect->getTailSamples() : 0;
}

void InsertFx::setSampleRate(float rate) {
    // The base keeps the value for members that `member` builds later.
    IEffect::setSampleRate(rate);
    forEachBuiltMember([&](IEffect& effect) { effect.setSampleRate(rate); });
}

void InsertFx::setMaxBlockSize(int frames) {
    IEffect::setMaxBlockSize(frames);
    forEachBuiltMember([&](IEffect& effect) { effect.setMaxBlockSize(frames); });
}

// The chain announces the tempo before every block, so no other member needs to hear it.
void InsertFx::setTempo(float bpm) {
    withCurrent([&](IEffect& effect) { effect.setTempo(bpm); });
}

void InsertFx::trigger() {
    withCurrent([](IEffect& effect) { effect.trigger(); });
}

void InsertFx::release() {
    withCurrent([](IEffect& effect) { effect.release(); });
}
