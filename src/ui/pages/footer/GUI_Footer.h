/// The strip along the bottom of the front panel: the information line (version, format and sample
/// memory), the voice count and CPU load with their warning colours, the four macros and two free
/// modulation sources, the MIDI light, the panic button, the hold switch and the switch that shows
/// or hides the on-screen keyboard. For the message thread.
#pragma once

#include "ui/editor/roles/PanelRoles.h"
#include "ui/layout/LayoutSupport.h"
#include "ui/pages/footer/FooterWidgets.h"
#include "ui/pages/footer/GUI_Macros.h"
#include "ui/pages/footer/GUI_ModSources.h"
#include "ui/skin/SkinnedComponent.h"
#include "ui/widgets/binding/BindingSet.h"
#include "ui/widgets/buttons/GUI_Toggle.h"
#include "ui/widgets/labels/GUI_Filler.h"
#include "ui/widgets/labels/GUI_Label.h"

#include <optional>

class EditorContext;

class GUI_Footer final : public Kivo::SkinnedComponent, public FooterRole {
public:
    explicit GUI_Footer(EditorContext& editor);

    juce::Component& getComponent() override { return *this; }
    void timerStep() override { updateMeters(); }
    void refreshInfoLine() override { updateInfo(); }
    void refreshMacroMarks() override { macros.updateActiveSources(); }

    /// "5.1.6   VST3   12MB".
    void updateInfo();
    /// Voices, CPU and the MIDI light, 60 times a second.
    void updateMeters();

    void resized() override;
    void skinChanged() override;

    /// The room that the keyboard asks of the screen when it is shown, in design pixels.
    static constexpr int keyboardRoom = 170;

    Kivo::LayoutSupport layout{*this};
    Kivo::GUI_Label info;
    Kivo::GUI_Filler divider1;
    GUI_ActiveFooterLabel voices;
    Kivo::GUI_Filler divider2;
    GUI_ActiveFooterLabel cpu;
    Kivo::GUI_Filler divider3;
    GUI_Macros macros;
    GUI_ModSources modSources;
    Kivo::GUI_Filler ledOff;
    Kivo::GUI_Filler ledOn;
    GUI_PanicButton panic;
    GUI_KeyboardVisButton keyboard;
    Kivo::GUI_Toggle hold;

private:
    void keyboardClicked();

    EditorContext& editor;
    /// The preset's polyphony when the image was last free to read.
    std::optional<int> voiceLimit;
    /// The keyboard's and the hold switch's bindings, let go with the footer.
    Kivo::BindingSet bindings;
};
