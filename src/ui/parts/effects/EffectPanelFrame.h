/// One effect panel in a frame of its own: the title strip with the unit's switch and name, the
/// panel below, laid out by the unit's document. It stands where an inspector is not at hand: the
/// gallery, the tests and the benchmark. For the message thread.
#pragma once

#include "ui/layout/LayoutSupport.h"
#include "ui/skin/SkinnedComponent.h"
#include "ui/widgets/buttons/GUI_PowerButton.h"
#include "ui/widgets/labels/GUI_Label.h"

#include <memory>

class GUI_FX_Base;

class EffectPanelFrame : public Kivo::SkinnedComponent {
public:
    /// Takes the panel, whose unit (or an insert slot's current type) names its title and
    /// document.
    explicit EffectPanelFrame(std::unique_ptr<GUI_FX_Base> panel);
    /// The same with a document of the caller's choice.
    EffectPanelFrame(std::unique_ptr<GUI_FX_Base> panel, const juce::String& document);
    ~EffectPanelFrame() override;

    /// Lays the frame and the panel out; the document gives the size.
    void layOut();
    GUI_FX_Base& getPanel() { return *panel; }
    Kivo::GUI_PowerButton& getUnitSwitch() { return unitSwitch; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void skinChanged() override;

    /// A switched-off unit stays editable, only dimmed.
    static constexpr float offAlpha = 0.55f;

private:
    void followUnitSwitch();
    void followKind();

    std::unique_ptr<GUI_FX_Base> panel;
    juce::String document;
    const bool followsPanel;
    Kivo::GUI_PowerButton unitSwitch{"enable", false, false};
    Kivo::GUI_Label title;
    Kivo::LayoutSupport layout;
    bool layingOut = false;
};
