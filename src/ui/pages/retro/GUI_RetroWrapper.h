/// The retro page's skin root: it gives the panel the retro skin and look-and-feel, scales the
/// panel at its design size uniformly into the page and frames it with rounded corners. For the
/// message thread.
#pragma once

#include "ui/skin/SkinSupport.h"

class GUI_Retro;
class GUI_RetroLookAndFeel;

class GUI_RetroWrapper : public Kivo::SkinSupport {
public:
    static constexpr int margin = 7;             ///< around the panel, at least
    static constexpr float cornerRadius = 12.0f; ///< of the panel's corners, divided by its scale

    /// The look-and-feel outlives the wrapper. The panel is made its child by the caller.
    GUI_RetroWrapper(GUI_Retro& panel, GUI_RetroLookAndFeel& look);
    ~GUI_RetroWrapper() override;

    /// The built-in definitions into the wrapper's look-and-feel.
    void loadSkinDefinitions();

    void paint(juce::Graphics& g) override;
    void paintOverChildren(juce::Graphics& g) override;
    void resized() override;

    void setBusy(Activity) override {}
    juce::String getDataFolder() override;
    juce::String getScreenshotName() override { return {}; }

    /// The part of the wrapper that the panel covers.
    juce::Rectangle<float> getPanelArea() const;

private:
    GUI_Retro& panel;
    GUI_RetroLookAndFeel& look;
};
