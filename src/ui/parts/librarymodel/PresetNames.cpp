/*
 * Turns the text of the rename editor into a file name and an id, leaving the disk alone.
 */
#include "ui/parts/librarymodel/PresetNames.h"

#include "model/tables/PresetCategories.h"

namespace Kivo::Librarian {
namespace {

constexpr const char* illegalCharacters = "\"#@,;:<>*^|?\\/";

bool isUncategorised(const juce::String& name) {
    return name.startsWith("-- ") || !hasCategoryPrefix(name.toStdString());
}

} // namespace

juce::String listIllegalNameCharacters() {
    juce::StringArray characters;
    for (const auto* c = illegalCharacters; *c != 0; ++c)
        characters.add(juce::String::charToString(juce::juce_wchar(*c)));
    return characters.joinIntoString(" ");
}

std::optional<juce::String> checkTypedName(const juce::String& typed) {
    const auto name = typed.trim();
    // JUCE drops illegal characters and shortens long names here, so any difference from the typed
    // text means refusal.
    if (name.isEmpty() || juce::File::createLegalFileName(name).trim() != name)
        return std::nullopt;
    return name;
}

juce::String makeRenamedFileName(const juce::String& oldName, const juce::String& typedName,
                                 const juce::String& keptCode) {
    // A typed code counts only for a preset that had none; otherwise it stays part of the name
    // behind `keptCode`.
    if (isUncategorised(oldName) && hasCategoryPrefix(typedName.toStdString()))
        return typedName;
    return keptCode + " " + typedName;
}

juce::String makeRenamedId(const juce::String& oldId, const juce::String& newFileName) {
    // "dir/Mine/BA Old" and "BA New" give "dir/Mine/BA New"; the id must contain a "/".
    return oldId.upToLastOccurrenceOf("/", true, false) + newFileName;
}

} // namespace Kivo::Librarian
