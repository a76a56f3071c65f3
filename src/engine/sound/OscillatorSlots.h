/// The 64 oscillator slots: the generators that the image asks for, and the samples that they play.
/// The audio thread plays them; everything that changes one needs the engine lock, and no voice
/// may be sounding in a slot that is released or created.
#pragma once

#include "dsp/generators/OscillatorGenerators.h"
#include "engine/sound/SlotMask.h"
#include "engine/sound/SoundContext.h"

struct OscillatorSlot {
    enum class LoadStatus { ok, needsUpdate, outOfMemory, unknownExpansion, missing, corrupt };

    /// What the choice of a variation and of a neighbouring sample remembers from note to note.
    struct PlayState {
        int lastVariation = 0;
        int64_t quickRepeatEnd = 0; ///< the tick until which random variations go in turn
        int shiftCounter = 0;
    };

    /// It can sound: it has generators, and their sample if they need one.
    bool isLoaded() const { return !generators.empty() && (isSynthetic() || multisample); }
    bool isSynthetic() const { return !generators.empty() && Kivo::isSynthetic(type); }

    /// Sounding voices move to the nearest zones of the new sample. Not on the audio thread.
    void setMultisample(Kivo::Multisample::Ptr sample);
    const Kivo::Multisample::Ptr& getMultisample() const { return multisample; }

    Kivo::OscillatorGenerators generators;
    Kivo::OscillatorType type{}; ///< of the generators; the image may already ask for another
    PlayState playState;

    // The loaders' account.
    juce::String loadedName;
    LoadStatus status = LoadStatus::ok;
    juce::String missingFolder; ///< of a sample that was not found

private:
    Kivo::Multisample::Ptr multisample;
};

namespace Kivo {

class OscillatorSlots {
public:
    explicit OscillatorSlots(SoundContext& context) : context(context) {}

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

    /// The lowest slot below this one that plays a sample of the same name. Only that one loads it.
    std::optional<int> findSlotWithSameSample(int slot) const;
    /// After loading: hands each sample on to the higher slots that name it.
    void shareLoadedSamples();
    void resetOscillatorStates();

    /// The content folder of the first loaded sample that is not built in; empty when none is.
    juce::String getSampleContentFolder() const;

    /// Hands the slot's generators what is not modulated.
    void applySettings(int slot);
    /// Works out `audible` from the mute and solo switches.
    void updateMuteAndSolo();
    SlotMask audible() const { return audibleSlots; }

private:
    SoundContext& context;
    std::array<OscillatorSlot, numOscillators> slots;
    SlotMask audibleSlots;
};

} // namespace Kivo
