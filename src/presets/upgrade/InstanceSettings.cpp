/*
 * Brings the settings kept with an instance, such as skin, effect locks and arp sync, up to the
 * current format, each by its own version limit. For a preset only the arp sync value is
 * converted. Instances older than 5.1.4 also change the sound itself, as their global-off locks
 * become disabled effects in the main chain.
 */
#include "presets/upgrade/Conversions.h"
#include "presets/upgrade/FieldEdits.h"

namespace Kivo {
namespace {

constexpr Renaming renamedSkins[] = {
    {"apple [real]", "Apple"},
    {"banana [real]", "Banana"},
    {"black (evil) [real]", "Black (red)"},
    {"black (good) [real]", "Black (blue)"},
    {"blueberry [real]", "Blueberry"},
    {"cherry [real]", "Cherry"},
    {"classic [real]", "Classic"},
    {"clay [real]", "Clay"},
    {"cyan [real]", "Cyan"},
    {"giant y [real]", "Giant Y"},
    {"lime [real]", "Lime"},
    {"orange [real]", "Orange"},
    {"passion fruit [real]", "Maracuja"},
    {"pitaya [real]", "Pitaya"},
    {"white 2", "White"},
    {"white 3", "White"},
};

void upgradeSkinName(INSTANCE_UI_PRESET& ui, int32_t storedVersion) {
    const bool hasNoSkin = ui.skin.empty() || ui.skin == INSTANCE_UI_PRESET{}.skin;
    if (hasNoSkin && storedVersion < 3000)
        ui.skin.assign("White");
    else
        rename(ui.skin, renamedSkins);
}

/// An instance could once force three of the main effects off. Now the sound itself says so.
void resolveGlobalOff(SectionLock& lock, auto& unit) {
    if (lock.globalOff())
        unit.enabled = 0;
    // The lock is reset whether or not it was forcing the effect off, so nothing else it held
    // survives.
    lock = {};
}

} // namespace

void upgradeInstanceRecords(OS_PRESET& image, InstanceRecords& instance, int32_t storedVersion,
                            bool isPreset) {
    auto& sound = instance.sound;

    constexpr auto retiredArpSync = static_cast<ArpSync>(2);
    // An instance stored as 3500 with this value becomes soft here and then hard below, like every
    // instance before 4000. A preset with the same data returns early and stays soft.
    if (storedVersion < 4070 && sound.arpSync == retiredArpSync)
        sound.arpSync = ArpSync::soft;

    if (isPreset)
        return;

    upgradeSkinName(instance.ui, storedVersion);
    if (storedVersion < 4000)
        sound.arpSync = ArpSync::hard;
    if (storedVersion < formatVersion(4, 5, 3))
        sound.mainEffectsLock = 0;
    if (storedVersion < formatVersion(5, 0, 17))
        instance.arpSeq.auditionPatternNotes = 1;
    if (storedVersion < formatVersion(5, 0, 27))
        instance.ui.upgradedViewFlag = 1;
    if (storedVersion < formatVersion(5, 1, 4)) {
        auto& chain = image.mainGroup().chain;
        resolveGlobalOff(sound.mainDelayLock, chain.delay);
        resolveGlobalOff(sound.mainFilterLock, chain.filter);
        resolveGlobalOff(sound.mainReverbLock, chain.reverb);
    }
}

} // namespace Kivo
