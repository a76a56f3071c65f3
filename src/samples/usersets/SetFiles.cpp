/*
 * Renames and deletes sample sets on disk, and takes single audio files out of them. A set hangs
 * together by name, so after checkSetName has vetted the typed text, renameSet has to move both
 * the folder and the set file inside it. deleteAudioFileOfSet loads the set into an engine of its
 * own, drops the zones through removeZonesOfFile and saves before it touches the audio.
 */
#include "samples/usersets/SetFiles.h"

#include "samples/import/ImportNames.h"
#include "samples/import/SetEditing.h"
#include "samples/sets/SampleEditorEngine.h"
#include "samples/usersets/SetNames.h"

namespace OSHelpers::Samples {

NameCheck checkSetName(const juce::File& folder, const juce::String& typed) {
    NameCheck check{.name = typed.trim()};
    const auto& name = check.name;
    // The verdict is still `unchanged` here, its default.
    if (name.isEmpty() || name == folder.getFileName())
        return check;

    const auto refuse = [&](const juce::String& title, const juce::String& message) {
        check.verdict = NameCheck::Verdict::refused;
        check.title = title;
        check.message = message;
        return check;
    };
    // createLegalFileName drops what a file name must not hold, so any difference means that the
    // name is illegal.
    if (juce::File::createLegalFileName(name).trim() != name)
        return refuse(renameRefusedTitle, illegalNameMessage);
    if (name == "." || name == ".." || name.startsWithChar('~'))
        return refuse("Rename Sample", "A sample set can not be named \"" + name + "\".");
    // Counts UTF-8 bytes, not characters: an "ü" takes two.
    if (int(name.getNumBytesAsUTF8()) > longestSetName)
        return refuse("Rename Sample", "The name is too long for a sample set.");
    if (folder.getSiblingFile(name).exists())
        return refuse("Rename Sample", "There is already a sample set named \"" + name + "\".");
    check.verdict = NameCheck::Verdict::accepted;
    return check;
}

Kivo::Result<juce::File> renameSet(const juce::File& folder, const juce::String& name) {
    const auto oldName = folder.getFileName();
    const auto moved = folder.getSiblingFile(name);
    const auto failed = Kivo::Error{"The sample set \"" + oldName + "\" could not be renamed."};
    // A move replaces what it lands on.
    if (moved.exists() || !folder.moveFileTo(moved))
        return failed;
    // Inside the moved folder the set file still has its old name. A folder without a set file
    // counts as renamed all the same.
    const auto oldSetFile = moved.getChildFile(oldName + setFileExtension);
    const auto newSetFile = setFileOf(moved);
    if (oldSetFile.existsAsFile() && (newSetFile.exists() || !oldSetFile.moveFileTo(newSetFile))) {
        // A folder whose set file has another name opens nowhere.
        (void)moved.moveFileTo(folder);
        return failed;
    }
    return newSetFile;
}

Kivo::Result<> deleteSet(const juce::File& folder) {
    // With false, a symbolic link is deleted itself and not followed to its target.
    if (!folder.deleteRecursively(false))
        return Kivo::Error{"The sample set \"" + folder.getFileName() +
                           "\" could not be deleted completely."};
    return {};
}

int removeZonesOfFile(SAMPLE_SETTINGS& settings, const juce::String& fileName) {
    int removed = 0;
    // Both loops run backwards: the indices still to come lie below the removed one, so entries
    // that close up behind it cannot make the loop skip a match.
    for (int variation = int(settings.usedVariations().size()) - 1; variation >= 0; --variation) {
        const auto& zones = settings.variations[size_t(variation)];
        for (int zone = int(zones.usedZones().size()) - 1; zone >= 0; --zone)
            if (zones.zones[size_t(zone)].path.toString() == fileName) {
                removeZone(settings, variation, zone);
                ++removed;
            }
    }
    return removed;
}

Kivo::Result<> deleteAudioFileOfSet(const juce::File& audioFile) {
    const auto failed =
        Kivo::Error{"The audio file \"" + audioFile.getFileName() + "\" could not be deleted."};
    const auto setFile = setFileOf(audioFile.getParentDirectory());
    // Without a set file beside it there are no zones to cut, and the audio file is just deleted.
    if (setFile.existsAsFile()) {
        SampleEditorEngine set(nullptr);
        set.setFile(setFile);
        if (const auto loaded = set.loadFile(false); !loaded)
            return Kivo::Error{loaded.error()};
        // Saves only when a zone went. A failed save returns before the deletion, so the zones
        // still on disk keep their audio.
        if (removeZonesOfFile(set.getSettings(), audioFile.getFileName()) > 0)
            if (const auto saved = set.saveFile(); !saved)
                return Kivo::Error{saved.error()};
    }
    if (!audioFile.deleteFile())
        return failed;
    return {};
}

} // namespace OSHelpers::Samples
