/*
 * Builds playable samples straight from audio files: a folder becomes a multisample, a single file
 * a wavetable. On the folder path each variation is read, stripped of unplayable zones and spread
 * over the keyboard before makeMultisample joins them. Both entry points do their work inside
 * job.guarded and ask job.shouldStop between slow steps.
 */
#include "samples/sources/SourceDecoding.h"

#include "base/Logging.h"
#include "base/text/Text.h"
#include "samples/ContentPacks.h"
#include "samples/bank/BankFormat.h"
#include "samples/sources/SourceFiles.h"

namespace Kivo {
namespace {

ZoneInfo describe(const SourceSample& sample) {
    return {.sampleRate = int(sample.info.sampleRate),
            .length = int(sample.info.frameCount),
            .stereo = sample.info.stereo,
            .looped = sample.info.looped,
            .loopStart = int(sample.info.loopStart),
            .loopEnd = int(sample.info.loopEnd),
            .rootKey = sample.info.rootKey,
            .name = sample.file.getFullPathName().toStdString()};
}

Multisample::Variation readVariation(const juce::File& folder, const LoadJob& job) {
    int numErrors = 0;
    Multisample::Variation zones;
    for (const auto& sample : readMultisampleFolder(folder, decodeText(job.name), numErrors)) {
        if (!describe(sample).isPlayable())
            continue;
        auto& zone = zones.emplace_back(describe(sample));
        std::ranges::copy(sample.left, zone.channel(0).begin());
        // For mono `right` is empty, so this copies nothing.
        std::ranges::copy(sample.right, zone.channel(1).begin());
    }
    // Needs the complete list, since it sorts the zones and sets each border from the next root.
    spreadOverKeyboard(zones);
    return zones;
}

} // namespace

LoadedSample decodeWavFolder(const juce::File& folder, const LoadJob& job) {
    return job.guarded([&] {
        const bool hasVariations =
            job.name.find(std::string{'/', variationsMarker}) != job.name.npos;

        std::vector<Multisample::Variation> variations;
        for (const auto& each :
             hasVariations ? findVariationFolders(folder) : juce::Array(folder)) {
            if (job.shouldStop())
                return job.stopped();
            // A folder without playable zones takes no place: if the second of three is empty, the
            // third becomes index 1.
            if (auto zones = readVariation(each, job); !zones.empty())
                variations.push_back(std::move(zones));
        }
        return variations.empty() ? job.missing() : makeMultisample(std::move(variations));
    });
}

LoadedSample decodeAudioFileWavetable(const juce::File& file, const LoadJob& job) {
    return job.guarded([&] {
        const auto reader = openAudioFile(file);
        if (reader == nullptr)
            return job.fail(LoadStatus::missing, "Can't create reader");
        if (job.shouldStop())
            return job.stopped();

        const auto info = OSHelpers::Samples::readWavLoopInfo(*reader);
        if (!info) {
            Logging::log(info.error(), LogLevel::error);
            return job.fail(LoadStatus::corrupt, "No loop point");
        }
        // Must come before the count is narrowed to int and a buffer of that length is made.
        if (info->frameCount > maxBankSampleLength)
            return job.corrupt();
        const auto audio = readAudio(*reader, 1, int(info->frameCount));
        if (!audio)
            return job.corrupt();

        // Without a stated size the frame runs from the loop's start to the end of the file,
        // whatever loopEnd says: 4096 frames with loopStart 2048 give 2048.
        const int statedSize = getWavetableSize(file);
        return makeWavetable({audio->getReadPointer(0), info->frameCount},
                             statedSize > 0 ? statedSize : int(info->frameCount - info->loopStart),
                             job);
    });
}

} // namespace Kivo
