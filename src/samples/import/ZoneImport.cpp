/*
 * Makes zones out of audio files and spreads them over the keyboard. `importFile` is the full
 * path: it finds a root, may slice the audio, and gives each piece a key, a name and a loop.
 * `addZoneFromFile` does a shorter version for a chosen range, and `addLoopedFile` makes a single
 * zone for a wavetable. All three fill the first slot behind the used zones and raise the count
 * only when the zone is complete. They end in `sortAndSplitKeys`, which moves zones, so references
 * into the array must not be used after it.
 */
#include "samples/import/ZoneImport.h"

#include "base/files/Paths.h"
#include "samples/analysis/FileNotes.h"
#include "samples/analysis/LoopFinder.h"
#include "samples/analysis/PitchDetection.h"
#include "samples/sources/AudioHeaders.h"
#include "samples/sources/SourceFiles.h"

#include <numeric>
#include <set>

namespace OSHelpers::Samples {
namespace {

constexpr const char* unsupported = "Unable to import file. File format not supported.";
constexpr int highestKey = 127;
constexpr int wholeFileLoopFrames = 1024; ///< the loop of a wavetable that states no frame size
constexpr double percent = 0.01;
constexpr int longestCrossfadeSeconds = 2;
/// Of a sliced file's done fraction, what finding the slices takes; the zones take the rest.
constexpr float slicingShare = 0.3f;

// Brings the stored index into range and raises the number of variations to include it: index 2
// with one variation gives three. The functions that add zones call it before `sortAndSplitKeys`,
// which relies on a valid index.
SAMPLE_SETTINGS::Variation& currentVariation(SAMPLE_SETTINGS& settings) {
    auto& prop = settings.prop;
    prop.currentVariation =
        uint8_t(std::min<int>(prop.currentVariation, SAMPLE_SETTINGS::maxVariations - 1));
    if (prop.currentVariation >= prop.numVariations)
        prop.numVariations = uint8_t(prop.currentVariation + 1);
    return settings.variations[prop.currentVariation];
}

/// A view of some frames of every channel, without copying them.
juce::AudioBuffer<float> region(const juce::AudioBuffer<float>& audio, int start, int length) {
    // The buffer only refers to the samples of `audio`, so it must not outlive them. The cast is
    // there because the constructor wants writable pointers; the view is meant for reading only.
    std::vector<float*> channels;
    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        channels.push_back(const_cast<float*>(audio.getReadPointer(channel, start)));
    return {channels.data(), int(channels.size()), length};
}

// Fields not named here get their defaults, `power` included. Callers that want to keep the slot's
// switch must save it first and put it back.
SAMPLE_PRESET newZone(const juce::String& path, uint32_t sampleRate, int start, int end) {
    SAMPLE_PRESET zone;
    zone.path.assign(path);
    zone.sampleRate = sampleRate;
    zone.start = start;
    zone.end = end;
    zone.loopStart = start;
    return zone;
}

/// The next key from the first root on, in steps, that no switched-on zone has yet.
int sequentialRoot(const SAMPLE_SETTINGS& settings, const SAMPLE_SETTINGS::Variation& variation) {
    std::set<int> taken;
    for (const auto& zone : variation.usedZones())
        if (zone.power)
            taken.insert(zone.rootKey);
    // The option counts from 0, so 0..11 stands for steps of 1..12 keys. With a first root of 48
    // and a step of 2, the keys tried are 48, 50, 52 and so on. When none is free up to 127, the
    // search of `findFreeRootKey` takes over.
    const int step = std::clamp<int>(settings.importOptions.rootStep, 0, 11) + 1;
    for (int candidate = std::max<int>(settings.importOptions.firstRoot, 0);
         candidate <= highestKey; candidate += step)
        if (!taken.contains(candidate))
            return candidate;
    return findFreeRootKey(settings, std::nullopt);
}

void setDisplayName(SAMPLE_PRESET& zone, const juce::String& name) {
    zone.displayName.assign(name.substring(0, 63));
}

} // namespace

// Returns an empty text on success and the message to show on failure. A stop, or a variation that
// is full, is no failure: the zones made until then stay. `progress` must be callable, and its
// return value of true asks for a stop.
juce::String importFile(ImportTarget set, const juce::File& file, int rootKey,
                        const ProgressFunction& progress) {
    progress(0.0f);
    auto& settings = set.settings;
    const auto& options = settings.importOptions;
    const auto relativePath = file.getRelativePathFrom(set.file.getParentDirectory());
    const auto* audio = set.audio.getSampleBuffer(relativePath);
    const auto info = set.audio.getSampleInfo(relativePath);
    if (audio == nullptr || audio->getNumSamples() == 0 || info.sampleRate <= 0)
        return unsupported;

    // A forced key wins over the root that the file gives. If the value is still negative
    // afterwards, no root is known.
    if (rootKey < 0 && options.detectRoot)
        rootKey = rootNoteFromFile(file);
    rootKey = std::min(rootKey, highestKey);

    const int numFrames = audio->getNumSamples();
    // Slicing is only for files without a known root. A file that has one stays whole, even with
    // the option on.
    const bool slice = options.slice && rootKey < 0;
    const auto slicingProgress = [&](float done) { return progress(slicingShare * done); };
    // Without slicing, the whole file is treated as one slice, so the loop below serves both
    // cases. The sensitivities are percentages: 50 is passed as 0.5.
    const auto slices = slice ? findSlices(*audio, info.sampleRate, slicingProgress,
                                           float(options.startSensitivity * percent),
                                           float(options.endSensitivity * percent))
                              : std::vector<SliceRegion>{{0, uint32_t(numFrames)}};
    const float zonesFrom = slice ? slicingShare : 0.0f;
    // The done fraction of making zone `i`, `part` (0..1) of the way through it.
    const auto zoneDone = [&](size_t i, float part) {
        // With four slices, half way through the second one: 0.3 + 0.7 * 1.5 / 4 = 0.5625.
        return zonesFrom + (1.0f - zonesFrom) * (float(i) + part) / float(slices.size());
    };

    auto& variation = currentVariation(settings);
    for (size_t i = 0; i < slices.size(); ++i) {
        if (progress(zoneDone(i, 0.0f)))
            break;
        if (variation.prop.numZones >= SAMPLE_SETTINGS::maxZones)
            break;
        const int start = int(slices[i].start), length = int(slices[i].end - slices[i].start);
        const auto sound = region(*audio, start, length);
        auto& zone = variation.zones[variation.prop.numZones];
        // Kept to restore the slot if the work is stopped part way.
        const auto freeSlot = zone;
        zone = newZone(relativePath, uint32_t(info.sampleRate), start, start + length);
        zone.power = freeSlot.power;
        // Half of a slice's time goes into its root, the other half into its loop. A stop inside
        // either leaves the slot free, so that no zone is left half made.
        bool stopped = false;
        // Once a stop was seen it stays, and `progress` is not asked again. The steps below can
        // therefore run on, and one test at the end decides about the zone.
        const auto zonePart = [&](float part) {
            stopped = stopped || progress(zoneDone(i, part));
            return stopped;
        };

        // A known root rules out slicing, so it applies to the whole file. Otherwise the key comes
        // from counting upwards or from the detected pitch, depending on the option.
        if (rootKey >= 0 && slices.size() == 1)
            zone.rootKey = rootKey;
        else if (!options.detectRoot)
            zone.rootKey = sequentialRoot(settings, variation);
        else
            zone.rootKey =
                findFreeRootKey(settings, detectPitch(sound, info.sampleRate, [&](float done) {
                                    return zonePart(0.5f * done);
                                }));
        zone.normalize = options.normalize;
        zonePart(0.5f);
        const auto note = set.noteName(zone.rootKey);
        // Slices are named by their note alone, such as "C3"; otherwise the file's name comes
        // first, as in "Piano C3".
        setDisplayName(zone,
                       options.slice ? note : file.getFileNameWithoutExtension() + " " + note);

        if (options.loop) {
            // Loop points in a file count from its beginning, so they are not used with the slice
            // option on. What follows tries in turn the file's loop, a loop found in the sound and
            // the whole zone. A negative start and end mean that there is none yet.
            auto loop = options.slice ? LoopPoints{} : readLoopMetadata(file);
            if (loop.start >= length || loop.end > length)
                loop = {}; // a loop of the file lies beyond this zone
            if (loop.start < 0 && loop.end < 0)
                loop = findLoopPoints(sound, float(options.loopAttack * percent),
                                      [&](float done) { return zonePart(0.5f + 0.5f * done); });
            if (loop.start < 0 && loop.end < 0)
                loop = {0, length};
            // Loop points count from the start of the slice and are shifted to positions in the
            // file here. The zone's end moves to the loop's end, so the sound behind the loop is
            // no longer part of the zone.
            if (loop.start >= 0 && loop.end > loop.start) {
                zone.loopStart = start + loop.start;
                zone.end = start + loop.end;
                zone.loopOn = 1;
                if (options.xfade) {
                    const int loopLength = zone.end - zone.loopStart;
                    const int64_t byOption = int64_t(loopLength * percent * options.xfadeLen);
                    zone.crossfadeOn = 1;
                    // The fade uses sound in front of the loop, so it can not be longer than what
                    // lies there. A loop of 10000 frames with `xfadeLen` 25 asks for 2500, but
                    // with a loop start of 1500 it gets 1500. When the whole zone loops, the start
                    // is 0 and so is the fade.
                    zone.crossfade = int(std::max<int64_t>(
                        0,
                        std::min({int64_t(loop.start), int64_t(loopLength), int64_t(zone.loopStart),
                                  int64_t(longestCrossfadeSeconds) * info.sampleRate, byOption})));
                }
            }
        }
        // The count was not raised yet, so putting the old slot back is enough to undo the zone.
        if (stopped) {
            zone = freeSlot;
            break;
        }
        ++variation.prop.numZones;
    }

    // Also reached after a stop, so that the zones that were kept get their key ranges.
    sortAndSplitKeys(settings, settings.prop.currentVariation);
    return {};
}

// Changes nothing when the audio can not be read, the range is empty once it was limited to the
// file, or the variation is full.
void addZoneFromFile(ImportTarget set, const juce::String& relativePath, int start, int end) {
    const auto* audio = set.audio.getSampleBuffer(relativePath);
    const auto info = set.audio.getSampleInfo(relativePath);
    if (audio == nullptr || info.sampleRate <= 0)
        return;
    start = std::clamp(start, 0, audio->getNumSamples());
    end = std::clamp(end, start, audio->getNumSamples());
    if (start == end)
        return;
    auto& settings = set.settings;
    auto& variation = currentVariation(settings);
    if (variation.prop.numZones >= SAMPLE_SETTINGS::maxZones)
        return;

    const auto sound = region(*audio, start, end - start);
    auto& zone = variation.zones[variation.prop.numZones];
    const bool power = zone.power;
    zone = newZone(relativePath, uint32_t(info.sampleRate), start, end);
    zone.power = power;
    // A starting point for zones without a loop: 3000 for the range 1000 to 5000. A loop found
    // below replaces it.
    zone.loopStart = (start + end) / 2;
    zone.rootKey = findFreeRootKey(settings, detectPitch(sound, info.sampleRate));
    zone.normalize = settings.importOptions.normalize;
    setDisplayName(zone, relativePath + " " + set.noteName(zone.rootKey));
    if (settings.importOptions.loop) {
        // Only the sound itself is searched here; loop points stored in the file are not read. If
        // nothing is found, the whole range becomes the loop.
        auto loop = findLoopPoints(sound, float(settings.importOptions.loopAttack * percent));
        if (loop.start < 0 && loop.end < 0)
            loop = {0, end - start};
        if (loop.start >= 0 && loop.end > loop.start) {
            zone.loopStart = start + loop.start;
            zone.end = start + loop.end;
            zone.loopOn = 1;
        }
    }
    ++variation.prop.numZones;
    sortAndSplitKeys(settings, settings.prop.currentVariation);
}

// Unlike in `importFile`, `progress` may be empty and its answer is not used. False means that the
// audio could not be read or that the variation is full, and the zones are then as before.
bool addLoopedFile(ImportTarget set, const juce::File& file, const ProgressFunction& progress) {
    if (progress)
        progress(0.0f);
    const auto relativePath = file.getRelativePathFrom(set.file.getParentDirectory());
    const auto* audio = set.audio.getSampleBuffer(relativePath);
    const auto info = set.audio.getSampleInfo(relativePath);
    if (audio == nullptr || audio->getNumSamples() == 0 || info.sampleRate <= 0)
        return false;
    auto& settings = set.settings;
    auto& variation = currentVariation(settings);
    if (variation.prop.numZones >= SAMPLE_SETTINGS::maxZones)
        return false;

    const int numFrames = audio->getNumSamples();
    auto& zone = variation.zones[variation.prop.numZones];
    const bool power = zone.power;
    zone = newZone(relativePath, uint32_t(info.sampleRate), 0, numFrames);
    zone.power = power;
    zone.loopOn = 1;
    zone.rootKey = 0;
    setDisplayName(zone, file.getFileNameWithoutExtension());

    std::optional<int> loopStart;
    // A wavetable loops its last frame: with 4096 samples and a frame size of 2048 the loop starts
    // at 2048. A frame size larger than the file is ignored.
    if (const int frameSize = Kivo::getWavetableSize(file); frameSize > 0 && frameSize <= numFrames)
        loopStart = numFrames - frameSize;
    // Of the file's own loop only the start is taken; the zone still runs to the end of the audio.
    if (!loopStart)
        if (const auto loop = readLoopMetadata(file); loop.start >= 0 && loop.start < numFrames)
            loopStart = loop.start;
    // With 4096 samples and no other hint the loop starts at 3072. A file shorter than 1024
    // samples loops from 0.
    zone.loopStart = loopStart.value_or(std::max(numFrames - wholeFileLoopFrames, 0));

    ++variation.prop.numZones;
    sortAndSplitKeys(settings, settings.prop.currentVariation);
    if (progress)
        progress(1.0f);
    return true;
}

int findFreeRootKey(const SAMPLE_SETTINGS& settings, std::optional<int> detected) {
    // A detected key is used even if another zone has it already. Only without one is a free key
    // looked for.
    if (detected)
        return std::clamp(*detected, 0, highestKey);
    const auto& variation = settings.variations[std::min<size_t>(
        settings.prop.currentVariation, SAMPLE_SETTINGS::maxVariations - 1)];
    // Switched-off zones count as taken here, unlike in `sequentialRoot`.
    std::set<int> taken;
    for (const auto& zone : variation.usedZones())
        taken.insert(zone.rootKey);
    // Searches downwards from 126. When all of those keys are taken the result is 0, so the
    // returned key is not certain to be free.
    for (int key = highestKey - 1; key >= 0; --key)
        if (!taken.contains(key))
            return key;
    return 0;
}

// The index must be valid, as it is not checked here. Switched-on zones come first, by root, and
// divide the keyboard between them.
void sortAndSplitKeys(SAMPLE_SETTINGS& settings, int variationIndex) {
    auto& variation = settings.variations[size_t(variationIndex)];
    const int count = std::min<int>(variation.prop.numZones, SAMPLE_SETTINGS::maxZones);
    if (count == 0)
        return;
    const auto zones = std::span(variation.zones).first(size_t(count));
    // 128 lies above the highest key, so switched-off zones go to the end.
    const auto key = [](const SAMPLE_PRESET& zone) { return zone.power ? zone.rootKey : 128; };

    // Sort an order of indexes, so that the selection can follow its zone.
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    // Stable: equal keys keep their order.
    std::ranges::sort(order, std::less(),
                      [&](int i) { return std::pair(key(zones[size_t(i)]), i); });
    // Collected in a separate list, because writing straight into the array would overwrite zones
    // that are still to be read.
    const std::vector<SAMPLE_PRESET> sorted = [&] {
        std::vector<SAMPLE_PRESET> result;
        for (const int i : order)
            result.push_back(zones[size_t(i)]);
        return result;
    }();
    std::ranges::copy(sorted, zones.begin());
    // `order` holds the old index at each new place, so the place where the old selection is found
    // is the new one. Roots 72, 48, 60 give the order 1, 2, 0, and a selection of 0 becomes 2.
    if (settings.prop.currentVariation == variationIndex && settings.prop.currentZone < count)
        settings.prop.currentZone =
            uint16_t(std::ranges::find(order, settings.prop.currentZone) - order.begin());

    // Starts from the full range, so the lowest zone reaches down to key 0 and the highest up to
    // 127. Switched-off zones keep the full range.
    for (auto& zone : zones) {
        zone.keyLow = 0;
        zone.keyHigh = highestKey;
    }
    SAMPLE_PRESET* previous = nullptr;
    for (auto& zone : zones) {
        if (!zone.power)
            continue;
        if (previous != nullptr) {
            // The keys between two roots are halved, and an odd one goes to the upper zone. For
            // roots 48 and 60 this gives 48 + 11 / 2 = 53, so the lower zone ends at 53 and the
            // upper one begins at 54.
            const int high = previous->rootKey + (zone.rootKey - previous->rootKey - 1) / 2;
            previous->keyHigh = uint8_t(std::clamp(high, 0, highestKey));
            zone.keyLow = uint8_t(std::clamp(high + 1, 0, highestKey));
        }
        previous = &zone;
    }
}

} // namespace OSHelpers::Samples
