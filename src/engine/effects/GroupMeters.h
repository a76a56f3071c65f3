/// What an effect group shows of itself: levels along the chain, and taps around some units. The
/// audio thread writes; editors read without a lock.
#pragma once

#include "dsp/core/EffectMemory.h"
#include "dsp/core/Relaxed.h"
#include "dsp/core/taps/MotionTaps.h"
#include "dsp/core/taps/ScopeFifo.h"
#include "model/effects/EffectUnits.h"
#include "model/effects/InsertTypes.h"

#include <array>

class InsertFx;

struct FXUnitTaps {
    enum class Mode { off, inputOutputAndDifference, outputOnly };

    void feedInput(Kivo::StereoBlock block, int interval);
    void feedOutput(Kivo::StereoBlock block, int interval);

    Kivo::ScopeFifo input, output, difference;
    Kivo::Relaxed<Mode> mode = Mode::off; ///< set by the unit's visualizer
};

namespace Kivo {

class IEffect;
class SpectrumFifo;
namespace fx {
class OttMeters;
struct GlitchTaps;
struct ParticleTaps;
} // namespace fx

/// Peaks that the group only ever raises: whoever shows them lowers them.
struct LevelPair {
    void raiseTo(StereoBlock block);

    Relaxed<float> left, right;
};

/// The gain and level traces of a dynamics insert, and the switch that feeds them; all null for
/// the other types.
struct DynamicsTaps {
    ScopeFifo* gain = nullptr;
    ScopeFifo* level = nullptr;
    Relaxed<bool>* enabled = nullptr;
};

/// The traces that an analyzer insert feeds its oscilloscope, vector scope and spectrum from, and
/// the switch that feeds them; all null for a slot without one.
struct AnalyzerTaps {
    ScopeFifo* scope = nullptr;
    ScopeFifo* vector = nullptr;
    SpectrumFifo* spectrum = nullptr;
    Relaxed<bool>* listening = nullptr;
};

/// The positions that an insert's picture follows: the wah's cutoffs of its left and right side,
/// as shares of the sample rate, or the rotary's drum in turns and its horn in sixteenths of a
/// turn; none for the other types and for a null member. Of the member wherever it is held.
MotionTaps motionTapsOf(const IEffect* member, InsertType type);

class GroupMeters {
public:
    /// Null but for the inserts, the delay and the reverb.
    FXUnitTaps* tapsOf(OSHelpers::FX::FXId id);
    /// Those of the insert slot's member of this type, which this builds if need be. Not for the
    /// audio thread.
    DynamicsTaps dynamicsTapsOf(OSHelpers::FX::FXId insert, InsertType type);
    /// Those of the insert slot's analyzer, which this builds if need be. Not for the audio
    /// thread.
    AnalyzerTaps analyzerTapsOf(OSHelpers::FX::FXId insert);
    /// Those of the insert slot's member of this type, which this builds if need be. Not for the
    /// audio thread.
    MotionTaps motionTapsOf(OSHelpers::FX::FXId insert, InsertType type);
    /// The band gains of the group's three-band compressor; null for a group without one.
    fx::OttMeters* otterMeters() const { return otter; }
    /// The grains of the group's particle unit; null for a group without one.
    const fx::ParticleTaps* particleTaps() const { return particle; }
    /// The play position of the group's glitch; null for a group without one.
    fx::GlitchTaps* glitchTaps() const { return glitch; }
    /// Once, by the group that owns the slots and the units.
    void attachInsert(OSHelpers::FX::FXId insert, InsertFx& slot);
    void attachOtter(fx::OttMeters& meters) { otter = &meters; }
    void attachParticle(const fx::ParticleTaps& taps) { particle = &taps; }
    void attachGlitch(fx::GlitchTaps& taps) { glitch = &taps; }

    /// The taps of an unused group hold next to nothing and are switched off.
    bool areTapsGrown() const { return grown; }
    /// Outside the engine lock: the room that the taps need to grow to a view's size; null once
    /// they have had it, as they keep it.
    EffectMemoryPtr makeTapRoom() const;
    /// Under the engine lock, and without a heap call: grows the taps, taking up what
    /// `makeTapRoom` made, and hands back what is left, to be freed outside the lock.
    EffectMemoryPtr growTaps(EffectMemoryPtr room);
    /// Under the engine lock.
    void shrinkTaps();

    Relaxed<bool> metering = false; ///< set while an editor shows `chainLevels`
    /// The group's input, then the output of each chain position.
    std::array<LevelPair, FX_CHAIN_PROP::maxLength + 1> chainLevels;

private:
    static constexpr size_t tapsPerSet = 3;
    static constexpr size_t numTapSets = numInsertSlots + 2;

    IEffect* memberOf(OSHelpers::FX::FXId insert, InsertType type);
    /// Every tap of every set, in one order.
    std::array<ScopeFifo*, numTapSets * tapsPerSet> everyTap();
    std::array<const ScopeFifo*, numTapSets * tapsPerSet> everyTap() const;

    std::array<FXUnitTaps, numTapSets> taps;
    std::array<InsertFx*, numInsertSlots> inserts{};
    fx::OttMeters* otter = nullptr;
    const fx::ParticleTaps* particle = nullptr;
    fx::GlitchTaps* glitch = nullptr;
    bool grown = false;
};

} // namespace Kivo
