/*
 * Turns a preset's folder and name into the path of its preview. Lookups by folder and name meet
 * in previewAt, which picks the user presets folder or the content layout and answers with the
 * empty file when childInside yields nothing. The folders are passed in, so no state is kept here.
 * Results are plain paths: only findPreviewFile looks whether a file exists.
 */
#include "library/previews/PreviewPaths.h"

#include "base/files/Paths.h"
#include "library/PresetPath.h"

namespace Kivo {
namespace {

constexpr char userExtension[] = ".ogg";
constexpr char contentExtension[] = ".nksf.ogg";
constexpr char previewsFolder[] = ".previews";

/// The name is appended whole: the text after its last dot belongs to it.
juce::File previewAt(const PreviewFolders& folders, const juce::String& folder,
                     const juce::String& name) {
    // The names come from lists and preferences: none may lead out of the preview folders.
    if (folder == PresetNames::userFolder)
        return childInside(folders.userPresets, name + userExtension).value_or(juce::File());
    const auto previews = contentPreviewFolder(folders, folder);
    if (previews == juce::File())
        return {};
    return childInside(previews, name + contentExtension).value_or(juce::File());
}

} // namespace

juce::File contentPreviewFolder(const PreviewFolders& folders, const juce::String& folder) {
    // An empty name would leave the path starting at the slash, and a slash in the name would add
    // a level.
    if (folder.isEmpty() || folder.containsChar('/'))
        return {};
    return childInside(folders.nks, folder + "/" + previewsFolder).value_or(juce::File());
}

PreviewFolders PreviewFolders::current() {
    return {.userPresets = Paths::folder(Paths::InUserFolder::presets),
            .nks = Paths::folder(Paths::InLibrary::nks)};
}

juce::File previewFileFor(const PreviewFolders& folders, const juce::String& folder,
                          const juce::String& itemName) {
    if (folder.isEmpty() || itemName.isEmpty() || itemName.containsChar('/'))
        return {};
    return previewAt(folders, folder, PresetPath::withoutUnknownPrefix(itemName));
}

juce::File findPreviewFile(const PreviewFolders& folders, const juce::String& relativePath) {
    const auto tokens = juce::StringArray::fromTokens(relativePath, "/", "");
    // Exactly one slash with text on both sides: "Bass/Deep" passes, "Deep", "Bass/" and "a/b/c"
    // do not.
    if (tokens.size() != 2 || tokens[0].isEmpty() || tokens[1].isEmpty())
        return {};
    if (const auto listed = previewAt(folders, tokens[0], tokens[1]); listed.existsAsFile())
        return listed;
    // This path is returned unchecked, so the caller must test that the file exists.
    return previewFileFor(folders, tokens[0], tokens[1]);
}

juce::File userPreviewFileFor(const juce::File& preset) {
    // Only the text after the last dot is replaced: "Pad 1.5.abc" gives "Pad 1.5.ogg", as
    // previewAt does for "Pad 1.5".
    return preset.withFileExtension(userExtension);
}

juce::String presetNameOfContentPreview(const juce::File& preview) {
    const auto name = preview.getFileName();
    // "Deep.nksf.ogg" gives "Deep". The comparison minds case.
    return name.endsWith(contentExtension)
               ? name.dropLastCharacters(juce::String(contentExtension).length())
               : juce::String();
}

juce::File contentPreviewFileFor(const PreviewFolders& folders, const juce::File& preset) {
    return previewFileFor(folders, preset.getParentDirectory().getFileName(),
                          preset.getFileNameWithoutExtension());
}

} // namespace Kivo
