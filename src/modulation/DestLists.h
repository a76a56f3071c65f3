/// The destinations with their display texts, for the editor's pages. Message thread.
///
/// A list holds every destination of its block, whatever the preset uses. Menus (DestMenus.h)
/// carry display texts only; the list that was built with the same options leads back to the id.
#pragma once

#include "model/preset/Preset.h"
#include "modulation/DestIds.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace Kivo {

struct ModDestEntry {
    juce::String text;
    juce::String id;
};
using ModDestList = std::vector<ModDestEntry>;

struct LayerDestOptions {
    bool includeFm = false;
    bool withPrefix = false; ///< "l3:Bass > volume" and "l3Vol" in place of "volume" and "Vol"
};

struct GroupDestOptions {
    bool includeLfos = false;
    bool withPrefix = false; ///< "fx2:Keys > delay mix" and "x2dlyMix"
};

ModDestList getGlobalModDestList();
ModDestList getArpTgModDestList();
ModDestList getOscModDestList(int osc);
ModDestList getLayerModDestList(const OS_PRESET& preset, int layer, LayerDestOptions options);
ModDestList getFxGroupModDestList(const OS_PRESET& preset, int group, GroupDestOptions options);

/// The display text of a full id in exact case, as the preset's own matrix offers it; otherwise
/// the id itself.
juce::String getModDestDisplayName(const OS_PRESET& preset, const juce::String& id);

/// What opens the display texts of an owner's destinations.
juce::String destTextPrefix(const OS_PRESET& preset, DestOwner owner);

/// A name from a preset, made safe to stand inside a menu item.
template <size_t Size>
juce::String nameForMenu(const FixedText<Size>& name) {
    return name.toString().replaceCharacter('|', '/');
}

} // namespace Kivo
