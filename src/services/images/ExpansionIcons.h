/// The logos of the expansions, from the companion application's image cache. May be created on any
/// thread, as nothing is rendered until the message thread first draws it.
#pragma once

#include "base/SharedInstance.h"
#include "services/images/MipmapImage.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>
#include <unordered_map>

class ExpansionIcons {
public:
    /// Lists the cache once: a logo that arrives later is seen by the next object.
    ExpansionIcons();

    static auto getInstance() { return Kivo::sharedInstance<ExpansionIcons>(); }

    /// Gives the logo's file name for a preset folder or an expansion's name, and nothing for a
    /// folder that belongs to no expansion. Set once, before anything is drawn.
    std::function<std::optional<juce::String>(const juce::String& folder)> findLogoName;

    /// Draws the logo; a box for an expansion without one; else a folder in `folderColour`.
    void drawIcon(juce::Graphics& g, const juce::String& folder, juce::Rectangle<float> area,
                  bool highlighted, juce::Colour folderColour);

private:
    struct Icon {
        Kivo::MipmapImage normal, highlighted;
    };

    /// The artwork over its soft shadow. Null artwork gives an icon that is all transparent.
    static Icon renderIcon(const juce::Drawable* artwork, juce::Colour tint);

    const Icon& getIcon(const juce::String& logoName);
    Icon loadIcon(const juce::String& key);

    // By lower-cased file name.
    std::unordered_map<juce::String, juce::File> files;
    std::unordered_map<juce::String, Icon> rendered;

    std::optional<Icon> fallback;
};
