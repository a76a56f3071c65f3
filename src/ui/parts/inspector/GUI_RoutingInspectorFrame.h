/// The side panel around the routing inspector: a header with the shown group's bypass, name,
/// lock and rack presets and the expander of its modulation section, over the scrolling column of
/// panels and the "Add Effect" button. The routing page has one, and the overview beside the
/// librarian another, which shows the main effects. For the message thread.
#pragma once

#include "ui/editor/FrontPage.h"
#include "ui/editor/PageIds.h"
#include "ui/parts/inspector/GUI_RoutingInspector.h"
#include "ui/skin/SkinnedComponent.h"
#include "ui/views/ViewportEx.h"
#include "ui/widgets/binding/BindingSet.h"
#include "ui/widgets/buttons/GUI_InvisibleButton.h"
#include "ui/widgets/buttons/GUI_PowerButton.h"
#include "ui/widgets/buttons/PathButton.h"
#include "ui/widgets/groups/GUI_Disabler.h"
#include "ui/widgets/labels/GUI_Card.h"
#include "ui/widgets/labels/GUI_Label.h"
#include "ui/widgets/menus/GUI_DropdownMenu.h"

#include <functional>
#include <memory>

class GUI_InspectorBase;

/// The "Add Effect" button: a plus in a circle and its text, centred.
class GUI_AddEffectButton : public juce::Button {
public:
    explicit GUI_AddEffectButton(const juce::String& text);
    void paintButton(juce::Graphics& g, bool isHighlighted, bool isDown) override;
};

class GUI_RoutingInspectorFrame : public Kivo::SkinnedComponent, private juce::ComponentListener {
public:
    GUI_RoutingInspectorFrame(PageId page, EditorContext& editor, InspectedGroupView* matrix);
    ~GUI_RoutingInspectorFrame() override;

    GUI_RoutingInspector& getInspector() { return inspector; }
    Kivo::ViewportEx& getViewport() { return viewport; }

    /// Lets the name menu edit a text of `size` bytes, offering the suggestions ("|" between
    /// them, "-" a separator, "^" a new column); none for no buffer.
    void setInspectorTitle(char* buffer, int size, const juce::String& suggestions);
    /// A title that cannot be edited.
    void setInspectorTitleText(const juce::String& text);
    /// The byte behind the bypass switch, which greys the panels while it is on; null for none.
    void setInspectorPower(uint8_t* flag);
    /// The byte behind the lock; null hides the lock.
    void setInspectorLock(uint8_t* flag);
    /// What the presets button does; empty hides it.
    void setInspectorPresets(std::function<void(juce::Button&)> callback);
    /// The group that "Add Effect" adds to; shows the button.
    void setGroup(int group);
    /// Builds the group's modulation section into the header.
    void createGroupLfos(int group);
    GUI_InspectorBase* getGroupLfos() { return groupLfos.get(); }
    void clearHeader();
    /// Closes the inspector and what the header shows of it.
    void close();
    /// The display tick: the modulation section, then the panels.
    void refreshPanels();
    /// While the sound rests: only the dots of the group's LFOs, which run without notes; as a
    /// resting page's step answers.
    FrontPage::RestDue moveLfoDots();
    /// Whether the modulation section is open.
    bool isExpanded() const { return expand.getToggleState(); }
    /// Opens the add-effect menu for the group shown, at the end of its chain.
    void showAddEffectMenu();

    void mouseUp(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;
    void skinChanged() override;
    void resized() override;

    juce::Button& getBypassButton() { return bypass; }
    juce::Button& getLockButton() { return lock; }
    juce::Button& getPresetsButton() { return presets; }
    juce::Button& getExpandButton() { return expand; }
    juce::Button& getExpandArea() { return expandExtra; }
    juce::Button& getAddEffectButton() { return addEffect; }
    Kivo::GUI_DropdownMenu& getNameMenu() { return name; }

private:
    void componentMovedOrResized(juce::Component& component, bool, bool wasResized) override;
    void relayoutParent();
    void refreshTitle();

    Kivo::ViewportEx viewport{"viewport"};
    GUI_RoutingInspector inspector;
    const PageId page;
    EditorContext& editor;
    char* titleBuffer = nullptr;
    juce::String titleText;
    uint8_t* bypassFlag = nullptr;
    uint8_t* lockFlag = nullptr;
    int group = -1;
    Kivo::GUI_Disabler disabler{"disabler"};
    Kivo::GUI_Card header;
    Kivo::GUI_PowerButton bypass{"bypass", true, false};
    Kivo::PathButton presets;
    Kivo::PathButton expand;
    Kivo::GUI_InvisibleButton expandExtra{"expandExtra"};
    Kivo::PathButton lock;
    Kivo::GUI_Label modulationLabel;
    Kivo::GUI_DropdownMenu name{"name"};
    std::unique_ptr<GUI_InspectorBase> groupLfos;
    GUI_AddEffectButton addEffect{"Add Effect"};
    std::function<void(juce::Button&)> presetsCallback;
    /// Those of the title, the power button and the lock, each let go of when its control shows
    /// another record; after everything that their callbacks touch.
    Kivo::BindingSet titleBindings, bypassBindings, lockBindings;
};
