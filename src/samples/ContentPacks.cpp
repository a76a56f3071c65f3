/*
 * Finds one pack by name or lists them all, in both cases straight from the library's samples
 * folder.
 */
#include "samples/ContentPacks.h"

#include "base/files/Paths.h"
#include "base/text/NaturalOrder.h"
#include "base/text/Text.h"

namespace Kivo {

std::optional<ContentPack> findContentPack(const juce::String& name) {
    // The leading dot rules out "." and ".." along with hidden folders, and the slash rules out
    // anything deeper than the top level.
    if (name.isEmpty() || name.startsWithChar('.') || name.containsChar('/'))
        return std::nullopt;
    const auto named = childInside(Paths::folder(Paths::InLibrary::samples), name);
    // An empty File is no directory, so a name for which childInside gives nothing ends as nullopt
    // too.
    if (const auto folder = withCaseOnDisk(named.value_or(juce::File())); folder.isDirectory())
        return ContentPack{folder};
    return std::nullopt;
}

juce::StringArray getContentPackNames() {
    juce::StringArray names;
    for (const auto& folder :
         listInNaturalOrder(Paths::folder(Paths::InLibrary::samples), juce::File::findDirectories))
        names.add(folder.getFileName());
    return names;
}

juce::Array<juce::File> listInNaturalOrder(const juce::File& folder,
                                           juce::File::TypesOfFileToFind types) {
    if (!folder.isDirectory())
        return {};
    auto entries = folder.findChildFiles(types | juce::File::ignoreHiddenFiles, false);
    std::ranges::sort(entries, [](const juce::File& a, const juce::File& b) {
        const auto order = compareSampleNames(utf8View(a.getFileName()), utf8View(b.getFileName()));
        // Names that compare as equal are ordered by file, which keeps the result the same from
        // call to call.
        return order != 0 ? order < 0 : a < b;
    });
    return entries;
}

} // namespace Kivo
