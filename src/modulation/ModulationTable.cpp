/*
 * Sizes the table as one voice-independent value for each destination, followed by a block of
 * layer values for each voice, and zeroes all of it or one destination.
 */
#include "modulation/ModulationTable.h"

namespace Kivo {

ModulationTable::ModulationTable()
    : values(numModDests + numVoices * valuesPerVoice), stamps(values.size()) {}

void ModulationTable::clear() {
    // The stamps can stay: a later write in the same tick adds to zero, which gives the same
    // value.
    for (size_t at = 0; at < values.size(); ++at)
        store(at, 0.0f);
}

void ModulationTable::clear(int index) {
    store(element(index, voiceIndependent), 0.0f);
    if (isLayerDest(index))
        for (int voice = 0; voice < numVoices; ++voice)
            store(element(index, voice), 0.0f);
}

} // namespace Kivo
