/// The two filters of a layer: a tab for each, with its on switch, a page each with the measured
/// response, the envelope, the type menu and fifteen knobs, and above the tabs the routing control
/// that runs the filters in series or in parallel with a mix. The pages grey out while the layer
/// is not in use; the tabs, switches and routing stay usable. For the message thread.
#pragma once

#include "ui/pages/layers/GUI_LayerItem.h"
#include "ui/pages/layers/GUI_TabSelector.h"
#include "ui/pages/layers/sections/GUI_LayerFilterVisualizer.h"
#include "ui/widgets/buttons/GUI_Toggle.h"
#include "ui/widgets/dials/GUI_Dial.h"
#include "ui/widgets/envelopes/GUI_ADSRVisualizer.h"
#include "ui/widgets/groups/GUI_ComponentGroup.h"
#include "ui/widgets/labels/GUI_Card.h"
#include "ui/widgets/menus/GUI_DropdownMenu.h"
#include "ui/widgets/selectors/GUI_TabFrame.h"

struct FILTER_PRESET;
struct FILTER_ROUTING_PRESET;

/// Series or parallel, and the mix of the two filters while parallel.
class GUI_FilterRouting : public Kivo::SkinnedComponent {
public:
    GUI_FilterRouting(EditorContext& editor, int layer);

    void skinChanged() override;

    Kivo::GUI_Toggle parallel{"Parallel", Kivo::FontStyle::fxText};
    Kivo::GUI_Dial mix{"mix", "layerMix"};

    static constexpr int centreMix = 64;

private:
    /// The layer's filters take up an edit by themselves.
    void applyEdit();

    EditorContext& editor;
    FILTER_ROUTING_PRESET& record;
    const int layer;
    /// Its edits reach the layer's filters by `applyEdit`, in place of a commit.
    Kivo::BindingSet bindings;
};

class GUI_LayerItem::GUI_Filter : public Kivo::GUI_ComponentGroup {
public:
    GUI_Filter(int layer, EditorContext& editor);
    ~GUI_Filter() override;

    void refreshControls() override;
    void updatePageVisibility() override;
    /// Measures the responses again where a drawn value moved.
    void refreshResponses();
    /// Marks where the layer's voices are in each filter's envelope.
    void updateEnvelopeMarks();

    struct FilterPage {
        FilterPage(EditorContext& editor, const FILTER_PRESET& record);

        Kivo::GUI_DropdownMenu type{{}};
        Kivo::GUI_ADSRVisualizer envelope;
        GUI_LayerFilterVisualizer response;
        Kivo::GUI_Card card1{Kivo::Colour::containerFG, 3.0f, 1.0f},
            card2{Kivo::Colour::containerFG, 3.0f, 1.0f};
        Kivo::GUI_Dial cutoff, resonance, drive, envelopeAmount, velocityTracking, keyTracking,
            random, velocityToEnvelope, velocityToResonance, delay, attack, hold, decay, sustain,
            release;
        Kivo::GUI_Card highlight1{Kivo::Colour::textbox, 3.0f, 1.0f},
            highlight2{Kivo::Colour::textbox, 3.0f, 1.0f},
            highlight3{Kivo::Colour::textbox, 3.0f, 1.0f},
            highlight4{Kivo::Colour::textbox, 3.0f, 1.0f};
    };

private:
    EditorContext& editor;

public:
    Kivo::GUI_TabFrame tabs{"tabs"};
    GUI_TabSelector selector{{"Filter 1", "Filter 2"}};
    GUI_FilterRouting routing;
    FilterPage filter1, filter2;

    FilterPage& getFilterPage(int index) { return index == 0 ? filter1 : filter2; }

private:
    void addFilterPage(int index);
};
