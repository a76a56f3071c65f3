#include "model/effects/ChainEditing.h"
#include "model/preset/Queries.h"
#include "presets/upgrade/Conversions.h"
#include "presets/upgrade/FieldEdits.h"
#include "presets/upgrade/RecordRepairs.h"
#include "presets/upgrade/Repairs.h"

#include <algorithm>

namespace Kivo {
namespace {

// What the numbers of older formats stood for.
constexpr const char* legacyDelayModes[] = {"mono", "stereo", "cross", "pingpong"};
constexpr const char* legacyReverbModels[] = {"room", "hall", "arena"};
constexpr const char* legacyFilterTypes[] = {"lp6", "lp12", "lp24", "hp6",   "hp12",   "hp24",
                                             "bp6", "bp12", "bp24", "ntch6", "ntch12", "ntch24"};

const char* legacyName(std::span<const char* const> names, int index, const char* fallback) {
    return index >= 0 && index < std::ssize(names) ? names[static_cast<size_t>(index)] : fallback;
}

void nameLegacyModes(FX_CHAIN_PRESET& chain) {
    if (auto& delay = chain.delay; delay.mode.empty())
        delay.mode.assign(legacyName(legacyDelayModes, delay.legacyMode, "pingpong"));

    if (auto& reverb = chain.reverb; reverb.model.empty()) {
        reverb.model.assign(legacyName(legacyReverbModels, reverb.legacyModel, "room"));

        constexpr float msPerSizeSquared = 0.0620001256f; // the full size is one second
        const auto size = static_cast<float>(reverb.legacySize);
        reverb.preDelay = static_cast<int16_t>(size * size * msPerSizeSquared);
    }

    if (auto& filter = chain.filter; filter.type.empty())
        filter.type.assign(legacyName(legacyFilterTypes, filter.legacyType, "lp24"));
}

/// What the main group's convolution played before its response could be chosen.
void setOriginalImpulse(IMPULSE_PRESET& impulse) {
    constexpr IMPULSE_PRESET defaults;
    impulse.name = defaults.name;
    impulse.dry = defaults.dry;
    impulse.wet = defaults.wet;
    impulse.highCut = defaults.highCut;
    impulse.outputWidth = defaults.outputWidth;
    impulse.envelopeOn = defaults.envelopeOn;
    impulse.envelope = {.ends = {0.00781300012f, 0.99188f},
                        .levels = {0.0f, 1.0f, 1.0f, 0.0f},
                        .curves = {-4.72222185f, -11.666666f, 0.0f}};
}

bool isMainGainModulated(const OS_PRESET& image, size_t band) {
    const auto movesGain = [id = fmt::format("eq{}Gn", band + 1)](const auto& row) {
        return endsWithIgnoringCase(row.destination.view(), id);
    };
    return std::ranges::any_of(image.modSlots, movesGain) ||
           std::ranges::any_of(image.mainGroup().modSlots, movesGain);
}

/// Before the effect groups the main chain was fixed and had all four bands on, whether or not
/// they shaped the sound. From then on a band in the chain is one that the user put there, and a
/// flat one stays: it is the start of an edit, or a band that a modulation row will move.
constexpr int32_t firstVersionWithEditableChains = formatVersion(4, 5, 0);

void dropIdleMainBands(OS_PRESET& image, int32_t storedVersion) {
    using Shape = EQ_BAND::Shape;
    constexpr auto legacyOff = static_cast<Shape>(8);
    const bool fromFixedChain = storedVersion < firstVersionWithEditableChains;
    auto& chain = image.mainGroup().chain;

    for (size_t i = 0; i < chain.eq.size(); ++i) {
        auto& band = chain.eq[i];
        const bool isFlat =
            band.shape >= Shape::peak && band.shape <= Shape::highShelf && band.gain == 0;

        if (band.enabled && band.shape == legacyOff) {
            band.shape = Shape::peak;
            band.enabled = 0;
        } else if (fromFixedChain && isFlat && !isMainGainModulated(image, i)) {
            band.enabled = 0;
        }

        if (!band.enabled)
            OSHelpers::FX::removeFromChain(chain, OSHelpers::FX::eqIds[i]);
    }
}

} // namespace

void repairEffectGroups(OS_PRESET& image, int32_t storedVersion) {
    if (auto& impulse = image.mainGroup().chain.impulse; impulse.name.empty())
        setOriginalImpulse(impulse);

    for (auto& group : image.fxGroups) {
        nameLegacyModes(group.chain);
        repairEffectChain(group.chain);
    }
    dropIdleMainBands(image, storedVersion);

    for (const int group : OSHelpers::FX::getFreeFxGroups(image))
        image.fxGroups[static_cast<size_t>(group)].properties.enabled = 0;
}

} // namespace Kivo
