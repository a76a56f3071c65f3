/// The overview card beside the librarian: two tabs, "Layers" with a strip for each layer in use
/// and "Modifiers" with the preset's filter and amplifier modifiers above the main effect chain.
/// The tab shown is kept in the bank. Laid out from "overview.json"; the librarian page refreshes
/// it and drives its timer. For the message thread.
#pragma once

#include "ui/layout/LayoutSupport.h"
#include "ui/parts/overview/GUI_LayerOverview.h"
#include "ui/parts/overview/GUI_ModOverview.h"
#include "ui/widgets/buttons/GUI_NavButtons.h"
#include "ui/widgets/labels/GUI_Card.h"
#include "ui/widgets/selectors/GUI_PageSwitcher.h"
#include "ui/widgets/selectors/GUI_TabFrame.h"

#include <memory>

class EditorContext;

class GUI_Overview : public juce::Component {
public:
    explicit GUI_Overview(EditorContext& editor);
    ~GUI_Overview() override;

    /// After the sound changed: the main chain, the strips and the tab that the bank names.
    void refresh();
    /// The timer's step: the modifiers' readouts and the chain while they show, the meters.
    void timerStep();

    GUI_ModOverview& getModifiers() { return modOverview; }
    GUI_LayerOverview& getLayers() { return layerOverview; }
    juce::Button& getLayersTab() { return layersButton; }
    juce::Button& getModifiersTab() { return modifiersButton; }
    bool showsModifiers() const { return modOverview.isVisible(); }

    void resized() override;

private:
    void showStoredTab();

    EditorContext& editor;
    juce::Component navigation;
    Kivo::GUI_NavButton_BigText layersButton{"Layers"}, modifiersButton{"Modifiers"};
    GUI_ModOverview modOverview;
    GUI_LayerOverview layerOverview;
    Kivo::GUI_TabFrame tabs{"tabs"};
    Kivo::GUI_Card card;
    std::unique_ptr<Kivo::GUI_PageSwitcher> pageSwitcher;
    Kivo::LayoutSupport layout{*this};
};
