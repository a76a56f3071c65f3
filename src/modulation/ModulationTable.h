/// The current offset of every modulation destination. Routes write it and the sound reads it on
/// the audio thread; the editor may `peek` from the message thread.
#pragma once

#include "model/Limits.h"
#include "modulation/DestIndex.h"

#include <atomic>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Kivo {

/// The values of one block, read by name: `values[LayerDest::pan]`. Valid as long as its table.
template <class Dest>
class DestValues {
public:
    explicit DestValues(const float* block) : values(block) {}
    float operator[](Dest dest) const { return values[positionOf(dest)]; }

private:
    const float* values;
};

/// Every destination has one voice-independent value; those of layers also have one for each
/// voice. The values of one block, or of one voice in one layer, lie side by side in memory.
///
/// Nothing is cleared from tick to tick. The first route that reaches a value in a tick replaces
/// it, later ones add to it, and a value that no route reaches stays as it is.
class ModulationTable {
public:
    static constexpr int numVoices = maxVoices;
    /// In place of a voice number: the value that belongs to no voice.
    static constexpr int voiceIndependent = numVoices;

    ModulationTable();

    float operator[](GlobalDest dest) const { return value(destIndex(dest)); }
    float operator[](ArpGateDest dest) const { return value(destIndex(dest)); }

    DestValues<OscDest> osc(int osc) const { return block<OscDest>(destIndex(osc, OscDest{})); }

    /// What the preset's global routes do to a layer, or with `voice` what the layer's own routes
    /// do to that voice. The sound of a voice follows the sum of the two.
    DestValues<LayerDest> layer(int layer, int voice = voiceIndependent) const {
        return block<LayerDest>(destIndex(layer, LayerDest{}), voice);
    }

    DestValues<GroupDest> group(int group) const {
        return block<GroupDest>(destIndex(group, GroupDest{}));
    }

    DestValues<InsertDest> insert(int group, int slot) const {
        return block<InsertDest>(destIndex(group, slot, InsertDest{}));
    }

    float value(int index, int voice = voiceIndependent) const {
        return values[element(index, voice)];
    }

    /// `value` for other threads than the audio thread; it may be one tick old.
    float peek(int index, int voice = voiceIndependent) const {
        auto& cell = const_cast<float&>(values[element(index, voice)]);
        return std::atomic_ref(cell).load(std::memory_order_relaxed);
    }

    /// Starts a new generation: call it once before the routes of a tick are evaluated.
    void beginTick() { ++generation; }

    /// Enters one route's contribution for this tick.
    void write(int index, int voice, float contribution) {
        const auto at = element(index, voice);
        store(at, stamps[at] == generation ? values[at] + contribution : contribution);
        stamps[at] = generation;
    }

    /// Zeroes everything.
    void clear();

    /// Zeroes one destination for all voices, so that a removed route leaves nothing behind.
    void clear(int index);

private:
    static size_t element(int index, int voice) {
        assert(index >= noDest && index < numModDests && voice >= 0 && voice <= voiceIndependent);
        if (voice == voiceIndependent)
            return static_cast<size_t>(index);

        assert(isLayerDest(index));
        return static_cast<size_t>(numModDests + voice * valuesPerVoice + index -
                                   DestBlock::firstLayer);
    }

    template <class Dest>
    DestValues<Dest> block(int first, int voice = voiceIndependent) const {
        return DestValues<Dest>(&values[element(first, voice)]);
    }

    void store(size_t at, float newValue) {
        std::atomic_ref(values[at]).store(newValue, std::memory_order_relaxed);
    }

    static constexpr int valuesPerVoice = DestBlock::firstGroup - DestBlock::firstLayer;

    std::vector<float> values;
    /// The generation that last wrote each value. It is wide enough that a voice which starts
    /// after a pause never takes the value of its predecessor for one of this tick.
    std::vector<uint32_t> stamps;
    uint32_t generation = 0;
};

} // namespace Kivo
