/// The modulation section of an effect group in the inspector's header: the group's two LFOs, each
/// with its shape, sync, trigger and five dials and a handle that assigns it to a control, and the
/// eight slots that route them to the group's own destinations, with their live values. For the
/// message thread.
#pragma once

#include "modulation/DestLists.h"
#include "ui/editor/LiveLfoDot.h"
#include "ui/editor/PageIds.h"
#include "ui/parts/inspector/GUI_InspectorBase.h"
#include "ui/views/ViewportEx.h"
#include "ui/widgets/binding/BindingSet.h"
#include "ui/widgets/buttons/GUI_Toggle.h"
#include "ui/widgets/dials/GUI_Dial.h"
#include "ui/widgets/envelopes/GUI_LFODisplay.h"
#include "ui/widgets/labels/GUI_Card.h"
#include "ui/widgets/labels/GUI_DecorativeLine.h"
#include "ui/widgets/matrix/MatrixRows.h"
#include "ui/widgets/menus/GUI_DropdownMenu.h"
#include "ui/widgets/modulation/GUI_ModSourceDragger.h"

#include <array>
#include <memory>

/// The speed dial's text: a note value while synced, else the rate in Hz.
juce::String groupLfoSpeedText(int value, bool synced);

class GUI_Group_ModInspector : public GUI_InspectorBase {
public:
    /// `page` is the page whose modulation the speed and depth dials show: the routing page's or
    /// the librarian's overview.
    GUI_Group_ModInspector(EditorContext& editor, int group, PageId page);

    /// One LFO's strip.
    struct LfoStrip {
        LfoStrip(EditorContext& editor, FX_GROUP_LFO_PRESET& lfo);
        juce::Component frame;
        Kivo::GUI_Card card{"card1", Kivo::Colour::containerFG, 3.0f, 1.0f};
        Kivo::GUI_DropdownMenu shape{"shape"};
        Kivo::GUI_Toggle sync{"sync", Kivo::FontStyle::fxText};
        Kivo::GUI_Dial speed{"speed", "routing"};
        Kivo::GUI_DecorativeLine syncLine{"syncLine", Kivo::Colour::textSecondary, 0.3f};
        Kivo::GUI_Dial depth{"depth", "routing"};
        Kivo::GUI_Dial granular{"granular", "routingNonMod"};
        Kivo::GUI_Dial smooth{"smooth", "routingNonMod"};
        Kivo::GUI_Toggle trig{"trg", Kivo::FontStyle::fxText};
        Kivo::GUI_Dial offset{"offset", "routingNonMod"};
        Kivo::GUI_DecorativeLine trigLine{"trigLine", Kivo::Colour::textSecondary, 0.3f};
        Kivo::GUI_ModSourceDragger mod;
        Kivo::GUI_LFODisplay vis;
    };

    void refreshDisplay() override;
    /// Moves the dots of the group's LFOs, which run without notes; when the next of them moves
    /// again, as a resting page's step answers.
    FrontPage::RestDue moveLfoDots();
    /// Dims the rows of switched-off slots and clears what they left.
    void updateRows();
    /// Moves a slot to another place; the slots between move up or down by one.
    void moveSlot(int from, int to);

    /// Whether the section edits this group and its destination menus offer exactly these.
    bool isBuiltFor(int group, const Kivo::ModDestList& offered) const;

    LfoStrip& getStrip(int lfo) { return *strips[size_t(lfo)]; }
    GUI_mod_MatrixList& getList() { return list; }
    int getGroup() const { return group; }

    static constexpr int numSlots = FX_GROUP_PRESET::numModSlots;
    /// What the slots may reach: the units of the group and its own LFOs' speed and depth.
    static constexpr Kivo::GroupDestOptions destinationOptions{.includeLfos = true};
    static constexpr float switchedOffAlpha = 0.2f;

private:
    void applySize() override;
    void buildStrip(int lfo);
    void bindSlot(int slot);
    void refreshDestinationItems(int slot);
    void rebuildModulation();
    void slotEdited(int slot);
    FX_GROUP_PRESET& record();

    const int group;
    Kivo::BindingSet bindings;
    juce::Component wrapper;
    std::array<std::unique_ptr<LfoStrip>, FX_GROUP_PRESET::numLfos> strips;
    std::array<LiveLfoDot, FX_GROUP_PRESET::numLfos> dots;
    Kivo::ViewportEx viewport{"viewport"};
    juce::Component matrix;
    GUI_mod_MatrixList list{numSlots};
    Kivo::ModDestList destinations;
    bool moving = false;
};
