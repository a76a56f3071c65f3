/// The base of the panels in the routing inspector's column and its header: a skinned component
/// laid out by its own document, with the unit's on/off switch and an area that greys while the
/// watched switch is off. For the message thread.
#pragma once

#include "ui/layout/LayoutSupport.h"
#include "ui/skin/SkinnedComponent.h"
#include "ui/widgets/buttons/GUI_PowerButton.h"
#include "ui/widgets/groups/GUI_Disabler.h"

class EditorContext;

class GUI_InspectorBase : public Kivo::SkinnedComponent {
public:
    GUI_InspectorBase(EditorContext& editor, const juce::String& name);
    ~GUI_InspectorBase() override;

    /// Stores the document and lays the inspector out with it.
    void setLayoutName(const juce::String& document);
    /// Lays out with "constants.json" and the stored document, then takes its size.
    virtual void setLayout();
    /// The periodic display refresh, while the inspector shows.
    virtual void refreshDisplay() {}

    bool hitTest(int x, int y) override;
    void resized() override;

protected:
    /// Sizes the inspector after a layout; the base keeps what the document gave.
    virtual void applySize() {}
    /// Asks the column that holds the inspector to place its rows again.
    void relayoutColumn();

    EditorContext& editor;
    Kivo::LayoutSupport layout;
    /// Has no id, so that the documents address its children as the inspector's own.
    Kivo::GUI_Disabler disabler;
    Kivo::GUI_PowerButton enable{"enable", false, false};
    juce::String document;
    bool layingOut = false;
};
