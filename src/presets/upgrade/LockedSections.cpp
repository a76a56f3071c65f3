/*
 * Carries locked sections over from the previous sound into a newly loaded image, overwriting what
 * the image brought. Sections are copied through member pointers; the main effects are taken
 * either as one group or unit by unit.
 */
#include "model/effects/ChainEditing.h"
#include "presets/upgrade/Repairs.h"

namespace Kivo {
namespace {

using OSHelpers::FX::FXId;

void keepMainUnits(FX_CHAIN_PRESET& chain, const FX_CHAIN_PRESET& previous,
                   const INSTANCE_SOUND_PRESET& locks) {
    const auto keep = [&](bool locked, FXId id, auto FX_CHAIN_PRESET::* unit) {
        if (!locked)
            return;
        // A locked unit that the loaded chain lacks is added first, so that the copied settings
        // belong to a unit in the chain. This happens even if the previous chain did not contain
        // it.
        if (!OSHelpers::FX::isInChain(chain, id))
            OSHelpers::FX::addToChain(chain, id);
        chain.*unit = previous.*unit;
    };

    keep(locks.mainReverbLock.locked(), FXId::reverb, &FX_CHAIN_PRESET::reverb);
    keep(locks.mainDelayLock.locked(), FXId::delay, &FX_CHAIN_PRESET::delay);
    keep(locks.mainFilterLock.locked(), FXId::filter, &FX_CHAIN_PRESET::filter);
    keep(locks.tranceGateLock, FXId::tranceGate, &FX_CHAIN_PRESET::tranceGate);
}

} // namespace

void keepLockedSections(OS_PRESET& image, const OS_PRESET& previous,
                        const INSTANCE_SOUND_PRESET& locks) {
    const auto keep = [&](bool locked, auto... sections) {
        if (locked)
            ((image.*sections = previous.*sections), ...);
    };

    keep(locks.filterModLock.locked(), &OS_PRESET::filterMod);
    keep(locks.ampModLock.locked(), &OS_PRESET::ampMod);
    keep(locks.arpLock, &OS_PRESET::arp, &OS_PRESET::arpPattern, &OS_PRESET::sequence);
    keep(locks.vibratoLock, &OS_PRESET::vibrato);
    keep(locks.pitchBendLock, &OS_PRESET::pitchBend);
    keep(locks.portamentoLock, &OS_PRESET::portamento);

    // Only two fields are copied, as the properties also hold the image's own name and version.
    if (locks.voicesLock) {
        image.properties.polyphony = previous.properties.polyphony;
        image.properties.velocityToVolume = previous.properties.velocityToVolume;
    }

    // The group lock includes every unit, so the single locks matter only without it.
    if (locks.mainEffectsLock)
        image.mainGroup() = previous.mainGroup();
    else
        keepMainUnits(image.mainGroup().chain, previous.mainGroup().chain, locks);
}

} // namespace Kivo
