/// An insert slot: to the chain one effect, which passes every call on to the member of the slot's
/// type. Threads as `IEffect`, except where noted.
#pragma once

#include "dsp/core/CriticalRegion.h"
#include "dsp/core/IEffect.h"
#include "engine/effects/Catalogue.h"
#include "model/effects/InsertPreset.h"
#include "modulation/ModulationTable.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>

/// A member is built when it is first asked for and then stays, with its state, so the 85 slots of
/// an instance cost nothing for the types they never play. Without a member the sound passes
/// unchanged.
class InsertFx final : public Kivo::IEffect {
public:
    using Factory = std::unique_ptr<IEffect> (*)(Kivo::InsertType);

    InsertFx(const INSERT_FX_PRESET& record, Kivo::DestValues<Kivo::InsertDest> modulation,
             Factory create = Kivo::createInsertEffect);

    /// The effect that plays a type; null for a byte that names none. Not for the audio thread.
    IEffect* member(Kivo::InsertType type);

    /// After an edit: leaves only the member of the stored type active. Takes the lock only when
    /// that is another member than before. A member with delay memory hands it back, and one that
    /// needs memory waits for `finishActivation`; meanwhile the chain passes the slot by. Not for
    /// the audio thread.
    void updateActivation(Kivo::CriticalRegion& engineLock);
    /// Outside the engine lock: frees the memory handed back, and makes the memory of the member
    /// that waits for it, or the room for the meters of one just switched on, which takes it up
    /// under the lock.
    void finishActivation(Kivo::CriticalRegion& engineLock);

    /// Whether the next `updateActivation` puts another member in the place of the one that plays,
    /// or takes the memory of the one that plays, so that a playing chain lets the slot glide out
    /// first. Not for the audio thread.
    bool switchesMember() const;

    /// Every tick while the slot is on: makes the member that `updateActivation` switched on
    /// current and hands it its controls. Until then one of another type plays on with its own.
    void updateParameters();

    /// The type of the member that plays, which a type just stored waits for while the slot glides
    /// out. Audio thread, or under the engine lock.
    Kivo::InsertType playingType() const { return currentType; }

    /// Those of the member that plays.
    bool needsActivation() const override;
    bool isActive() const override;

    void setParameter(Kivo::ParamIndex index, float value) override;
    float getParameter(Kivo::ParamIndex index) const override;
    void process(Kivo::StereoBlock block) override;
    void restart(int numSamples) override;
    void reset() override;
    int getTailSamples() const override;
    void setSampleRate(float rate) override;
    void setMaxBlockSize(int frames) override;
    void setTempo(float bpm) override;
    void trigger() override;
    void release() override;

private:
    IEffect* builtMember(Kivo::InsertType type) const;
    void forEachBuiltMember(auto action);
    void withCurrent(auto action) const;

    const INSERT_FX_PRESET& record;
    const Kivo::DestValues<Kivo::InsertDest> modulation;
    const Factory create;

    std::mutex building; ///< guards `owned`; the audio thread reads `built` instead
    std::array<std::unique_ptr<IEffect>, Kivo::numInsertTypes> owned;
    std::array<std::atomic<IEffect*>, Kivo::numInsertTypes> built{};

    Kivo::Relaxed<IEffect*> current = nullptr;
    IEffect* activated = nullptr;
    Kivo::InsertType activatedType{};
    bool pending = false;           ///< `activated` waits for its memory, or its meters' room
    Kivo::EffectMemoryPtr freed;    ///< of the member switched off, freed outside the lock
    Kivo::InsertType currentType{}; ///< that of `current`
    std::array<int8_t, INSERT_FX_TYPE_PRESET::extent> pushedSettings{}; ///< those of `current`
};
