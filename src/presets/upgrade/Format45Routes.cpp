/*
 * Rewrites the modulation routes of a preset image in place for a layout in which effects live in
 * fx groups. Insert routes leave a layer's matrix for that of the group with the same index, and
 * global rows get ids that name the new owners. The steps share only the image and depend on its
 * state: retargetMovedLfos looks at the group rows that moveInsertRoutesToGroups fills.
 * renameEffectTargets has to run before retargetMovedLfos, as it would take the new id "fx3lfo1s"
 * for a main effect and turn it into "xMfx3lfo1s".
 */
#include "presets/upgrade/Conversions.h"
#include "presets/upgrade/FieldEdits.h"

#include <algorithm>
#include <charconv>
#include <utility>
#include <vector>

namespace Kivo {
namespace {

/// An insert parameter that a layer's LFO could move, by its name in the layer and in the group.
struct InsertTarget {
    // Needed beside the name, because one layer name has several meanings: "i1Par1" is the rate of
    // a degrader but the frequency of a distortion.
    InsertType type;
    std::string_view inLayer;
    std::string_view inGroup;
    // Refers to the parameter itself, so foldIntoParameter can write through it. The lambdas need
    // their explicit auto& for this; without it they would return a copy and not convert to this
    // pointer type.
    int8_t& (*value)(INSERT_FX_PRESET&);
};

constexpr InsertTarget insertTargets[] = {
    {InsertType::talkbox, "i{}Par3", "tb{}Fmt",
     [](INSERT_FX_PRESET& insert) -> auto& { return insert.talkbox.formant; }},
    {InsertType::degrader, "i{}Par1", "deg{}Rt",
     [](INSERT_FX_PRESET& insert) -> auto& { return insert.degrader.rate; }},
    {InsertType::distortion, "i{}Par1", "dis{}Frq",
     [](INSERT_FX_PRESET& insert) -> auto& { return insert.distortion.frequency; }},
};
constexpr size_t insertsPerLayer = 2;

constexpr Renaming renamedLayerTargets[] = {
    {"ampVol", "Vol"},      {"ampPan", "Pan"},   {"oscPitch", "Ptch"},  {"oscPwm", "Pwm"},
    {"shpAsym", "Asymdrv"}, {"shpFold", "Fold"}, {"fltCut", "cutVer3"}, {"fltRes", "resVer3"},
};

// How the ids of the preset's own effects began: with a number behind these, and without one.
constexpr std::string_view numberedEffectStems[] = {"fx",  "ch",  "fl",  "ph",  "deg", "dis",
                                                    "ap",  "st",  "rm",  "gt",  "cmp", "tb",
                                                    "ovr", "mag", "noi", "rzr", "eq"};
constexpr std::string_view singleEffectStems[] = {"dly", "rev", "imp", "glitch", "otter"};

// Slots and LFOs are indexed from 0 but spelt from 1, so numbered("lfo{}s", 0) gives "lfo1s".
std::string numbered(std::string_view pattern, size_t index) {
    return fmt::format(fmt::runtime(pattern), index + 1);
}

/// What follows a stem and its number: "Dry" in "fx1Dry". Nothing if the id does not begin so.
std::optional<std::string_view> afterNumbered(std::string_view id, std::string_view stem) {
    // If the id ends with its number the search returns npos, which min turns into the id's
    // length. "fx12" therefore gives an empty rest, not nullopt.
    const auto end = std::min(id.find_first_not_of("0123456789", stem.size()), id.size());
    // An end that has not moved past the stem means that no digit followed it, so "fxgrp1" is
    // refused for the stem "fx".
    if (!id.starts_with(stem) || end == stem.size())
        return std::nullopt;
    return id.substr(end);
}

/// A group's LFO has no envelopes, so it takes the values that they end on.
FX_GROUP_LFO_PRESET toGroupLfo(const LFO_PRESET& lfo) {
    return {.shape = lfo.shape,
            .speed = limitedControl(lfo.speed + lfo.speedEnvelope.level),
            .sync = static_cast<int8_t>(lfo.tempoSync),
            .trigger = static_cast<int8_t>(lfo.trigger),
            .offset = lfo.startPhase,
            .granular = lfo.granularity,
            .smooth = lfo.smoothing,
            .depth = limitedControl(lfo.depth + lfo.depthEnvelope.level)};
}

// Only logs. toGroupLfo adds the envelopes' levels, so a delay or attack before them is lost. The
// indices are printed from 0, whereas ids count from 1.
void warnOfLostEnvelopes(const LFO_PRESET& lfo, size_t layerIndex, size_t lfoIndex) {
    const std::pair<const char*, int8_t> features[] = {{"depthAttack", lfo.depthEnvelope.attack},
                                                       {"depthDelay", lfo.depthEnvelope.delay},
                                                       {"speedAttack", lfo.speedEnvelope.attack},
                                                       {"speedDelay", lfo.speedEnvelope.delay}};
    for (const auto& [feature, value] : features)
        if (value != 0)
            Logging::log(fmt::format("layer {} lfo {} uses {} which is not supported in fx group "
                                     "lfos!",
                                     layerIndex, lfoIndex, feature),
                         LogLevel::warning);
}

void moveInsertRoutes(LAY_PRESET& layer, FX_GROUP_PRESET& group, size_t layerIndex) {
    // Group rows are filled from the first one on without a look at their content, so whatever
    // they held is overwritten.
    auto freeRow = group.modSlots.begin();

    for (auto& layerRow : layer.modSlots) {
        const auto slot = legacyInsertTargetOf(layerRow);
        if (!slot)
            continue;

        // The row leaves the layer before the checks below, so a route to a disabled insert, or
        // with an amount of 0 or less, ends up in neither matrix.
        auto row = std::exchange(layerRow, {});
        const auto& insert = group.chain.inserts[*slot].properties;
        if (!insert.enabled || row.amount <= 0)
            continue;

        if (freeRow == group.modSlots.end()) {
            Logging::log("layer " + juce::String(layerIndex) + " has no room in its fx group for " +
                             row.destination.toString() + ", the route is dropped!",
                         LogLevel::warning);
            // Goes on instead of stopping, because later insert routes must still be taken out of
            // the layer.
            continue;
        }

        for (size_t lfo = 0; lfo < layer.lfos.size(); ++lfo) {
            if (row.source.view().starts_with(numbered("LFO{}", lfo))) {
                group.lfos[lfo] = toGroupLfo(layer.lfos[lfo]);
                warnOfLostEnvelopes(layer.lfos[lfo], layerIndex, lfo);
            }
        }
        for (const auto& target : insertTargets)
            if (insert.type == target.type && row.destination == numbered(target.inLayer, *slot))
                row.destination.assign(numbered(target.inGroup, *slot));
        *freeRow++ = row;
    }
}

/// The id that a global row's destination has once all effects live in groups.
std::string groupedEffectId(const std::string& id) {
    if (id == "mstCut")
        return "xMfltCut";
    if (id == "mstRes")
        return "xMfltRes";

    // "l1eq2Gn" becomes "fx1eq2Gn". An id that ends in "fr" also gains a "q", so "l1eq2Fr" becomes
    // "fx1eq2Frq".
    if (const auto inLayer = afterNumbered(id, "l"); inLayer && afterNumbered(*inLayer, "eq"))
        return "fx" + id.substr(1) + (endsWithIgnoringCase(id, "fr") ? "q" : "");

    const auto opensNumbered = [&](auto stem) { return afterNumbered(id, stem).has_value(); };
    const auto opens = [&](auto stem) { return id.starts_with(stem); };
    // A numbered stem needs a digit behind it, a single one only has to open the id. "ch2Spd" and
    // "dlyMix" become "xMch2Spd" and "xMdlyMix", while "pitch" is returned as it came.
    const bool isMainEffect = std::ranges::any_of(numberedEffectStems, opensNumbered) ||
                              std::ranges::any_of(singleEffectStems, opens);
    return isMainEffect ? "xM" + id : id;
}

/// "biLFO1" uses the first LFO too.
bool layerUsesLfo(size_t lfo, std::span<const MODMATRIX2_SLOT> rows) {
    // A row counts whatever its amount or destination is. The caller chooses whether the rows are
    // those of a layer or of a group.
    return std::ranges::any_of(rows, [name = numbered("lfo{}", lfo)](const auto& row) {
        return containsIgnoringCase(row.source.view(), name);
    });
}

struct LfoTarget {
    size_t layer;
    size_t lfo;
    // This is a view into the id given to lfoTargetOf, so that text must stay unchanged while the
    // result is in use.
    std::string_view code; ///< "lfo1s" and the like, as it was spelt
};

/// Takes an id such as "l3lfo1s" apart.
std::optional<LfoTarget> lfoTargetOf(std::string_view id) {
    // "l3lfo1s" gives 3 here, and in the end layer 2, LFO 0 and the code "lfo1s". Without digits
    // from_chars leaves the 0 in place, so a plain "lfo1s" is refused by the range check although
    // it begins with "l".
    int layerNumber = 0;
    if (startsWithIgnoringCase(id, "l"))
        std::from_chars(id.data() + 1, id.data() + id.size(), layerNumber);
    if (layerNumber < 1 || layerNumber > numLayers)
        return std::nullopt;

    for (size_t lfo = 0; lfo < LAY_PRESET::numLfos; ++lfo)
        for (const auto& code : {numbered("lfo{}s", lfo), numbered("lfo{}d", lfo)})
            if (endsWithIgnoringCase(id, code))
                return LfoTarget{static_cast<size_t>(layerNumber - 1), lfo,
                                 id.substr(id.size() - code.size())};
    return std::nullopt;
}

// One trace of use is enough, so a half-filled row is kept by retargetMovedLfos and does not count
// as free.
bool isUsed(const MODMATRIX_SLOT& row) {
    return row.source != 0 || row.amount != 0 || !namesNothing(row.destination);
}

void foldIntoParameter(MODMATRIX2_SLOT& row, int8_t lfoDepth, FX_CHAIN_PRESET& chain) {
    for (size_t slot = 0; slot < insertsPerLayer; ++slot) {
        for (const auto& target : insertTargets) {
            if (row.destination == numbered(target.inGroup, slot)) {
                auto& value = target.value(chain.inserts[slot]);
                // The cast cuts towards zero: where normalised(lfoDepth) is 0.5, an amount of 41
                // adds 20.
                value = limitedControl(value + static_cast<int>(normalised(lfoDepth) * row.amount));
                row = {};
            }
        }
    }
}

} // namespace

// Layer and group are paired by index, so there must be at least as many groups as layers.
// Disabled layers keep their rows.
void moveInsertRoutesToGroups(OS_PRESET& image) {
    for (size_t layer = 0; layer < image.layers.size(); ++layer)
        if (image.layers[layer].properties.enabled)
            moveInsertRoutes(image.layers[layer], image.fxGroups[layer], layer);
}

void renameEffectTargets(OS_PRESET& image) {
    const auto& inserts = image.mainGroup().chain.inserts;

    for (auto& row : image.modSlots) {
        row.destination.assign(groupedEffectId(std::string(row.destination.view())));

        // The levels of a slot now go by the name of the effect in it.
        for (size_t slot = 0; slot < inserts.size(); ++slot) {
            // "fx1Dry" has become "xMfx1Dry" by now, and its "fx" gives way to the prefix of the
            // effect in the main group's first slot.
            const auto* prefix = OSHelpers::FX::getFXParamPrefix(inserts[slot].properties.type);
            for (const auto& level : {numbered("{}Dry", slot), numbered("{}Wet", slot)})
                replaceInText(row.destination, "fx" + level, prefix + level);
        }
    }
}

void renameLayerTargets(OS_PRESET& image) {
    for (auto& layer : image.layers) {
        for (auto& row : layer.modSlots) {
            rename(row.destination, renamedLayerTargets);
            for (auto* name : {&row.source, &row.destination})
                if (name->empty())
                    name->assign(noRouteName);
        }
    }
}

void retargetMovedLfos(OS_PRESET& image) {
    // Counted before any row is duplicated. Each duplicate uses up one of these, so the list never
    // outgrows the matrix.
    auto freeRows = std::ranges::count_if(image.modSlots, std::not_fn(isUsed));
    std::vector<MODMATRIX_SLOT> rows;

    for (const auto& row : image.modSlots) {
        if (!isUsed(row))
            continue;
        rows.push_back(row);

        // The target's code views the destination inside image, which this loop leaves alone.
        // Growing the list of rows cannot invalidate it.
        const auto target = lfoTargetOf(row.destination.view());
        if (!target || !layerUsesLfo(target->lfo, image.fxGroups[target->layer].modSlots))
            continue;

        // An LFO that now runs in both the layer and its group needs a row for each.
        if (layerUsesLfo(target->lfo, image.layers[target->layer].modSlots)) {
            // With no row to spare, the route stays with the layer's LFO and the group's LFO goes
            // without.
            if (freeRows == 0)
                continue;
            --freeRows;
            rows.push_back(row);
        }
        // The last row is either the duplicate or, if the layer itself no longer uses the LFO, the
        // only one. "l3lfo1s" becomes "fx3lfo1s".
        rows.back().destination.assign(fmt::format("fx{}{}", target->layer + 1, target->code));
    }

    // Fills up with default rows. The used ones now stand at the front, in their old order.
    rows.resize(image.modSlots.size());
    std::ranges::copy(rows, image.modSlots.begin());
}

void foldConstantGroupLfos(OS_PRESET& image) {
    for (auto& group : image.fxGroups) {
        for (auto& lfo : group.lfos) {
            if (lfo.shape != LfoShape::constant)
                continue;
            for (auto& row : group.modSlots)
                foldIntoParameter(row, lfo.depth, group.chain);
            // Reset last, since the rows above still need the depth.
            lfo = {};
        }
    }
}

} // namespace Kivo
