/// The control section of a layer: mute and solo, output boost, trigger probability and mode,
/// oscillator mode, portamento and the key-zone picker. It stays usable while the layer is off.
/// For the message thread.
#pragma once

#include "ui/pages/layers/GUI_LayerItem.h"
#include "ui/pages/layers/GUI_ZonePicker.h"
#include "ui/widgets/buttons/GUI_MuteSolo.h"
#include "ui/widgets/dials/GUI_Dial.h"
#include "ui/widgets/groups/GUI_ComponentGroup.h"
#include "ui/widgets/headers/GUI_SectionHeader.h"
#include "ui/widgets/labels/GUI_Card.h"
#include "ui/widgets/menus/GUI_DropdownMenu.h"

class GUI_LayerItem::GUI_Ctrl : public Kivo::GUI_ComponentGroup {
public:
    GUI_Ctrl(int layer, EditorContext& editor);
    ~GUI_Ctrl() override;

    void refreshControls() override;

    Kivo::GUI_Card card1{Kivo::Colour::containerFG, 3.0f, 1.0f},
        card2{Kivo::Colour::containerFG, 3.0f, 1.0f}, card3{Kivo::Colour::containerFG, 3.0f, 1.0f};
    Kivo::GUI_Card highlight{Kivo::Colour::textbox, 3.0f, 1.0f};
    Kivo::GUI_DropdownMenu oscMode{{}}, trigMode{{}};
    Kivo::GUI_Dial probability, gain;
    Kivo::GUI_MuteSolo solo{Kivo::GUI_MuteSolo::solo}, mute{Kivo::GUI_MuteSolo::mute};
    Kivo::GUI_SectionHeader portamento{"Portamento", true};
    Kivo::GUI_DropdownMenu portaMode{{}}, portaSpeed{{}};
    GUI_ZonePicker zone;

private:
    void followSolo();
    void followPortamento();
    /// Repaints everything that shows the layer's colour.
    void refreshEditor();

    EditorContext& editor;
};
