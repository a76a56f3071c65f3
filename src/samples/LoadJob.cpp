/*
 * Builds the results with which a load ends: the job's methods log a line and return a result
 * without audio, while the two makers wrap finished audio in a shared, constant object.
 */
#include "samples/LoadJob.h"

#include "base/Logging.h"
#include "base/text/Text.h"

namespace Kivo {

LoadedSample LoadJob::fail(LoadStatus status, const char* reason) const {
    Logging::log(juce::String(reason) + ": Can't load \"" + decodeText(name) + "\"",
                 LogLevel::error);
    return {status};
}

LoadedSample LoadJob::missing() const {
    auto result = fail(LoadStatus::missing, "Missing");
    // "Pack/Bells/Low" gives "Pack"; a name without a slash is taken whole.
    result.missingFolder = decodeText(name.substr(0, name.find('/')));
    return result;
}

LoadedSample LoadJob::stopped() const {
    Logging::log("Loading stopped: \"" + decodeText(name) + "\"", LogLevel::error);
    // The status stays at loaded, so failed() is false here and only hasAudio() tells this result
    // from a success.
    return {};
}

LoadedSample makeMultisample(std::vector<Multisample::Variation> variations) {
    return {.multisample = std::make_shared<const Multisample>(std::move(variations))};
}

LoadedSample makeWavetable(std::span<const float> audio, int64_t frameSize, const LoadJob& job) {
    if (frameSize < WavetablePreset::minFrameSize)
        return {LoadStatus::corrupt};
    // Rounds down, dropping an incomplete last frame: 5000 values in frames of 2048 make 2 frames
    // and leave 904 unused.
    const auto numFrames = std::ssize(audio) / frameSize;
    if (numFrames < 1)
        return {LoadStatus::corrupt};
    // Each frame costs a third of a megabyte, so a long file with a short loop would ask for more
    // than any machine has.
    if (numFrames > WavetablePreset::maxFrames)
        return job.outOfMemory();
    return {.wavetable =
                std::make_shared<const WavetablePreset>(audio, int(frameSize), int(numFrames))};
}

} // namespace Kivo
