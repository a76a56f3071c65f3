/// All the effect units of one group, played from the group's record. The audio thread calls while
/// it holds the engine lock; other threads update it, one at a time.
#pragma once

#include "engine/effects/FXChain.h"
#include "engine/effects/inserts/InsertFx.h"
#include "engine/effects/units/GroupUnit.h"
#include "engine/effects/units/ImpulseLoader.h"

#include <array>
#include <memory>
#include <span>

/// Every unit exists whether or not the preset uses it, but holds its large buffers only while it
/// is switched on.
struct EnvelopeNode;

class FXGroupEffects {
public:
    using FXId = OSHelpers::FX::FXId;

    explicit FXGroupEffects(FXGroupSetup groupSetup);

    // Audio thread.

    /// At most `maxSubBlock` frames, in place. False when the group is asleep, so that there is
    /// nothing to mix.
    bool process(Kivo::StereoBlock bus, float tempo) { return chain.process(bus, tempo); }
    /// The group has rung out and plays nothing until sound reaches it.
    bool isAsleep() const { return chain.isAsleep(); }

    /// Every tick: moves the trance gate and the ducker on.
    void updateTransport(float tempo);
    /// Instead, while the ducker rests: moves only the trance gate on.
    void updateGateTransport(float tempo);
    /// Every tick while the group is on: hands each enabled unit its controls and their modulation.
    void updateParameters();

    /// These four reach every unit, in the chain or not.
    void triggerChain(); ///< a key went down while no other was held
    void releaseChain(); ///< the last key came up
    void noteOnChain(int note, int velocity);
    void noteOffChain(int note);

    void restartTranceGate();

    /// Whether the lowest twelve keys play this group's glitch instead of notes.
    bool presetFlag() const { return setup.preset.chain.glitch.midiTrigger != 0; }
    /// The follower's output as a modulation source, 0..1.
    float followerLevel() const;

    // Other threads. These take the engine lock themselves, and only to change something.

    /// After a load: takes up the stored order and controls, forgets all sound and goes to sleep.
    void reset();
    /// After units were added, removed or moved. A unit that joins a playing chain glides in.
    void rebuildChain() { chain.rebuild(); }
    /// Before units are taken out or moved while the chain plays: lets them glide out of the
    /// sound first. Outside the engine lock; the next rebuild puts them back in.
    void fadeOutUnits(std::span<const FXId> ids,
                      FXChainEntry::Leaving why = FXChainEntry::Leaving::forGood) {
        chain.fadeOut(ids, why);
    }
    /// After any edit: takes up the stored order and updates every unit. A caller that holds the
    /// engine's critical region leaves the units' slow work, such as reading the impulse file, to
    /// `finishUpdates` once it has left it.
    enum class SlowWork { now, later };
    void syncWithPreset(SlowWork slowWork = SlowWork::now);
    void finishUpdates();
    /// After an edit of one unit's record: switches it on or off and applies its type, mode or
    /// model.
    void updateUnit(FXId id) { updateUnits({&id, 1}); }
    /// The same after an edit of the unit's own controls, outside the engine lock: a unit whose
    /// effect is replaced or switched off while the chain plays glides out first.
    void switchUnit(FXId id) { switchUnits({&id, 1}); }
    void updateInserts() { updateUnits(OSHelpers::FX::insertIds); }
    /// The same after an edit of a slot's type, outside the engine lock: a slot whose effect is
    /// replaced while the chain plays glides out, takes up the new one and glides back in.
    void switchInserts() { switchUnits(OSHelpers::FX::insertIds); }
    void updateEqualizers() { updateUnits(OSHelpers::FX::eqIds); }

    /// Reads the file that the record names, even if it was read before, and prepares it.
    void loadImpulse();
    /// Reads the file of this name before the record names it, as an undo does ahead of the
    /// engine lock; `prepareImpulse` takes it up once the record does.
    void readImpulse(std::string_view name) { impulses.load(name); }
    /// After an edit of the impulse's pitch or envelope.
    void prepareImpulse();
    /// Null while nothing is loaded.
    std::shared_ptr<const Kivo::ImpulseSamples> impulseSamples() const {
        return impulses.samples();
    }

    /// After a load, or an edit of a glitch pattern.
    void refreshGlitchCurveTables();
    /// Draws one pattern of the glitch into the table that it plays, while the editor draws it;
    /// a glitch that is off takes it up when it is switched on. Not for the audio thread.
    void drawGlitchPattern(int pattern, std::span<const EnvelopeNode> nodes);

    // For editors.

    /// Null when the unit is no `Effect`.
    template <class Effect = Kivo::IEffect>
    Effect* effect(FXId id) const {
        const auto& unit = units[size_t(id)];
        return unit ? dynamic_cast<Effect*>(&unit->effect()) : nullptr;
    }
    InsertFx& insert(int slot) const {
        return *effect<InsertFx>(OSHelpers::FX::insertIds[size_t(slot)]);
    }

    Kivo::GroupMeters meters;

private:
    void updateUnits(std::span<const FXId> ids, SlowWork slowWork = SlowWork::now);
    void switchUnits(std::span<const FXId> ids);
    /// Outside the engine lock: the meters' taps of a group that has come into use grow.
    void growTaps();
    void withUnit(FXId id, auto action);
    void forEachEffect(auto action);

    const FXGroupSetup setup;
    Kivo::ImpulseLoader impulses{setup};
    std::array<std::unique_ptr<Kivo::GroupUnit>, OSHelpers::FX::numFXIds> units;
    /// Each unit's switch in the record, read on every tick.
    std::array<const uint8_t*, OSHelpers::FX::numFXIds> enabledBytes{};
    Kivo::FXChain chain{setup, meters};
    Kivo::Relaxed<float> latestTempo = 120.0f; ///< for the updates
    bool tapsWanted = false; ///< the group came into use, and its taps wait for their room
};
