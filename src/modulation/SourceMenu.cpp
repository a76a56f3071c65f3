/*
 * Builds the text of the source menu from the fixed table of sources, putting in the preset's
 * current names for macros and followers. The whole menu and a single item go through the same
 * padding function, so an item's text is identical in both.
 */
#include "modulation/SourceMenu.h"

#include "base/text/Text.h"
#include "modulation/DestLists.h"
#include "modulation/Sources.h"

#include <algorithm>

namespace Kivo {
namespace {

// `place` counts from 0: place 1 with the name "Cutoff" gives "m2:Cutoff", and without a name
// "m2".
juce::String numbered(const char* letter, int place, const juce::String& name) {
    return letter + juce::String(place + 1) + (name.isEmpty() ? "" : ":" + name);
}

juce::String labelOf(const OS_PRESET& preset, const ModSourceItem& item) {
    using enum GlobalSource;
    const auto source = static_cast<GlobalSource>(item.number);

    if (const auto macro = placeInRun(source, macro1, macro4))
        return numbered("m", *macro, nameForMenu(preset.macros[size_t(*macro)].name));
    if (const auto group = placeInRun(source, follower1, follower16))
        return numbered("f", *group, nameForMenu(preset.fxGroups[size_t(*group)].properties.name));
    return decodeText(item.name);
}

/// A row of the table as it stands between the bars of the menu.
juce::String paddedLabelOf(const OS_PRESET& preset, const ModSourceItem& item) {
    // The ends are recognised by address, so `item` must be the table's own element and not a
    // copy. The menu begins "--- | - | mod wheel".
    const auto items = modSourceItems();
    return (&item == &items.front() ? "" : " ") + labelOf(preset, item) +
           (&item == &items.back() ? "" : " ");
}

} // namespace

juce::String buildModSourceMenu(const OS_PRESET& preset) {
    juce::StringArray labels;
    for (const auto& item : modSourceItems())
        labels.add(paddedLabelOf(preset, item));
    return labels.joinIntoString("|");
}

juce::String getModSourceMenuItem(const OS_PRESET& preset, int number) {
    const auto items = modSourceItems();
    // Separators and column breaks share one number, for which the first separator is found.
    const auto item = std::ranges::find(items, number, &ModSourceItem::number);
    return item == items.end() ? juce::String() : paddedLabelOf(preset, *item);
}

} // namespace Kivo
