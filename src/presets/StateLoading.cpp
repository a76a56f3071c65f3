/*
 * Decodes a stored state into the caller's records and then upgrades them in place, unless the
 * format is a future one; the decoder's verdict is returned unchanged.
 */
#include "presets/StateLoading.h"

#include <memory>

namespace Kivo {

DecodedState loadState(ByteSpan state, StateKind kind, OS_PRESET& image, InstanceRecords& records,
                       const InstanceRecords& defaults, const std::optional<PresetOrigin>& origin,
                       LockedSections locked) {
    const bool isPreset = kind == StateKind::preset;
    // Copied before decoding overwrites `image`. Banks and `none` pass null on to the upgrade.
    const auto previous = isPreset && locked == LockedSections::fromPrevious
                              ? std::make_unique<OS_PRESET>(image)
                              : nullptr;

    const auto decoded = decodeState(state, kind, image, records, defaults);
    if (decoded.outcome != DecodedState::Outcome::futureFormat)
        upgradePreset(image, records,
                      {.isPreset = isPreset, .previousImage = previous.get(), .origin = origin});
    return decoded;
}

} // namespace Kivo
