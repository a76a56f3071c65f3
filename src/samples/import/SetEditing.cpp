/*
 * Keeps a sample set consistent while it is edited and examines it before an export. `removeZone`
 * fills the gap, moves the selection along and leaves the key ranges to `sortAndSplitKeys`.
 * `keepInsideAudio` limits a zone's positions and uses `getMaxCrossfade` for the last of them. The
 * export check and the file listing only read.
 */
#include "samples/import/SetEditing.h"

#include "samples/bank/BankFormat.h"
#include "samples/import/ZoneImport.h"
#include "samples/sources/SourceFiles.h"

#include <map>

namespace OSHelpers::Samples {

void removeZone(SAMPLE_SETTINGS& settings, int variationIndex, int zone) {
    if (variationIndex < 0 || variationIndex >= SAMPLE_SETTINGS::maxVariations)
        return;
    auto& variation = settings.variations[size_t(variationIndex)];
    const int count = std::min<int>(variation.prop.numZones, SAMPLE_SETTINGS::maxZones);
    if (zone < 0 || zone >= count)
        return;

    auto& zones = variation.zones;
    // Keeps the used zones in one run at the front. When the last zone itself is removed, this
    // copies it onto itself and the next line resets it.
    zones[size_t(zone)] = zones[size_t(count - 1)];
    zones[size_t(count - 1)] = SAMPLE_PRESET{};
    zones[size_t(count - 1)].displayName.clear();
    variation.prop.numZones = uint16_t(count - 1);

    auto& prop = settings.prop;
    // With five zones, zone 4 selected and zone 1 removed, the selected zone now lies in slot 1
    // and the selection has to follow it there.
    const bool selectedMoved = variationIndex == prop.currentVariation &&
                               prop.currentZone == count - 1 && zone != count - 1;
    if (variation.prop.numZones == 0) {
        prop.currentAudioFile = 0;
    } else if (selectedMoved) {
        prop.currentZone = uint16_t(zone); // the selected zone took the removed one's place
    } else if (prop.currentZone >= variation.prop.numZones) {
        prop.currentZone = uint16_t(variation.prop.numZones - 1);
        prop.currentAudioFile = -1;
    }
    // Runs after the selection was corrected, because the sort moves the selection together with
    // its zone.
    sortAndSplitKeys(settings, variationIndex);
}

int getMaxCrossfade(const SAMPLE_PRESET& zone, int sampleRate) {
    // With 44100 Hz, start 1000, loop start 5000 and end 50000, the limits are 88200, 4000, 5000
    // and 45000, so 4000 is allowed. The sums are made in 64 bits so that they can not overflow,
    // and a negative limit gives 0.
    const int64_t longest =
        std::min({int64_t(2) * std::max(sampleRate, 0), int64_t(zone.loopStart) - zone.start,
                  int64_t(zone.loopStart), int64_t(zone.end) - zone.loopStart});
    return int(std::max<int64_t>(longest, 0));
}

void keepInsideAudio(SAMPLE_PRESET& zone, int numFrames, int sampleRate) {
    numFrames = std::max(numFrames, 0);
    // The order matters, as each limit uses the value fixed before it. With 1000 frames, end 1200,
    // start 1100 and loop start 500 become 1000, 999 and 999, and the crossfade 0. Without any
    // frames all positions become 0.
    zone.end = std::clamp(zone.end, std::min(1, numFrames), numFrames);
    zone.start = std::clamp(zone.start, 0, std::max(zone.end - 1, 0));
    zone.loopStart = std::clamp(zone.loopStart, zone.start, std::max(zone.end - 1, zone.start));
    zone.crossfade = std::clamp(zone.crossfade, 0, getMaxCrossfade(zone, sampleRate));
}

ExportCheck checkForExport(const SAMPLE_SETTINGS& settings, int only) {
    ExportCheck check;
    for (int index = 0; index < SAMPLE_SETTINGS::maxVariations; ++index) {
        if (only != -1 && index != only)
            continue;
        const auto& variation = settings.variations[size_t(index)];
        if (variation.prop.numZones > Kivo::maxSamplesPerVariation)
            check.tooManyZones = true;
        std::map<int, int> perRoot;
        // The first zone on a root is not counted: three switched-on zones on key 60 give a count
        // of 2.
        for (const auto& zone : variation.usedZones())
            if (zone.power && perRoot[zone.rootKey]++ > 0) {
                check.duplicateRoots = true;
                ++check.duplicateCount;
            }
    }
    return check;
}

juce::Array<juce::File> getAudioFileNames(const juce::File& setFile) {
    const auto folder = setFile.getParentDirectory();
    juce::Array<juce::File> files;
    // A set that was not saved yet has no folder to list.
    if (setFile == juce::File() || !folder.isDirectory())
        return files;
    for (const auto& entry :
         juce::RangedDirectoryIterator(folder, false, "*", juce::File::findFiles))
        if (Kivo::isAudioFile(entry.getFile()))
            files.add(entry.getFile());
    std::sort(files.begin(), files.end(), [](const juce::File& a, const juce::File& b) {
        return a.getFullPathName().compareIgnoreCase(b.getFullPathName()) < 0;
    });
    return files;
}

} // namespace OSHelpers::Samples
