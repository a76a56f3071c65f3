#include "framework/caches/ExpansionNameCache.h"

void ExpansionNameCache::scan() {
    const juce::ScopedLock scanning(scanLock);
    juce::StringArray names;
    for (const auto& folder : getFolders())
        forEachChild(folder, false, juce::File::findDirectories,
                     [&](const juce::File& child) { names.add(child.getFileName()); });
    publish({std::move(names)});
}
