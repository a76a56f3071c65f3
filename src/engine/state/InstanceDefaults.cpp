/*
 * Builds a fresh set of instance records and overwrites chosen fields from the preferences and
 * settings; what is not assigned here keeps the records' own default.
 */
#include "engine/state/InstanceDefaults.h"

#include "framework/caches/NameCaches.h"
#include "services/DisplayTexts.h"

namespace Kivo {

InstanceRecords makeInstanceDefaults(const Preferences& preferences, const Settings& settings) {
    InstanceRecords records;
    // Taken over as it is, whereas the retro skin is taken only if the skin cache knows it.
    records.ui.skin.assign(preferences.defaultSkin.get());
    if (const auto skin = preferences.defaultRetroSkin.get();
        SkinNameCacheRetro::getInstance()->hasSkin(skin))
        records.ui.retroSkin.assign(skin);
    records.ui.keyboardShown = preferences.keyboardExpanded;
    // The page is stored as the hash of its name; without this preference the record's own start
    // page stays.
    if (preferences.startRetro)
        records.ui.currentPage = hashString("retro");

    records.librarian.resultRowHeight = settings.defaultFontSize;
    records.retroLibrarian.resultRowHeight = settings.defaultFontSize;
    records.librarian.groupsExpanded = static_cast<uint8_t>(preferences.defaultGroupExpanded);
    records.librarian.groupsAsIcons = static_cast<uint8_t>(preferences.defaultGroupIcons);

    records.sound.previewVolume = preferences.defaultPreviewVolume;
    records.sound.previewEnabled = preferences.defaultPreview;
    records.sound.arpSync = static_cast<ArpSync>(preferences.arpMode);
    return records;
}

} // namespace Kivo
