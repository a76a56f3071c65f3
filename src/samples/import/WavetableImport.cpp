/*
 * Builds a complete one-zone set from an audio file: a new folder, a copy of the audio and the
 * set's file. The steps depend on each other, since the zone stores its path relative to the set's
 * folder. Any failure goes through `fail`, which undoes the work so far.
 */
#include "samples/import/WavetableImport.h"

#include "base/Logging.h"
#include "base/files/Paths.h"
#include "samples/ContentPacks.h"
#include "samples/import/ImportNames.h"
#include "samples/import/ZoneImport.h"
#include "samples/sets/SampleEditorEngine.h"
#include "samples/sets/SetFile.h"

namespace OSHelpers::Samples {

/// Keeps them apart from the sets of several zones.
constexpr const char* wavetablePrefix = "&";

Kivo::Result<juce::String> importWavetable(SampleEditorEngine& set, const juce::File& audioFile) {
    set.clear();
    // `made` is the folder to delete. It is passed only once this call has created the folder, so
    // that no earlier content is removed.
    const auto fail = [&](const juce::String& message, const std::optional<juce::File>& made) {
        if (made)
            made->deleteRecursively();
        set.clear();
        Kivo::Logging::log(message, Kivo::LogLevel::error);
        return Kivo::Error{message};
    };
    if (!audioFile.existsAsFile())
        return fail("Unable to copy file: " + audioFile.getFileName() + ".", std::nullopt);

    const auto userSamples = Kivo::Paths::folder(Kivo::Paths::InUserFolder::samples);
    userSamples.createDirectory();
    // The prefix is passed separately so that it counts towards the name's length. If "&Saw"
    // exists, the next folder is "&Saw 1".
    const auto folder =
        findFreeSetFolder(userSamples, audioFile.getFileNameWithoutExtension(), wavetablePrefix);
    if (!folder || !folder->createDirectory() || !folder->isDirectory())
        return fail("Can not create directory " +
                        (folder ? *folder : userSamples).getFullPathName() + ".",
                    std::nullopt);

    // The folder is new and empty, so the copy needs no search for a free name.
    const auto copy = folder->getChildFile(
        safeChildName(audioFile.getFileName(), "Audio" + audioFile.getFileExtension(), 255));
    if (!audioFile.copyFileTo(copy))
        return fail("Unable to copy file: " + audioFile.getFileName() + ".", folder);

    // Must come before the zone is added: `addLoopedFile` takes the parent of the set's file as
    // the base for the relative path. The file is named after the folder, including any number.
    set.setFile(folder->getChildFile(folder->getFileName() + Kivo::sampleSetExtension));
    if (!addLoopedFile({set.getSettings(), set.getAudio(), set.getFile(), set.getNoteName}, copy,
                       {}))
        return fail("Unable to import file. File format not supported.", folder);
    if (const auto saved = set.saveFile(); !saved)
        return fail("Can not create file " + set.getFile().getFullPathName() + ".", folder);
    return juce::String(Kivo::userSamplesName) + "/" + folder->getFileName();
}

} // namespace OSHelpers::Samples
