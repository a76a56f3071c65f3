/// Runs a group's units in the stored order, and lets the group sleep once it has rung out. Audio
/// thread, except where noted.
#pragma once

#include "dsp/core/IEffect.h"
#include "dsp/core/stages/SilenceDetector.h"
#include "engine/effects/FXGroupSetup.h"
#include "engine/effects/GroupMeters.h"
#include "engine/effects/inserts/BandSplit.h"

#include <array>
#include <memory>

/// A unit as the chain sees it. Its crossovers travel with it when the order changes.
struct FXChainEntry {
    bool isOn() const { return *enabled != 0 && !(lock && lock->globalOff()); }

    Kivo::IEffect* effect = nullptr;
    const uint8_t* enabled = nullptr;
    const Kivo::SectionLock* lock = nullptr; ///< filter, delay and reverb only
    FXUnitTaps* taps = nullptr;
    const INSERT_FX_PROP* insert = nullptr;     ///< insert slots only
    std::unique_ptr<Kivo::BandSplit> bandSplit; ///< likewise
};

namespace Kivo {

class FXChain {
public:
    FXChain(const FXGroupSetup& setup, GroupMeters& meters) : setup(setup), meters(meters) {}

    /// Names the effect that plays a unit, before audio starts.
    void attach(OSHelpers::FX::FXId id, IEffect& effect);

    /// Takes up the stored order; a name that is unknown or repeated lets the sound pass. Takes the
    /// engine lock when the order has changed. Not for the audio thread.
    void rebuild();

    /// At most `maxSubBlock` frames, in place. False when the group is asleep, so that there is
    /// nothing to mix.
    bool process(StereoBlock bus, float tempo);

    void fallAsleep() { detector.reset(); }

private:
    struct Order {
        std::array<FXChainEntry*, FX_CHAIN_PROP::maxLength> positions{};
        int length = 0;

        bool operator==(const Order&) const = default;
    };

    void run(FXChainEntry& entry, const FX_CHAIN_FX_PROP& position, StereoBlock bus, float tempo);
    void processUnit(FXChainEntry& entry, const FX_CHAIN_FX_PROP& position, StereoBlock bus);

    const FXGroupSetup& setup;
    GroupMeters& meters;
    std::array<FXChainEntry, OSHelpers::FX::numFXIds> entries;
    Order order;
    SilenceDetector detector;
    SplitGlide splitGlide;
};

} // namespace Kivo
