/*
 * Builds the units of an effect group from their FXId. createGroupUnit looks the id up in a table
 * of function pointers, and the template behind the pointer hands the unit what it needs: one
 * record of the chain, a slot number or the impulse loader. InsertUnit, FilterUnit and
 * FollowerUnit add behaviour of their own on top of the shared unit classes. InsertUnit and
 * FollowerUnit split a change into update, which starts it, and finishUpdate, which completes it,
 * so update has to come first.
 */
#include "engine/effects/Catalogue.h"

#include "dsp/core/analog/AAAnalogFXWrapper.h"
#include "dsp/effects/reverb/ReverbWrapper.h"
#include "dsp/effects/units/Follower.h"
#include "dsp/effects/units/convolution/Impulse.h"
#include "dsp/effects/units/delay/BucketDelay.h"
#include "dsp/effects/units/delay/Delay.h"
#include "dsp/effects/units/dynamics/OttCompressor.h"
#include "dsp/effects/units/eq/BandBoost.h"
#include "dsp/effects/units/eq/Equalizer.h"
#include "dsp/effects/units/gate/Ducker.h"
#include "dsp/effects/units/gate/TranceGate.h"
#include "dsp/effects/units/glitch/Glitch.h"
#include "dsp/effects/units/particle/Particle.h"
#include "dsp/effects/units/vinyl/Vinylizer.h"
#include "dsp/filters/formants/VowelFilterCore.h"
#include "engine/effects/inserts/InsertFx.h"
#include "engine/effects/units/GroupFilter.h"
#include "engine/effects/units/Units.h"

namespace Kivo {
namespace {

using namespace OSHelpers::FX;
using Chain = FX_CHAIN_PRESET;

// Wraps an InsertFx as a group unit. The engine lock is held by reference and must outlive the
// unit.
class InsertUnit final : public GroupUnit {
public:
    InsertUnit(const FXGroupSetup& setup, int slot)
        : engineLock(setup.criticalRegion), holder(setup.preset.chain.inserts[size_t(slot)],
                                                   setup.modulation.insert(setup.group, slot)) {
        // Both are set before the constructor ends, so no push or update meets a holder without a
        // sample rate or block size.
        holder.setSampleRate(setup.sampleRate);
        holder.setMaxBlockSize(maxSubBlock);
    }

    IEffect& effect() override { return holder; }
    void push() override { holder.updateParameters(); }
    void update(float) override { holder.updateActivation(engineLock); }
    void finishUpdate() override { holder.finishActivation(engineLock); }
    bool switchesEffect() const override { return holder.switchesMember(); }

private:
    CriticalRegion& engineLock;
    InsertFx holder;
};

class FilterUnit final : public BoundUnit<GroupFilter, MAIN_FILTER_PRESET> {
public:
    using BoundUnit::BoundUnit;

    void update(float) override {
        // The record stores the filter type as a name, so each update looks it up again. The tempo
        // is not needed.
        fx.module.setType(CFilter_Butterworth::getTypeByName(record.type.view()));
    }
};

using VowelUnit = BoundUnit<fx::AAAnalogFXWrapper<VFX_VowelFilter>, VOWEL_FILTER_PRESET>;

class FollowerUnit final : public BoundUnit<fx::Follower, ENV_FOLLOWER_PRESET> {
public:
    using BoundUnit::BoundUnit;

    void update(float tempo) override {
        // A disabled follower asks for no delay, so finishUpdate trades its line for one of zero
        // samples.
        wantedDelay = record.enabled ? delaySamples(tempo) : 0;
        updateActivation();
    }

    /// The delay's line is made outside the engine lock, and the one it replaces freed there.
    void finishUpdate() override {
        // Skips the allocation when the length has not changed.
        if (wantedDelay != fx.getDelay()) {
            auto line = fx::Follower::makeDelay(wantedDelay);
            // The order of declarations matters: takeDelay hands the old line back into line, and
            // held, declared later, is destroyed first, so the lock is released before the old
            // line is freed.
            const auto held = setup.criticalRegion.scopedEnter();
            line = fx.takeDelay(std::move(line), wantedDelay);
        }
        finishActivation();
    }

private:
    int delaySamples(float tempo) const {
        // clang-format off
        static constexpr std::array bars{
            0.0f, 1.0f / 64,  1.0f / 32, 1.0f / 16, 1.0f / 8,  1.0f / 4, 1.0f / 2, 1.0f,     // straight
            0.0f, 1.0f / 96,  1.0f / 48, 1.0f / 24, 1.0f / 12, 1.0f / 6, 1.0f / 3, 2.0f / 3, // triplet
            0.0f, 3.0f / 128, 3.0f / 64, 3.0f / 32, 3.0f / 16, 3.0f / 8, 3.0f / 4, 3.0f / 2, // dotted
        };
        // clang-format on
        constexpr float barSecondsAtOneBpm = 239.99998f;

        // An index outside the 24 entries means no delay, as do 0, 8 and 16.
        if (record.delay < 0 || record.delay >= std::ssize(bars))
            return 0;
        // At 48000 Hz and 120 bpm a bar is 95999 samples, and index 5, a straight quarter, gives
        // 23999.75, cut to 23999. The tempo must be above zero, as it is a divisor.
        const float samplesPerBar = std::trunc(setup.sampleRate * barSecondsAtOneBpm / tempo);
        return int(samplesPerBar * bars[size_t(record.delay)]);
    }

    int wantedDelay = 0; ///< samples, as the last update worked out
};

/// A unit that plays from one record of the chain.
template <class Unit, auto record>
std::unique_ptr<GroupUnit> make(const FXGroupSetup& setup, ImpulseLoader&) {
    // The unnamed loader keeps the signature equal to Row::create; the member pointer picks the
    // record at compile time.
    return std::make_unique<Unit>(setup, setup.preset.chain.*record);
}

/// One of several of its kind.
template <class Unit, int index>
std::unique_ptr<GroupUnit> makeNumbered(const FXGroupSetup& setup, ImpulseLoader&) {
    return std::make_unique<Unit>(setup, index);
}

template <class Unit>
std::unique_ptr<GroupUnit> makeWithImpulses(const FXGroupSetup& setup, ImpulseLoader& impulses) {
    return std::make_unique<Unit>(setup, impulses);
}

struct Row {
    FXId id;
    std::unique_ptr<GroupUnit> (*create)(const FXGroupSetup&, ImpulseLoader&);
};

// Rows are found by id, so their order is free; a second row for the same id would never be
// reached.
constexpr Row rows[] = {
    {FXId::insert1, makeNumbered<InsertUnit, 0>},
    {FXId::insert2, makeNumbered<InsertUnit, 1>},
    {FXId::insert3, makeNumbered<InsertUnit, 2>},
    {FXId::insert4, makeNumbered<InsertUnit, 3>},
    {FXId::insert5, makeNumbered<InsertUnit, 4>},
    {FXId::reverb, make<ReverbUnit<fx::ReverbWrapper>, &Chain::reverb>},
    {FXId::filter, make<FilterUnit, &Chain::filter>},
    {FXId::vowelFilter, make<VowelUnit, &Chain::vowelFilter>},
    {FXId::follower, make<FollowerUnit, &Chain::follower>},
    {FXId::tranceGate, make<TranceGateUnit<TranceGate>, &Chain::tranceGate>},
    {FXId::ducker, make<DuckerUnit<fx::Ducker>, &Chain::ducker>},
    {FXId::glitch, make<GlitchUnit<fx::Glitch>, &Chain::glitch>},
    {FXId::particle, make<BoundUnit<fx::Particle, PARTICLE_PRESET>, &Chain::particle>},
    {FXId::eq1, makeNumbered<EqualizerUnit<fx::Equalizer>, 0>},
    {FXId::eq2, makeNumbered<EqualizerUnit<fx::Equalizer>, 1>},
    {FXId::eq3, makeNumbered<EqualizerUnit<fx::Equalizer>, 2>},
    {FXId::eq4, makeNumbered<EqualizerUnit<fx::Equalizer>, 3>},
    {FXId::boost, make<BoundUnit<fx::LMH_Equalizer, BAND_BOOST>, &Chain::boost>},
    {FXId::otter, make<BoundUnit<fx::OttCompressor, OTTER_PRESET>, &Chain::otter>},
    {FXId::delay, make<DelayUnit<fx::Delay>, &Chain::delay>},
    {FXId::impulse, makeWithImpulses<ImpulseUnit<fx::Impulse>>},
    {FXId::bucketDelay, make<BoundUnit<fx::BucketDelay, BBD_PRESET>, &Chain::bucketDelay>},
    {FXId::vinylizer, make<VinylizerUnit<fx::Vinylizer>, &Chain::vinylizer>},
};

} // namespace

std::unique_ptr<GroupUnit> createGroupUnit(FXId id, const FXGroupSetup& setup,
                                           ImpulseLoader& impulses) {
    for (const auto& row : rows)
        if (row.id == id)
            return row.create(setup, impulses);
    // An id without a row gives null.
    return nullptr;
}

} // namespace Kivo
