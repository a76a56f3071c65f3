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

    /// Why an edit is about to take the unit out of its place.
    enum class Leaving : uint8_t {
        no,
        forGood, ///< the sound passes it by from then on
        toMove,  ///< it comes back at another place
    };

    /// How much of the unit is heard, 0 (passed by) .. 1; audio thread, or under the engine lock.
    /// A unit that joins a playing chain, or is switched, glides between the two.
    float presence = 0.0f;
    /// Set by an edit that is about to take the unit out: it glides to 0 first.
    std::atomic<Leaving> leaving = Leaving::no;
    /// Audio thread: from the start of a move until the unit is fully heard at its new place.
    bool moving = false;
    /// Audio thread: what the unit makes of its input's loudness, read just before it moves.
    /// Each channel apart, so that a unit that pans keeps its place in the stereo image.
    struct Loudness {
        std::array<double, 2> input{}, output{}; ///< summed power, left and right
        Kivo::Stereo gain = 1.0f;                ///< of amplitude
    } loudness;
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
    /// Whether the chain has rung out and waits for sound.
    bool isAsleep() const { return detector.isSilent(); }

    /// Lets these units glide out of the sound, and returns once they have, or once blocks stop
    /// coming. For the thread that edits the chain next, outside the engine lock. Units that move
    /// are first read for what they make of their input's loudness, which then stands in for each
    /// where it is passed by: the chord neither swells towards the passed-by sound nor dips, and at
    /// its new place the unit takes over again.
    void fadeOut(std::span<const OSHelpers::FX::FXId> ids,
                 FXChainEntry::Leaving why = FXChainEntry::Leaving::forGood);

    /// How long a unit takes to come in or go out.
    static constexpr float glideSeconds = 0.01f;

private:
    struct Order {
        std::array<FXChainEntry*, FX_CHAIN_PROP::maxLength> positions{};
        int length = 0;

        bool operator==(const Order&) const = default;
    };

    void run(FXChainEntry& entry, const FX_CHAIN_FX_PROP& position, StereoBlock bus, float tempo,
             bool readingLoudness);
    void processUnit(FXChainEntry& entry, const FX_CHAIN_FX_PROP& position, StereoBlock bus);
    /// Feeds the unit the input at its presence (a moving unit more of it) and mixes its output in
    /// at its share, while the presence moves towards `target`.
    void glide(FXChainEntry& entry, const FX_CHAIN_FX_PROP& position, StereoBlock bus,
               float target);
    /// The presence one frame on, from `presence` towards `target`.
    float glideStep(float presence, float target) const;
    /// Whether a unit that is heard sounds with no input, so that the chain must not sleep.
    bool soundsByItself() const;
    /// While units move, the chain's output is turned by the loudness each had against its input
    /// before, as far as it is passed by.
    void holdLevel(StereoBlock bus);
    /// Counts the frames that the units' loudness has been read over, and ends the reading.
    void readLoudness(int frames);
    /// Waits for `done`, or until blocks stop coming; false when they did.
    template <typename Done>
    bool waitForBlocks(Done done) const;

    const FXGroupSetup& setup;
    GroupMeters& meters;
    std::array<FXChainEntry, OSHelpers::FX::numFXIds> entries;
    Order order;
    SilenceDetector detector;
    SplitGlide splitGlide;
    /// Set by an edit that moves units, before they go; taken back once they have new places.
    std::atomic<bool> moveAsked = false;
    /// The audio thread's word that it has read every unit's loudness for the move.
    std::atomic<bool> loudnessRead = false;
    int framesRead = 0;                  ///< audio thread, towards `loudnessRead`
    Stereo heldGain = 1.0f;              ///< on the chain's output, at the end of the last block
    bool wasAsleep = true;               ///< before this block
    std::atomic<uint32_t> blocksRun = 0; ///< for an editor that waits for a glide
};

} // namespace Kivo
