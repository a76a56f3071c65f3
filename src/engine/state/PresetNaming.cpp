/*
 * Fills in a loaded preset's name, initial name and folder from its file's name and place.
 * nameAfterFile leads: it sets the name, then picks the folder through the library or from the
 * directory.
 */
#include "engine/state/PresetNaming.h"

#include "base/text/Text.h"
#include "model/tables/PresetCategories.h"

namespace Kivo {

constexpr char factoryFolder[] = "Factory Presets";
constexpr char expansionPrefix[] = "XP";

bool nameAfterExpansion(PROPERTIES_PRESET& properties, const juce::String& sampleFolder,
                        const juce::String& title, const juce::String& folderHint,
                        const LibraryLink& library) {
    const auto expansion = library.findExpansionName(sampleFolder, title, folderHint);
    // Without a match the properties stay as they were.
    if (expansion) {
        properties.folder.assign(*expansion);
        properties.initialName.clear();
    }
    return expansion.has_value();
}

void nameAfterFileName(PROPERTIES_PRESET& properties, const juce::File& file) {
    // The string copies the characters before the temporary that the view points into is gone.
    std::string name(utf8View(file.getFileNameWithoutExtension()));
    if (!hasCategoryPrefix(name))
        name.insert(0, std::string(getCategoryCode(unknownCategory)) + " ");
    properties.name.assign(name);
}

void nameAfterFile(PROPERTIES_PRESET& properties, const juce::File& file,
                   const juce::String& sampleFolder, const LibraryLink& library) {
    const auto title = file.getFileNameWithoutExtension();
    const auto folder = file.getParentDirectory().getFileName();

    // Must come first, since an empty initial name is filled from the name set here.
    nameAfterFileName(properties, file);
    if (properties.initialName.empty())
        properties.initialName.assign(properties.name.view());

    // Only an unfiled preset is looked up as an expansion's. A directory containing the factory
    // name, though, replaces even a folder that was stored.
    const bool unfiled = properties.folder.empty() || properties.folder == factoryFolder;
    if (unfiled && folder.startsWith(expansionPrefix))
        nameAfterExpansion(properties, sampleFolder, title, folder, library);
    else if (folder.contains(factoryFolder))
        properties.folder.assign(folder);
}

} // namespace Kivo
