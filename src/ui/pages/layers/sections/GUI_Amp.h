/// The amplifier section of a layer: drive, volume, pan, velocity and key tracking, spread,
/// random, spike and declick, with the five-stage amp envelope drawn above its knobs. Greyed
/// while the layer is not in use. For the message thread.
#pragma once

#include "ui/pages/layers/GUI_LayerItem.h"
#include "ui/widgets/dials/GUI_Dial.h"
#include "ui/widgets/envelopes/GUI_ADSRVisualizer.h"
#include "ui/widgets/groups/GUI_ComponentGroup.h"
#include "ui/widgets/labels/GUI_Card.h"

class GUI_LayerItem::GUI_Amp : public Kivo::GUI_ComponentGroup {
public:
    GUI_Amp(int layer, EditorContext& editor);
    ~GUI_Amp() override;

    /// Marks where the layer's voices are in the amp envelope.
    void updateEnvelopeMarks();

    Kivo::GUI_ADSRVisualizer envelope;
    Kivo::GUI_Card card{Kivo::Colour::containerFG, 3.0f, 1.0f};
    Kivo::GUI_Dial drive, volume, velocityTracking, pan, keyTracking, spread, random, spike,
        declick, attack, hold, decay, sustain, release;
    Kivo::GUI_Card highlight1{Kivo::Colour::textbox, 3.0f, 1.0f},
        highlight2{Kivo::Colour::textbox, 3.0f, 1.0f},
        highlight3{Kivo::Colour::textbox, 3.0f, 1.0f};

    static constexpr int centrePan = 64;
};
