/*
 * Turns a preset into a saved, tagged preview and keeps previews and user tags in step when
 * presets are renamed, deleted or gone. A render runs load, clip choice, playing, finishing,
 * encoding and tagging in that order, and the first of the steps up to encoding that fails ends
 * it. Renders asked for asynchronously run one after another on a pool thread and use this
 * object's hooks and catalogue, so the object must outlive them. The catalogue may be null: the
 * files are then still handled, but no tags are stored.
 */
#include "library/previews/PresetPreviews.h"

#include "base/Logging.h"
#include "base/files/Files.h"
#include "base/files/Paths.h"
#include "library/catalogue/PresetNameCache.h"
#include "library/previews/PreviewAudio.h"
#include "library/previews/PreviewClips.h"
#include "library/previews/PreviewEncoder.h"
#include "library/previews/PreviewPaths.h"
#include "library/previews/tagger/Tagger.h"

namespace Kivo {
namespace {

constexpr char poolName[] = "PresetPreviews";
constexpr int destructionWaitMs = 15000;
constexpr int maintenanceWaitMs = 1000;
constexpr char commentedFormat[] = ".wav";

void logError(const juce::String& text) {
    Logging::log(text, LogLevel::error);
}

/// Ids of these kinds have previews.
bool hasPreview(const juce::String& id) {
    return id.startsWith(PresetKind::user) || id.startsWith(PresetKind::content);
}

juce::ThreadPoolOptions poolOptions() {
    return juce::ThreadPoolOptions{}
        .withThreadName(poolName)
        .withNumberOfThreads(1)
        .withDesiredThreadPriority(juce::Thread::Priority::low);
}

} // namespace

PresetPreviews::PresetPreviews(Hooks hooks, std::shared_ptr<PresetNameCache> catalogue)
    : hooks(std::move(hooks)), catalogue(std::move(catalogue)), pool(poolOptions()) {}

PresetPreviews::~PresetPreviews() {
    // The jobs hold a bare `this`, so queued ones are dropped and a running one gets up to 15 s to
    // end before the members go.
    pool.removeAllJobs(true, destructionWaitMs);
    stopTimer();
}

bool PresetPreviews::encodeOgg(const juce::AudioBuffer<float>& audio, const juce::File& target,
                               const juce::String& comment) {
    // The extension of the target picks the format, so a WAV target does not become Ogg Vorbis.
    return encodePreviewFile(audio, target, comment);
}

juce::File PresetPreviews::previewFileOf(const juce::String& id) {
    return hasPreview(id)
               ? findPreviewFile(PreviewFolders::current(), PresetPath::getRelativePath(id))
               : juce::File();
}

bool PresetPreviews::renderPresetPreview(const juce::File& preset, const juce::File& preview,
                                         const juce::File& configuration) {
    // The old preview stays until a new one is complete.
    std::unique_ptr<juce::AudioProcessor> processor;
    // A missing load hook ends the same way as a preset that does not load: no processor, and a
    // logged failure.
    if (hooks.load)
        processor = hooks.load(preset);
    if (processor == nullptr) {
        logError("Can't load preset: " + preset.getFileName());
        return false;
    }

    // For other formats the text stays empty, and the encoder then writes no comment at all.
    const bool commented = preview.hasFileExtension(commentedFormat) && hooks.describe;
    const auto comment = commented ? hooks.describe(*processor) : juce::String();
    processor->prepareToPlay(PreviewFormat::sampleRate, PreviewFormat::blockSize);

    PresetIdentity identity;
    // Without the hook both names stay empty. The text matched against the configuration is then a
    // lone backslash, and unless a pattern takes it the default clip is played.
    if (hooks.identify)
        std::tie(identity.bank, identity.displayName) = hooks.identify(*processor);
    const auto clip = choosePreviewClip(preset, identity, configuration);
    // Only a clip without bytes stops the render. Bytes that do not read as MIDI pass here, give
    // no events, and the preset is played without notes.
    if (clip.empty()) {
        logError("Can't load MIDI to generate preview");
        return false;
    }

    auto audio = playPreview(*processor, previewEvents(clip));
    processor->releaseResources();
    // The processor is no longer needed, so it is destroyed before the levelling, encoding and
    // tagging rather than kept through them.
    processor.reset();
    finishPreview(audio);
    if (audio.getNumSamples() == 0) {
        logError("Failed to render preset: " + preset.getFileName());
        return false;
    }
    if (!encodeOgg(audio, preview, comment)) {
        logError("Failed to save preview: " + preview.getFileName());
        return false;
    }

    // Tagging comes last because it reads the saved preview file. An empty key skips it, and the
    // render still counts as done.
    if (const auto key = tagKeyOf(preset); key.isNotEmpty())
        generatePreviewTags(key, preview);
    return true;
}

juce::String PresetPreviews::tagKeyOf(const juce::File& preset) const {
    const auto stem = preset.getFileNameWithoutExtension();
    // Any depth below the user's preset folder counts, but only the file's stem enters the key.
    // Elsewhere the parent folder leads: "Soft Pad" in the folder "Strings" gives "Strings/Soft
    // Pad".
    if (preset.isAChildOf(Paths::folder(Paths::InUserFolder::presets)))
        return juce::String(PresetNames::userFolder) + "/" + stem;
    const auto folder = preset.getParentDirectory().getFileName();
    if (catalogue != nullptr && catalogue->isKnownContentFolder(PresetKind::content + folder))
        return {};
    return folder + "/" + stem;
}

bool PresetPreviews::renderOrLog(const juce::File& preset, const juce::File& preview,
                                 const juce::File& configuration) {
    // Hooks and processors may throw. The pool's jobs come through here so that one bad preset
    // ends as a logged failure; direct callers of renderPresetPreview get the exception
    // themselves.
    try {
        return renderPresetPreview(preset, preview, configuration);
    } catch (...) {
        logError("Exception loading preset: " + preset.getFullPathName());
        return false;
    }
}

void PresetPreviews::renderPresetPreviewAsync(const juce::File& preset, const juce::File& preview,
                                              const juce::File& configuration) {
    // The files are captured by value, as the caller's own may be gone when the job's turn comes.
    pool.addJob(
        [this, preset, preview, configuration] { renderOrLog(preset, preview, configuration); });
}

void PresetPreviews::generatePreviewTags(const juce::String& key, const juce::File& preview) {
    // Scoring is done before the catalogue is asked to update, which keeps the slow part out of
    // the callback. The callback refers to locals, so it has to run before updateUserTags returns.
    const auto scores = tagger::tagPreviewFile(preview);
    if (catalogue != nullptr)
        catalogue->updateUserTags([&](UserTagScores& tags) { tags.set(key, scores); });
}

// The file moves first and the tags follow. A preset without a preview file still has its tags
// moved.
void PresetPreviews::renamePreview(const PresetPath& from, const PresetPath& to) {
    const auto oldFile = previewFileOf(from.path);
    if (oldFile.existsAsFile()) {
        // Both in the folder of the old id, and the new one named as its preset file will be.
        const auto newFile =
            previewFileFor(PreviewFolders::current(), PresetPath::getFolderName(from.path),
                           PresetPath::getItemName(to.path));
        // Leaving here keeps the tags under the old key, where they still match the preview that
        // was not renamed.
        if (newFile == juce::File() ||
            !renameFile(oldFile.getFullPathName(), newFile.getFullPathName())) {
            logError("Unable to rename preview: " + oldFile.getFileName());
            return;
        }
    }
    if (catalogue == nullptr)
        return;
    const auto oldKey = PresetPath::getRelativePath(from.path);
    const auto newKey = PresetPath::getRelativePath(to.path);
    catalogue->updateUserTags([&](UserTagScores& tags) {
        // Tags are written under the file's name, which lacks the unknown-category prefix.
        for (const auto& [before, after] :
             {std::pair{oldKey, newKey},
              std::pair{PresetPath::fileKeyOf(oldKey), PresetPath::fileKeyOf(newKey)}}) {
            // The full relative path is tried before the file key, and the first one found ends
            // the search, so at most one entry moves.
            if (tags.contains(before)) {
                // The value is read before its entry goes. Removing before setting also matters
                // when both keys are equal: the other order would lose the tags.
                const auto value = tags[before];
                tags.remove(before);
                tags.set(after, value);
                return;
            }
        }
    });
}

void PresetPreviews::deletePreview(const PresetPath& preset) {
    const auto file = previewFileOf(preset.path);
    // A preview that cannot be deleted keeps its tags; one that does not exist does not stop their
    // removal.
    if (file.existsAsFile() && !deleteFile(file.getFullPathName())) {
        logError("Unable to delete preview: " + file.getFileName());
        return;
    }
    if (catalogue == nullptr)
        return;
    const auto key = PresetPath::getRelativePath(preset.path);
    catalogue->updateUserTags([&](UserTagScores& tags) {
        // As in renamePreview, the entry may lie under either key; the file key is used when the
        // full one is absent.
        tags.remove(tags.contains(key) ? key : PresetPath::fileKeyOf(key));
    });
}

void PresetPreviews::timerCallback() {
    maintainPreviews();
}

void PresetPreviews::maintainPreviews() {
    // A timer that led here thus fires once, not repeatedly.
    stopTimer();
    // Waiting renders are dropped, since the scan below queues anew each preset that still lacks a
    // preview. A running one is not interrupted, only waited for up to 1 s.
    pool.removeAllJobs(false, maintenanceWaitMs);

    // Looks only at files directly in the folder; subfolders are not entered.
    const auto filesIn = [](const juce::File& folder, const juce::String& pattern) {
        return folder.findChildFiles(juce::File::findFiles, false, pattern,
                                     juce::File::FollowSymlinks::no);
    };
    const auto forget = [](const juce::File& preview) {
        Logging::log("Deleting un-needed preview: " + preview.getFileName(), LogLevel::info);
        deleteFile(preview.getFullPathName());
    };

    // A preview is judged by its existence alone, not by its age, so a preset saved again is not
    // rendered again here. Renders are merely queued, while deletions happen at once on the
    // calling thread.
    const auto folders = PreviewFolders::current();
    const auto presetFiles = juce::String("*") + PresetNames::extension;
    for (const auto& preset : filesIn(folders.userPresets, presetFiles))
        if (const auto preview = userPreviewFileFor(preset); !preview.existsAsFile())
            renderPresetPreviewAsync(preset, preview);
    // User previews lie beside their presets, so swapping the extension is enough to find the
    // owner.
    for (const auto& preview : filesIn(folders.userPresets, userPreviewPattern))
        if (!preview.withFileExtension(PresetNames::extension).existsAsFile())
            forget(preview);

    for (const auto& folder : Paths::folder(Paths::InLibrary::presets)
                                  .findChildFiles(juce::File::findDirectories, false, "*",
                                                  juce::File::FollowSymlinks::no)) {
        // A folder that the catalogue knows is left alone entirely: nothing in it is rendered and
        // none of its previews is deleted. With no catalogue, every folder is handled.
        if (catalogue != nullptr &&
            catalogue->isKnownContentFolder(PresetKind::content + folder.getFileName()))
            continue;
        for (const auto& preset : filesIn(folder, presetFiles))
            if (const auto preview = contentPreviewFileFor(folders, preset);
                preview != juce::File() && !preview.existsAsFile())
                renderPresetPreviewAsync(preset, preview);
        const auto previews = contentPreviewFolder(folders, folder.getFileName());
        if (previews == juce::File())
            continue;
        // The preset's name is worked back from the preview's name. This must stay the reverse of
        // contentPreviewFileFor, or a preview rendered in one run would be deleted in the next.
        for (const auto& preview : filesIn(previews, contentPreviewPattern))
            if (!folder.getChildFile(presetNameOfContentPreview(preview) + PresetNames::extension)
                     .existsAsFile())
                forget(preview);
    }
}

} // namespace Kivo
