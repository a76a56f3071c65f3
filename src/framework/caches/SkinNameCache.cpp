/*
 * Collects skin names from the source folders and publishes them as one sorted list, while
 * hasSkin() looks at the folders directly.
 */
#include "framework/caches/SkinNameCache.h"

#include "base/files/Paths.h"

namespace Kivo {

void SkinNameCache::scan() {
    const juce::ScopedLock scanning(scanLock);
    const auto from = getSource();
    auto names = getResults();
    // A single folder is read only until it has given names; several folders are read at every
    // scan.
    if (!names.isEmpty() && from.folders.size() == 1)
        return;

    // A folder "Dark" with its "skin.json" and an archive "Dark.zip" give one name, "Dark".
    const auto addIfSkin = [&](const juce::File& child) {
        if (child.isDirectory() ? child.getChildFile("skin.json").existsAsFile()
                                : from.matches(child))
            names.addIfNotAlreadyThere(child.getFileNameWithoutExtension());
    };
    for (const auto& folder : from.folders)
        forEachChild(folder, false, juce::File::findFilesAndDirectories, addIfSkin);

    sortEntries(names);
    publish({std::move(names)});
}

bool SkinNameCache::hasSkin(const juce::String& skinName) const {
    for (const auto& folder : getFolders())
        for (const auto* ending : {"/skin.json", ".zip", ".json"})
            if (childInside(folder, skinName + ending).value_or(juce::File()).existsAsFile())
                return true;
    return false;
}

} // namespace Kivo
