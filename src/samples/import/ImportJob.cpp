/*
 * Copies sound files into a sample set's folder, imports each copy into the set and saves the set
 * file. A set that has no file yet first gets a folder of its own. The folder and the copies made
 * on the way are noted in one record, so that a new set that fails can be removed whole. One
 * file's error does not end the job: it is collected for the log, and the next file follows.
 */
#include "samples/import/ImportJob.h"

#include "base/Logging.h"
#include "base/files/Paths.h"
#include "samples/ContentPacks.h"
#include "samples/import/ImportNames.h"
#include "samples/sets/SetFile.h"

namespace OSHelpers::Samples {
namespace {

using Kivo::Error;

/// The folders and copies that this job made, which it alone may take away again.
struct Made {
    std::optional<juce::File> folder;
    std::vector<juce::File> copies;
};

Kivo::Result<juce::File> makeSetFolder(SetCopy& set, const juce::String& base, Made& made) {
    const auto userSamples = Kivo::Paths::folder(Kivo::Paths::InUserFolder::samples);
    if (userSamples == juce::File())
        return Error{"There is no folder for user samples."};
    userSamples.createDirectory();
    const auto folder = findFreeSetFolder(userSamples, base);
    if (!folder)
        return Error{"Can not create directory " +
                     userSamples.getChildFile(base).getFullPathName() + "."};
    if (!folder->createDirectory() || !folder->isDirectory())
        return Error{"Can not create directory " + folder->getFullPathName() + "."};
    // Noted before the set file is written, so that the caller can remove the folder if that
    // fails.
    made.folder = *folder;

    // The reset would also clear the import options, so they are put back after it.
    const auto options = set.settings->importOptions;
    Kivo::resetToDefaults(*set.settings);
    set.settings->importOptions = options;
    set.file = folder->getChildFile(folder->getFileName() + Kivo::sampleSetExtension);
    set.audio.clear();
    if (!Kivo::writeSampleSet(set.file, *set.settings))
        return Error{"Can not create file " + set.file.getFullPathName() + "."};
    return *folder;
}

/// The file's copy in the set's folder, or why there is none.
Kivo::Result<juce::File> copyIntoSet(const juce::File& file, const juce::File& folder, Made& made) {
    const auto failed = Error{"Unable to copy file: " + file.getFileName() + "."};
    if (!file.existsAsFile())
        return failed;
    const auto destination = copyDestination(folder, file);
    if (!destination)
        return failed;
    // Not added to `made.copies`, so that a clean-up does not take it for a copy made here.
    if (destination->exists())
        return *destination; // the file itself, or one with the same bytes
    if (!file.copyFileTo(*destination)) {
        destination->deleteFile();
        return failed;
    }
    made.copies.push_back(*destination);
    return *destination;
}

void removeMade(const Made& made) {
    for (const auto& copy : made.copies)
        copy.deleteFile();
    if (made.folder)
        made.folder->deleteRecursively();
}

ImportOutcome failure(const juce::String& message) {
    Kivo::Logging::log(message, Kivo::LogLevel::error);
    return {Error{message}, {}, nullptr};
}

} // namespace

ImportOutcome runImport(ImportRequest request, const std::function<void(float)>& progress,
                        const std::atomic<bool>& stop) {
    if (request.files.isEmpty() || request.set == nullptr)
        return failure("There are no files to import.");
    auto& set = *request.set;
    // Must be read before `makeSetFolder`, which gives the set its file.
    const bool newSet = set.file == juce::File();
    Made made;
    if (newSet) {
        const auto folder = makeSetFolder(set, getBaseName(request.files), made);
        if (!folder) {
            removeMade(made);
            return failure(folder.error());
        }
    }

    const auto folder = set.file.getParentDirectory();
    const int numFiles = request.files.size();
    juce::StringArray errors;
    int failed = 0;
    // A stop ends the loop but is no failure in itself: what was imported so far is still saved
    // below.
    for (int index = 0; index < numFiles && !stop; ++index) {
        const auto& file = request.files.getReference(index);
        const auto copy = copyIntoSet(file, folder, made);
        auto error = copy ? importFile(set.target(), *copy, request.rootKey,
                                       [&](float done) {
                                           // The third of four files, half done, gives (2 + 0.5) /
                                           // 4 = 0.625.
                                           progress((float(index) + done) / float(numFiles));
                                           return stop.load();
                                       })
                          : copy.error();
        if (error.isNotEmpty()) {
            errors.add(error);
            ++failed;
            // Deletes the file only if this job copied it; one that was in the folder before the
            // job stays.
            if (copy && std::ranges::find(made.copies, *copy) != made.copies.end())
                copy->deleteFile();
        }
    }

    for (const auto& error : errors)
        Kivo::Logging::log(error, Kivo::LogLevel::error);
    // The errors are logged already, so this bypasses `failure`, which would log them again.
    if (failed == numFiles && newSet) {
        removeMade(made);
        return {Error{errors.joinIntoString(" ")}, {}, nullptr};
    }
    if (!Kivo::writeSampleSet(set.file, *set.settings)) {
        if (newSet)
            removeMade(made);
        return failure("Can not create file " + set.file.getFullPathName() + ".");
    }
    const auto sampleName =
        juce::String(Kivo::userSamplesName) + "/" + set.file.getParentDirectory().getFileName();
    // An existing set whose files all failed is still handed back with its name, next to the
    // error. If only some files failed, the result is a success and their errors appear in the log
    // alone.
    auto result =
        failed == numFiles ? Kivo::Result<>(Error{errors.joinIntoString(" ")}) : Kivo::Result<>();
    return {std::move(result), sampleName, std::move(request.set)};
}

} // namespace OSHelpers::Samples
