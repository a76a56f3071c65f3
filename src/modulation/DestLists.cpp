/*
 * Turns index ranges of the destination blocks into lists of display texts and ids, and a stored
 * id back into its display text. Each list function picks a range and a pair of prefixes and
 * leaves the filling to listOf, so entries come out in index order. destTextPrefix also serves the
 * menus, so an item and a list entry made with the same options carry the same text and can be
 * matched by it. The preset is read only for the names of layers and groups.
 */
#include "modulation/DestLists.h"

#include "base/text/Text.h"

namespace Kivo {
namespace {

using Kind = DestOwner::Kind;

juce::String oscTextPrefix(int osc) {
    return "osc" + juce::String(osc + 1) + " > ";
}

/// The destinations from `first` up to, but not including, `end`.
ModDestList listOf(int first, int end, const ModDestEntry& prefixes = {}) {
    ModDestList list;
    // end must not lie below first, or the cast turns the negative difference into a huge
    // capacity.
    list.reserve(static_cast<size_t>(end - first));
    for (int index = first; index < end; ++index)
        list.push_back({prefixes.text + juce::String(localDestText(index)),
                        prefixes.id + juce::String(localDestId(index))});
    return list;
}

ModDestEntry prefixesOf(const OS_PRESET& preset, DestOwner owner, bool wanted) {
    return wanted ? ModDestEntry{destTextPrefix(preset, owner), owner.idPrefix()} : ModDestEntry{};
}

/// Only a layer's own matrix offers its FM operators.
bool isLayerFmDest(int index) {
    // The FM operators close a layer's block, so one comparison finds them. isLayerDest has to
    // come first, because layerOfDest means nothing for other blocks.
    return isLayerDest(index) && index >= destIndex(layerOfDest(index), LayerDest::fm1Level);
}

} // namespace

ModDestList getGlobalModDestList() {
    return listOf(DestBlock::firstGlobal, DestBlock::firstOsc);
}

ModDestList getArpTgModDestList() {
    return listOf(DestBlock::firstArpGate, numModDests);
}

ModDestList getOscModDestList(int osc) {
    return listOf(destIndex(osc, OscDest{}), destIndex(osc, OscDest::count),
                  {oscTextPrefix(osc), DestOwner{Kind::oscillator, osc}.idPrefix()});
}

ModDestList getLayerModDestList(const OS_PRESET& preset, int layer, LayerDestOptions options) {
    const auto end = options.includeFm ? LayerDest::count : LayerDest::fm1Level;
    return listOf(destIndex(layer, LayerDest{}), destIndex(layer, end),
                  prefixesOf(preset, {Kind::layer, layer}, options.withPrefix));
}

ModDestList getFxGroupModDestList(const OS_PRESET& preset, int group, GroupDestOptions options) {
    const auto first = options.includeLfos ? GroupDest::lfo1Speed : GroupDest::filterCutoff;
    // Ending at the next group's start takes in the insert slots, which GroupDest::count would
    // leave out. For the last group that start equals firstArpGate.
    return listOf(destIndex(group, first), destIndex(group + 1, GroupDest{}),
                  prefixesOf(preset, {Kind::group, group}, options.withPrefix));
}

juce::String getModDestDisplayName(const OS_PRESET& preset, const juce::String& id) {
    const int index = lookUpModDest(utf8View(id)).value_or(noDest);
    // The look-up ignores case, so the stored spelling is compared as well: "L3vol" finds an index
    // but comes back unchanged.
    if (modDestId(index) != utf8View(id) || isLayerFmDest(index))
        return id;
    return destTextPrefix(preset, ownerOfDest(index)) + juce::String(localDestText(index));
}

juce::String destTextPrefix(const OS_PRESET& preset, DestOwner owner) {
    const auto at = static_cast<size_t>(owner.number);
    // Number 2 with the letter "l" and the name "A|B" gives "l3:A/B > ".
    const auto named = [&](const char* letters, const auto& name) {
        return letters + juce::String(owner.number + 1) + ":" + nameForMenu(name) + " > ";
    };

    switch (owner.kind) {
    case Kind::oscillator:
        return oscTextPrefix(owner.number);
    case Kind::layer:
        return named("l", preset.layers[at].properties.name);
    case Kind::group:
        return owner.number == mainFxGroup ? "main > "
                                           : named("fx", preset.fxGroups[at].properties.name);
    case Kind::preset:
        break;
    }
    return {};
}

} // namespace Kivo
