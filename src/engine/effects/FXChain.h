/// Runs a group's units in the stored order, and lets the group sleep once it has rung out. Audio
/// thread, except where noted.
#pragma once

#include "dsp/core/IEffect.h"
#include "dsp/core/stages/SilenceDetector.h"
#include "engine/effects/FXGroupSetup.h"
#include "engine/effects/GroupMeters.h"
#include "engine/effects/inserts/BandSplit.h"

#include <array>
#include <atomic>
#include <memory>
#include <span>

class InsertFx;

/// A unit as the chain sees it. Its crossovers travel with it when the order changes.
struct FXChainEntry {
    bool isOn() const { return *enabled != 0 && !(lock && lock->globalOff()); }

    /// How much of the unit is heard, 0 (passed by) .. 1; audio thread, or under the engine lock.
    /// A unit that joins a playing chain, or is switched, glides between the two.
    float presence = 0.0f;
    /// Set by an edit that is about to take the unit out: it glides to 0 first.
    std::atomic<bool> leaving = false;
    /// The audio thread's word that the unit is passed by.
    std::atomic<bool> passedBy = true;

    Kivo::IEffect* effect = nullptr;
    const uint8_t* enabled = nullptr;
    const Kivo::SectionLock* lock = nullptr; ///< filter, delay and reverb only
    FXUnitTaps* taps = nullptr;
    const INSERT_FX_PROP* insert = nullptr;     ///< insert slots only
    const InsertFx* slot = nullptr;             ///< the slot that plays `insert`, if any
    std::unique_ptr<Kivo::BandSplit> bandSplit; ///< likewise
};

namespace Kivo {

class FXChain {
public:
    FXChain(const FXGroupSetup& setup, GroupMeters& meters) : setup(setup), meters(meters) {}

    /// Names the effect that plays a unit, before audio starts.
    void attach(OSHelpers::FX::FXId id, IEffect& effect);
    /// Names the slot behind an insert's effect, whose member's type decides the band split.
    void attachSlot(OSHelpers::FX::FXId id, const InsertFx& slot) {
        entries[size_t(id)].slot = &slot;
    }

    /// Takes up the stored order; a name that is unknown or repeated lets the sound pass. Takes the
    /// engine lock when the order has changed. Not for the audio thread.
    void rebuild();

    /// At most `maxSubBlock` frames, in place. False when the group is asleep, so that there is
    /// nothing to mix.
    bool process(StereoBlock bus, float tempo);

    void fallAsleep() { detector.reset(); }

    /// Lets these units glide out of the sound, and returns once they have, or once blocks stop
    /// coming. For the thread that edits the chain next, outside the engine lock.
    void fadeOut(std::span<const OSHelpers::FX::FXId> ids);

    /// How long a unit takes to come in or go out.
    static constexpr float glideSeconds = 0.01f;

private:
    struct Order {
        std::array<FXChainEntry*, FX_CHAIN_PROP::maxLength> positions{};
        int length = 0;

        bool operator==(const Order&) const = default;
    };

    void run(FXChainEntry& entry, const FX_CHAIN_FX_PROP& position, StereoBlock bus, float tempo);
    void processUnit(FXChainEntry& entry, const FX_CHAIN_FX_PROP& position, StereoBlock bus);
    /// Feeds the unit the input at its presence and mixes its output in at the same share, while
    /// the presence moves towards `target`.
    void glide(FXChainEntry& entry, const FX_CHAIN_FX_PROP& position, StereoBlock bus,
               float target);

    const FXGroupSetup& setup;
    GroupMeters& meters;
    std::array<FXChainEntry, OSHelpers::FX::numFXIds> entries;
    Order order;
    SilenceDetector detector;
    SplitGlide splitGlide;
    bool wasAsleep = true;               ///< before this block
    std::atomic<uint32_t> blocksRun = 0; ///< for an editor that waits for a glide
};

} // namespace Kivo
