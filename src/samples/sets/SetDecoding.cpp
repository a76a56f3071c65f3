/*
 * Turns a stored sample set into playable data, either a multisample of all its switched-on zones
 * or a wavetable made from its first zone. The file entry points read the records, build a
 * temporary audio cache and pass both to a decoder, while the others work on records and a cache
 * that the caller owns. Zone positions are limited to the decoded audio before use. Failures and
 * requests to stop come back as a load status.
 */
#include "samples/sets/SetDecoding.h"

#include "base/Logging.h"
#include "samples/bank/BankFormat.h"
#include "samples/sets/Crossfade.h"

namespace Kivo {
namespace {

// Says who blends the loop: the samples themselves, or the player while it runs. Doing both would
// fade the loop twice.
enum class Crossfades { rendered, leftToThePlayer };

int16_t toInt16(float sample) {
    // Scales to 32 bits and keeps the upper 16. 1.0 gives 32767, 0.5 gives 16384, and -1.0 gives
    // -32768 because the shift rounds down.
    return int16_t(juce::roundToInt(double(limit(sample, -1.0f, 1.0f)) * INT32_MAX) >> 16);
}

// Expects a zone already limited to this audio, so that the length can't be negative. Positions
// become relative to the zone's start: a start of 1000 and a loop start of 5000 give 4000, and a
// loop start before the zone gives 0. The sample rate is the one in the record, not the file's.
ZoneInfo describe(const SAMPLE_PRESET& zone, const juce::AudioBuffer<float>& audio) {
    return {.sampleRate = int(zone.sampleRate),
            .length = zone.end - zone.start,
            .stereo = audio.getNumChannels() == 2,
            .looped = zone.loopOn != 0,
            .loopStart = std::max(zone.loopStart - zone.start, 0),
            .rootKey = zone.rootKey,
            .keyLow = zone.keyLow,
            .keyHigh = zone.keyHigh,
            .velocityLow = zone.velLow,
            .velocityHigh = zone.velHigh,
            .name = std::string(zone.displayName.view())};
}

std::optional<Zone> makeZone(const SAMPLE_PRESET& stored, SetAudio& files, Crossfades crossfades) {
    const auto* audio = files.getSampleBuffer(stored.path.toString());
    if (audio == nullptr)
        return std::nullopt;
    const auto limited = limitedToAudio(stored, audio->getNumSamples());
    const auto info = describe(limited, *audio);
    if (!info.isPlayable())
        return std::nullopt;

    Zone zone(info);
    // Worked out from the limited positions, so the fade never reaches back past the zone's first
    // frame, which is frame 0 of the copy made below.
    const auto fade = crossfades == Crossfades::rendered ? crossfadeOf(limited) : LoopCrossfade{};
    for (int channel = 0; channel < zone.numChannels(); ++channel) {
        const auto frames = zone.channel(channel);
        const std::span source(audio->getReadPointer(channel, limited.start), frames.size());
        // Converts before fading, because the crossfade works in place on the 16-bit copy. The
        // cached float audio stays as it was for other zones that use the same file.
        std::ranges::transform(source, frames.begin(), toInt16);
        crossfadeLoop(frames, zone.loopStart, zone.loopEnd, fade.length, fade.curve);
    }
    return zone;
}

LoadedSample decodeZones(const SAMPLE_SETTINGS& settings, SetAudio& files, Crossfades crossfades,
                         const LoadJob& job) {
    // Checked for the whole set before any audio is read, so a set with too many zones fails
    // without the cost of decoding.
    for (const auto& variation : settings.usedVariations())
        if (variation.usedZones().size() > maxSamplesPerVariation)
            return {LoadStatus::corrupt};

    std::vector<Multisample::Variation> variations;
    for (const int played : playedVariations(settings)) {
        auto& zones = variations.emplace_back();
        const auto stored = settings.variations[size_t(played)].usedZones();
        for (size_t z = 0; z < stored.size(); ++z) {
            // Asked before each zone, since one zone may mean reading a whole file.
            if (job.shouldStop())
                return job.stopped();
            if (!stored[z].power)
                continue;
            auto zone = makeZone(stored[z], files, crossfades);
            // One zone that is switched on but can't be read or played fails the whole set; it is
            // not left out quietly.
            if (!zone)
                return {LoadStatus::corrupt};
            // `z` counts the skipped zones too, so the place always points at the stored record.
            // With zone 1 switched off, zones 0 and 2 keep the places 0 and 2 although they are
            // neighbours in the list.
            zone->setPlace = {played, int(z)};
            zones.push_back(std::move(*zone));
        }
    }
    // A set whose zones are all switched off loads, and sounds only when one is switched on.
    return settings.usedVariations().empty() ? LoadedSample{LoadStatus::corrupt}
                                             : makeMultisample(std::move(variations));
}

LoadedSample decodeIntoOscillator(const SAMPLE_SETTINGS& settings, SetAudio& files,
                                  const LoadJob& job) {
    if (settings.usedVariations().empty())
        return {LoadStatus::corrupt};
    // Only the first zone of the first variation is used, whether or not it is switched on.
    const auto& first = settings.variations.front().zones.front();
    const auto* audio = files.getSampleBuffer(first.path.toString());
    if (audio == nullptr)
        return job.outOfMemory();
    if (job.shouldStop())
        return job.stopped();

    const auto zone = limitedToAudio(first, audio->getNumSamples());
    // Takes the first channel alone. The second argument is the distance from loop start to end:
    // an end of 4096 and a loop start of 2048 give 2048.
    return makeWavetable({audio->getReadPointer(0) + zone.start, size_t(zone.end - zone.start)},
                         zone.end - zone.loopStart, job);
}

// Reads the set and runs `decode` on it inside the job's guard. The cache refers to the file and
// the records, so both must outlive it, and it is gone when the call returns. The result must
// therefore not point into its buffers.
template <typename Decode>
LoadedSample decodeSetFile(const juce::File& file, const LoadJob& job, Decode decode) {
    return job.guarded([&] {
        const auto settings = readSampleSet(file);
        if (!settings) {
            Logging::log(settings.error(), LogLevel::error);
            return LoadedSample{LoadStatus::corrupt};
        }
        SetAudio files(file, **settings);
        return decode(**settings, files, job);
    });
}

} // namespace

// Gives the run of variations from the first that has a switched-on zone to the last. Silent ones
// at either end are dropped, while those in between stay and keep their turn. If only 1 and 3 of
// five sound, the result is 1, 2, 3; if none does, it is empty.
std::vector<int> playedVariations(const SAMPLE_SETTINGS& settings) {
    const auto variations = settings.usedVariations();
    const auto sounds = [&](size_t v) {
        return std::ranges::any_of(variations[v].usedZones(),
                                   [](const SAMPLE_PRESET& zone) { return zone.power != 0; });
    };
    std::vector<int> played;
    size_t next = 0;
    for (size_t v = 0; v < variations.size(); ++v)
        if (sounds(v)) {
            if (played.empty())
                next = v;
            // Catches up to `v`, adding the silent variations passed since the last one that
            // sounds. Trailing silent ones are never added, as nothing after them triggers this.
            while (next <= v)
                played.push_back(int(next++));
        }
    return played;
}

LoadedSample decodeUserSample(const juce::File& file, const LoadJob& job) {
    return decodeSetFile(file, job, OSHelpers::Samples::loadUserSample);
}

LoadedSample decodeUserWavetable(const juce::File& file, const LoadJob& job) {
    return decodeSetFile(file, job, decodeIntoOscillator);
}

} // namespace Kivo

namespace OSHelpers::Samples {

using namespace Kivo;

// Blends the crossfades into the samples, so a later change to a fade needs a new load.
LoadedSample loadUserSample(const SAMPLE_SETTINGS& settings, SetAudio& audio, const LoadJob& job) {
    return job.guarded([&] { return decodeZones(settings, audio, Crossfades::rendered, job); });
}

// Leaves the samples before the loop end unblended, so the fade has to be applied during playback.
LoadedSample loadEditedSample(const SAMPLE_SETTINGS& settings, SetAudio& audio,
                              const LoadJob& job) {
    return job.guarded(
        [&] { return decodeZones(settings, audio, Crossfades::leftToThePlayer, job); });
}

} // namespace OSHelpers::Samples
