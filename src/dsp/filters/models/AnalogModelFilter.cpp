/*
 * Maps a mode number to one analog core, or to two for a notch, and runs the voice's block through
 * them in place. A mode outside the table leaves the block as it was.
 */
#include "dsp/filters/models/AnalogModelFilter.h"

#include "dsp/core/Gain.h"

#include <optional>
#include <utility>

namespace Kivo {
namespace {

using enum AnalogFilterKind;

struct Cores {
    AnalogFilterKind core;
    std::optional<AnalogFilterKind> highSide = {};
};

constexpr auto coresOfMode = std::to_array<Cores>({
    {lowPass12},
    {lowPass24},
    {highPass12},
    {highPass24},
    {bandPass12},
    {bandPass24},
    {notchLowSide12, notchHighSide12},
    {notchLowSide24, notchHighSide24},
});

} // namespace

void CFilter_AAVfx::setType(int newMode) {
    // A core cannot change its kind while it plays, so a new mode resets the filter; setting the
    // same mode again leaves sounding voices alone.
    if (std::exchange(mode, newMode) != newMode)
        reset();
}

void CFilter_AAVfx::process(StereoBlock block, int voiceIndex) {
    if (mode < 0 || mode >= std::ssize(coresOfMode))
        return;

    auto& voice = voices[size_t(voiceIndex)];
    const auto settings = settingsOf(voiceIndex);
    const auto [core, highSide] = coresOfMode[size_t(mode)];
    if (!highSide)
        return voice.core.process(block, core, settings, sampleRate);

    for (int start = 0; start < block.size(); start += maxSubBlock) {
        const auto low = block.slice(start, std::min(maxSubBlock, block.size() - start));
        // The low side overwrites the block, so the high side needs its own copy of the input,
        // taken first. Slicing keeps that copy within a fixed array on the stack, and both cores
        // carry their state from slice to slice.
        std::array<float, maxSubBlock> left, right;
        const auto high = StereoBlock(left, right).slice(0, low.size());
        std::ranges::copy(low.left, left.begin());
        std::ranges::copy(low.right, right.begin());

        voice.core.process(low, core, settings, sampleRate);
        voice.highSide.process(high, *highSide, settings, sampleRate);
        addWithGain(low.left, high.left, 1.0f);
        addWithGain(low.right, high.right, 1.0f);
    }
}

} // namespace Kivo
