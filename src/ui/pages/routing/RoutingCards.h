/// The cards of the routing canvas: an oscillator, a layer, an effect group or the main effects,
/// each with its name, bypass and controls bound to the sound, and the two wire ends that the
/// canvas places beside it. For the message thread.
#pragma once

#include "ui/layout/LayoutSupport.h"
#include "ui/parts/routing/RoutingGeometry.h"
#include "ui/parts/sampleimport/GUI_SamplesTarget.h"
#include "ui/widgets/binding/BindingSet.h"
#include "ui/widgets/buttons/GUI_MuteSolo.h"
#include "ui/widgets/buttons/GUI_PowerButton.h"
#include "ui/widgets/buttons/PathButton.h"
#include "ui/widgets/buttons/PrimaryClickOnly.h"
#include "ui/widgets/dials/GUI_Dial.h"
#include "ui/widgets/groups/GUI_Disabler.h"
#include "ui/widgets/labels/GUI_AccentBar.h"
#include "ui/widgets/labels/GUI_Card.h"
#include "ui/widgets/labels/GUI_Label.h"
#include "ui/widgets/meters/LevelBars.h"
#include "ui/widgets/scopes/GUI_TriggeredScope.h"

#include <functional>
#include <memory>

class EditorContext;
class GUI_OSCViewer;
class GUI_RoutingDragWire;
class GUI_RoutingFXEditor;

namespace Kivo {
class FieldDescriptor;
}

namespace Kivo {

/// A component that paints through a callback.
class LambdaComponent : public juce::Component {
public:
    using Component::Component;
    std::function<void(juce::Graphics&)> onPaint;
    void paint(juce::Graphics& g) override {
        if (onPaint)
            onPaint(g);
    }
};

} // namespace Kivo

/// The handle at the bottom of a card, from which a wire is dragged.
class GUI_RoutingWireSrc : public juce::Component {
public:
    GUI_RoutingWireSrc(GUI_RoutingDragWire& dragWire);
    ~GUI_RoutingWireSrc() override;

    juce::String description; ///< "osc" or "layer" and the index
    juce::Colour colour{0xffffc0cb};
    std::function<bool(juce::PopupMenu&)> buildMenu;

    void paint(juce::Graphics& g) override;
    void mouseEnter(const juce::MouseEvent&) override { repaint(); }
    void mouseExit(const juce::MouseEvent&) override { repaint(); }
    void mouseDown(const juce::MouseEvent&) override { dragging = false; }
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

    static constexpr int dragThreshold = 4;

private:
    GUI_RoutingDragWire& dragWire;
    bool dragging = false;
};

/// The target around a card, on which a dragged wire is dropped.
class GUI_RoutingWireDst : public juce::Component, public juce::DragAndDropTarget {
public:
    GUI_RoutingWireDst(GUI_RoutingDragWire& dragWire);
    ~GUI_RoutingWireDst() override;

    std::function<bool(const juce::String&)> accepts;
    std::function<void(const juce::String&)> dropped;
    juce::Colour colour{0xffffc0cb};
    bool hover = false;

    bool acceptsCurrentDrag() const;
    bool isInterestedInDragSource(const SourceDetails& details) override;
    void itemDragEnter(const SourceDetails&) override;
    void itemDragExit(const SourceDetails&) override;
    void itemDropped(const SourceDetails& details) override;
    void paint(juce::Graphics& g) override;

private:
    GUI_RoutingDragWire& dragWire;
};

/// What every card has: background, name, icon, header click area, bypass, and a frame that
/// greys its controls while the card is bypassed.
class GUI_RoutingItem : public juce::Component, private juce::ComponentListener {
public:
    GUI_RoutingItem(EditorContext& editor, GUI_RoutingDragWire& dragWire, Routing::CardRef ref);
    ~GUI_RoutingItem() override;

    bool isActive() const { return !bypass.getToggleState(); }
    int getPreferredHeight() const { return preferredHeight; }
    /// Re-reads what no binding shows.
    virtual void build() {}
    /// One step of the canvas's timer.
    virtual void tick() {}

    void parentHierarchyChanged() override;
    bool hitTest(int x, int y) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void moved() override { resized(); }
    void visibilityChanged() override;

    GUI_RoutingWireSrc wireSource;
    GUI_RoutingWireDst wireDestination;
    std::function<void()> onEnablementChanged;

protected:
    /// Binds the bypass button and greys the frame while the field is on.
    void bindBypass(uint8_t& flag);
    /// Binds a dial to its field, modulated by what the record's descriptor names for the field.
    void bindDial(Kivo::GUI_Dial& dial, Kivo::BoundField field,
                  const Kivo::FieldDescriptor& described);
    void applyLayout(const char* document);
    void showCardMenu(juce::PopupMenu menu);

    EditorContext& editor;
    const Routing::CardRef ref;
    Kivo::LambdaComponent icon;
    Kivo::GUI_Label name;
    Kivo::GUI_Disabler frame{"frame"};
    Kivo::GUI_PowerButton bypass{{}, true, false};
    /// Over the card's header; a right click on it opens the card's menu.
    Kivo::PrimaryClickOnly<Kivo::PathButton> edit;
    Kivo::LayoutSupport layout{*this};
    int preferredHeight = 0;
    /// The card's bound controls, watches and modulation targets, let go with the card.
    Kivo::BindingSet bindings;

private:
    void componentEnablementChanged(juce::Component&) override;
};

class GUI_RoutingLayerItem : public GUI_RoutingItem {
public:
    GUI_RoutingLayerItem(EditorContext& editor, GUI_RoutingDragWire& dragWire, int layer);

    void build() override;
    void tick() override;
    void mouseUp(const juce::MouseEvent& event) override;
    void lookAndFeelChanged() override { updateColours(); }

    /// The icon asset of what a layer's name says it plays; "layer…" names and names without an
    /// icon of their own have the plain one.
    static juce::String iconFor(const juce::String& layerName);

    /// The menu of the card body: oscillators of each type, and the layer clipboard.
    juce::PopupMenu makeMenu();
    void showMenu() { showCardMenu(makeMenu()); }

    Kivo::GUI_Dial vol{"vol", "routing"}, pan{"pan", "routing"};
    Kivo::GUI_MuteSolo solo{Kivo::GUI_MuteSolo::solo}, mute{Kivo::GUI_MuteSolo::mute};

private:
    void updateColours();

    const int layer;
    juce::String iconName;
    Kivo::GUI_TriggeredScope scope;
    Kivo::GUI_Card card{"card", Kivo::Colour::containerFG, 7.0f, 1.0f};
    Kivo::GUI_DecibelBar meterL, meterR;
    Kivo::GUI_AccentBar accent;
};

/// Audio files dropped on it become a sample set or wavetable that the oscillator plays.
class GUI_RoutingOSCItem : public GUI_RoutingItem, public GUI_SamplesTarget {
public:
    GUI_RoutingOSCItem(EditorContext& editor, GUI_RoutingDragWire& dragWire, int slot);
    ~GUI_RoutingOSCItem() override;

    void paintOverChildren(juce::Graphics& g) override;

    void build() override;
    void tick() override;
    void mouseUp(const juce::MouseEvent& event) override;
    juce::PopupMenu makeMenu();

    Kivo::GUI_Dial vol{"vol", "routing"}, pan{"pan", "routing"};
    Kivo::GUI_MuteSolo solo{Kivo::GUI_MuteSolo::solo}, mute{Kivo::GUI_MuteSolo::mute};

    void resetOscillator();
    void pasteOscillator();
    GUI_OSCViewer& getViewer() { return *viewer; }

private:
    using GUI_RoutingItem::editor;
    void dragHighlightChanged() override { repaint(); }
    const int slot;
    std::unique_ptr<GUI_OSCViewer> viewer;
    Kivo::GUI_Card card{"card", Kivo::Colour::containerFG, 3.0f, 1.0f};
    Kivo::GUI_AccentBar accent;
};

/// The card of an effect group, or of the main effects (group 16), with its chain of units.
class GUI_RoutingGroupItem : public GUI_RoutingItem {
public:
    GUI_RoutingGroupItem(EditorContext& editor, GUI_RoutingDragWire& dragWire, int group);
    ~GUI_RoutingGroupItem() override;

    void build() override;
    void resized() override;
    /// The height for a chain of this many units.
    static int heightFor(int units);
    GUI_RoutingFXEditor& getChainEditor() { return *chain; }

private:
    const int group;
    Kivo::GUI_Card chainCard{"chainCard", Kivo::Colour::containerFG, 3.0f, 1.0f};
    std::unique_ptr<GUI_RoutingFXEditor> chain;
};
