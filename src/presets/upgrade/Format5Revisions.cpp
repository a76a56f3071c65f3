/*
 * Converts preset images between revisions of format 5, in separate passes that work in place.
 * They respell destination ids and names, spread out or mirror stored control values, and fill in
 * defaults. Where the range of a parameter grows, its value and the amounts of the rows that move
 * it are converted in the same pass, as one without the other would change the sound. Passes that
 * recompute a value must not be repeated on the same image.
 */
#include "model/tables/DisplayNames.h"
#include "modulation/DestIds.h"
#include "presets/upgrade/Conversions.h"
#include "presets/upgrade/FieldEdits.h"

#include <algorithm>
#include <cmath>
#include <ranges>

namespace Kivo {
namespace {

/// Says whether the id began with the old prefix, in any letter case.
bool replacePrefix(RouteName& id, std::string_view from, std::string_view to) {
    if (!startsWithIgnoringCase(id.view(), from))
        return false;
    // format builds the new text in full before assign overwrites the characters that the view
    // refers to.
    id.assign(fmt::format("{}{}", to, id.view().substr(from.size())));
    return true;
}

std::string capitalised(std::string_view word) {
    constexpr Renaming abbreviations[] = {{"eq", "EQ"}, {"fx", "FX"}, {"tg", "TG"},
                                          {"lp", "LP"}, {"hp", "HP"}, {"1up", "1UP"}};
    // Only a whole word in exactly this lower-case spelling is found, so "fx" becomes "FX" while
    // "Fx" is left to toTitleCase.
    const auto* found = std::ranges::find(abbreviations, word, &Renaming::from);
    return found == std::end(abbreviations) ? toTitleCase(word) : std::string(found->to);
}

// The parameters whose range grew from 0..127 to -127..127, and their destinations.
auto widenedParameters(INSERT_FX_PRESET& insert) {
    // The pointers lead into the given insert and are valid only as long as it is. A parameter
    // added here needs its counterpart in widenedDestinations, or its modulation keeps the old
    // depth.
    return std::array{&insert.wahWah.depth,
                      &insert.wahWah.gainIn,
                      &insert.wahWah.gainOut,
                      &insert.rotary.attenuator,
                      &insert.analogChorus.wetLevel,
                      &insert.analogPhaser2.feedback,
                      &insert.analogPhaser2.resonance,
                      &insert.analogCompressor.gainIn,
                      &insert.analogCompressor.gainOut};
}

constexpr InsertDest widenedDestinations[] = {InsertDest::wahDepth,
                                              InsertDest::wahInput,
                                              InsertDest::wahOutput,
                                              InsertDest::rotaryAttenuation,
                                              InsertDest::analogChorusWetLevel,
                                              InsertDest::analogPhaser2Feedback,
                                              InsertDest::analogPhaser2Resonance,
                                              InsertDest::analogCompressorInput,
                                              InsertDest::analogCompressorOutput};

bool targetsWidenedParameter(const MODMATRIX_SLOT& row) {
    // A name that is not found becomes noDest, so the rest can work with a plain index.
    const int index = lookUpModDest(row.destination.view()).value_or(noDest);
    const auto [kind, group] = ownerOfDest(index);
    if (kind != DestOwner::Kind::group)
        return false;

    // The same parameter has a different index in each slot, so each combination is compared. The
    // type of effect that the slot holds plays no part.
    for (int slot = 0; slot < numInsertSlots; ++slot)
        for (const auto dest : widenedDestinations)
            if (index == destIndex(group, slot, dest))
                return true;
    return false;
}

void doubleAmount(MODMATRIX_SLOT& row) {
    // The same amount now covers half as much of the doubled range. An amount of 100 would need a
    // depth of about 1.57 and is cut to full depth; amounts up to 63 in either direction fit.
    const float depth = 2.0f * normalised(row.amount);
    if (std::abs(depth) > 1.0f)
        Logging::log(fmt::format("Rescaling for mod matrix slot '{}' would need a depth of {:g}! "
                                 "Will be clipped to [-1..1]!",
                                 row.destination.view(), depth),
                     LogLevel::warning);
    row.amount = static_cast<int8_t>(std::clamp(depth, -1.0f, 1.0f) * maxControl);
}

} // namespace

void upgradeGroupNamesAndLayerTargets(OS_PRESET& image) {
    // Only a group that still has its old default name, "fx1" for the first, gets the new default.
    // Names chosen by the user stay.
    for (int group = 0; group < numFxGroups; ++group)
        if (auto& name = image.fxGroups[static_cast<size_t>(group)].properties.name;
            name == fmt::format("fx{}", group + 1))
            name.assign(getDefaultFxGroupName(group));

    // Shortens "lay5Cut" to "l5Cut". Ids such as "l5lfo1s" already have the short form and do not
    // match.
    const auto shortenPrefixes = [](auto& owner) {
        for (auto& row : owner.modSlots)
            replacePrefix(row.destination, "lay", "l");
    };
    shortenPrefixes(image);
    std::ranges::for_each(image.layers, shortenPrefixes);
}

void upgradeFxGroupTargetPrefixes(OS_PRESET& image) {
    // The longer prefix has to be tried first. "fx" would match "fxgrp2" as well and leave "xgrp2"
    // instead of "x2".
    for (auto& row : image.modSlots)
        if (!replacePrefix(row.destination, "fxgrp", "x"))
            replacePrefix(row.destination, "fx", "x");
}

void upgradeOtterAndAmpBytes(OS_PRESET& image) {
    constexpr OTTER_PRESET defaults;
    for (auto& group : image.fxGroups) {
        // The splits of an effect that is switched on can be heard, so they are kept; only an
        // unused one gets the defaults.
        if (auto& otter = group.chain.otter; !otter.enabled) {
            otter.lowSplit = defaults.lowSplit;
            otter.highSplit = defaults.highSplit;
        }
    }

    // The control changed its direction.
    for (auto& layer : image.layers)
        layer.amp.declick ^= maxControl;
}

void restoreGlitchGrid(GLITCH_PRESET& glitch) {
    // One zero is enough to replace both sizes, so a usable width is given up together with a
    // height of 0.
    if (glitch.gridX == 0 || glitch.gridY == 0) {
        glitch.gridX = GLITCH_PRESET::defaultGridX;
        glitch.gridY = GLITCH_PRESET::defaultGridY;
    }
}

void upgradeGlitchTailAndVolTargets(OS_PRESET& image) {
    for (auto& group : image.fxGroups)
        restoreGlitchGrid(group.chain.glitch);

    for (auto& layer : image.layers)
        for (auto& row : layer.modSlots)
            if (row.destination == "ampVol")
                row.destination.assign("Vol");
}

void upgradeDelayTime(DELAY_PRESET& delay) {
    // The 18 note values are now spread over the whole range of the control.
    constexpr int8_t positions[] = {0,  8,  15, 22, 29, 36, 43,  50,  57,
                                    64, 71, 78, 85, 92, 99, 106, 113, 121};
    // The stored value is an index into the table: 3 becomes 22. Anything outside the table is
    // left alone. A second pass would take results for indices again and turn 8 into 57.
    if (delay.time >= 0 && delay.time < std::ssize(positions))
        delay.time = positions[delay.time];
}

void upgradeDelayTimes(OS_PRESET& image) {
    for (auto& group : image.fxGroups)
        upgradeDelayTime(group.chain.delay);
}

void upgradeMacroNames(OS_PRESET& image) {
    for (auto& macro : image.macros) {
        std::string name;
        // The gap is empty before the first word and a space before each later one. Two spaces in
        // a row give an empty word between them, so the spacing of the name survives.
        const char* gap = "";
        for (const auto word : std::views::split(macro.name.view(), ' '))
            name += std::exchange(gap, " ") + capitalised({word.begin(), word.end()});
        macro.name.assign(name);
    }
}

void rescaleAnalogInsertDepths(OS_PRESET& image) {
    // Stretches the old range over the new one: 0 becomes -127, 64 becomes 1 and 127 stays.
    for (auto& group : image.fxGroups)
        for (auto& insert : group.chain.inserts)
            for (auto* value : widenedParameters(insert))
                *value = static_cast<int8_t>(2 * *value - maxControl);

    for (auto& row : image.modSlots)
        if (targetsWidenedParameter(row))
            doubleAmount(row);
}

} // namespace Kivo
