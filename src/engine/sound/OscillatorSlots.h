/// The 64 oscillator slots: the generators that the image asks for, and the samples that they play.
/// The audio thread plays them; everything that changes one needs the engine lock, and no voice
/// may be sounding in a slot that is released or created.
#pragma once

#include "dsp/generators/OscillatorGenerators.h"
#include "engine/sound/SlotMask.h"
#include "engine/sound/SoundContext.h"
#include "engine/sound/voices/FedControls.h"
#include "samples/loading/SampleLoader.h"

namespace Kivo {
class OscillatorSlots;
}

struct OscillatorSlot {
    /// What the choice of a variation and of a neighbouring sample remembers from note to note.
    struct PlayState {
        int lastVariation = 0;
        int64_t quickRepeatEnd = 0; ///< the tick until which random variations go in turn
        int shiftCounter = 0;
    };

    /// It can sound: it has generators, and their sample if they need one.
    bool isLoaded() const { return !generators.empty() && (isSynthetic() || getMultisample()); }
    bool isSynthetic() const { return !generators.empty() && Kivo::isSynthetic(type); }

    /// Sounding voices move to the nearest zones of the new sample. Returns the one that they
    /// leave, which must not be freed on the audio thread, and with `Leaving::fades` not before
    /// `generators.framesLeftToLeave()` is 0.
    Kivo::LoadedSample setSample(
        Kivo::LoadedSample loaded,
        Kivo::SampleGeneratorBase::Leaving leaving = Kivo::SampleGeneratorBase::Leaving::stops);
    /// With the outcome of its loading.
    const Kivo::LoadedSample& getSample() const { return sample; }
    const Kivo::Multisample::Ptr& getMultisample() const { return sample.multisample; }

    Kivo::OscillatorGenerators generators;
    Kivo::OscillatorType type{}; ///< of the generators; the image may already ask for another
    PlayState playState;
    juce::String loadedName;

private:
    friend class Kivo::OscillatorSlots;

    Kivo::LoadedSample sample;
    /// The slots' word of failed loads, which `setSample` keeps, and this slot's bit in it.
    uint64_t* failures = nullptr;
    uint64_t failureBit = 0;
};

namespace Kivo {

class OscillatorSlots {
public:
    explicit OscillatorSlots(SoundContext& context);
    OscillatorSlots(const OscillatorSlots&) = delete;
    OscillatorSlots& operator=(const OscillatorSlots&) = delete;

    OscillatorSlot& operator[](int slot) { return slots[size_t(slot)]; }
    const OscillatorSlot& operator[](int slot) const { return slots[size_t(slot)]; }
    auto begin() const { return slots.begin(); }
    auto end() const { return slots.end(); }

    /// Empties the slot. Its sample is freed unless another slot plays it too.
    void releaseOscillator(int slot);
    /// Releases the slot and builds the generators for its type and name, still without a sample.
    /// A name that selects nothing leaves it empty. False, and logged, when memory ran out.
    bool createGenerator(int slot);
    /// The same for all slots; returns for how many memory ran out.
    int createGenerators();

    /// Loads the samples of all slots in parallel, after `createGenerators`.
    void loadSamples(const LoadContext& loading);

    // One slot is loaded in three steps, so that the slow one needs no lock.

    /// What the slot would have to load under this name; nothing when it would play no sample.
    std::optional<SampleRequest> findSampleFile(int slot, OscillatorType type,
                                                const OSC_NAME_PRESET& name) const;
    /// A lower slot's copy, or else a fresh one from the disk.
    LoadedSample fetchSample(const SampleRequest& request, const LoadContext& loading) const;
    /// Hands the sample to every slot that names it.
    void shareLoadedSample(const SampleRequest& request, const LoadedSample& sample);

    void resetOscillatorStates();

    /// Whether the loading of some slot's sample failed. One word, for the audio thread's look at
    /// every block, which would otherwise walk all 64 slots through cold memory.
    bool anyLoadFailed() const { return failedLoads != 0; }

    /// In bytes; what several slots share counts once.
    uint64_t getSampleMemory() const;
    /// The content folder of the first loaded sample that is not built in; empty when none is.
    juce::String getSampleContentFolder() const;

    /// Hands the slot's generators what is not modulated.
    void applySettings(int slot);
    /// Works out `audible` from the mute and solo switches.
    void updateMuteAndSolo();
    SlotMask audible() const { return audibleSlots; }

    /// What the feed last gave the voice that a display of the slot follows. The audio thread
    /// writes it and the displays read it, each without waiting for the other.
    FedControls& fedControls(int slot) const { return fed[size_t(slot)]; }

private:
    /// What the generators that the slot has now are to play.
    std::optional<SampleRequest> requestOf(int slot) const;
    bool asksFor(int slot, const SampleRequest& request) const;
    void linkFailures(int slot);

    SoundContext& context;
    std::array<OscillatorSlot, numOscillators> slots;
    SlotMask audibleSlots;
    uint64_t failedLoads = 0; ///< bit o: slot o's sample failed to load
    static_assert(numOscillators <= 64);
    mutable std::array<FedControls, numOscillators> fed;
};

} // namespace Kivo
