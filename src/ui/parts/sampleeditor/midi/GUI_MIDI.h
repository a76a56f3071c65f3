/// The "Export MIDI" dialog of the sample editor: the run of notes that a MIDI file plays (from a
/// low to a high note in steps, each held and followed by a pause), stored with the set, and the
/// export of that file. For the message thread.
#pragma once

#include "ui/layout/LayoutSupport.h"
#include "ui/widgets/binding/BindingSet.h"
#include "ui/widgets/menus/GUI_DropdownMenu.h"
#include "ui/widgets/panels/GUI_LCD_Group.h"
#include "ui/widgets/sliders/GUI_MultiSlider.h"
#include "ui/widgets/sliders/GUI_NumberSlider.h"

class EditorContext;
class SampleEditorEngine;

namespace UserSamples {

class GUI_MIDI final : public Kivo::GUI_LCD_Group {
public:
    GUI_MIDI(EditorContext& editor, SampleEditorEngine& engine);
    ~GUI_MIDI() override;

    /// Opens the dialog over the dialog host that holds `origin` and returns at once; "Export"
    /// asks for the file and writes it.
    static void showDialog(EditorContext& editor, juce::Component& origin,
                           SampleEditorEngine& engine);

    /// Asks for the file; an existing one is replaced only when the user says so.
    void exportNow();

    /// Each control, by its name ("low", "step-slider").
    juce::Component* findControl(const juce::String& name);

    void skinChanged() override;
    void resized() override;

private:
    EditorContext& editor;
    SampleEditorEngine& engine;
    Kivo::GUI_DropdownMenu low{"low"}, high{"high"};
    Kivo::GUI_NumberSlider step{"step"}, velocity{"vel"}, length{"len"}, gap{"gap"};
    Kivo::GUI_MultiSlider stepSlider{"step-slider"}, velocitySlider{"vel-slider"},
        lengthSlider{"len-slider"}, gapSlider{"gap-slider"};
    std::vector<juce::Component*> controls;
    juce::Component::SafePointer<juce::Component> host; ///< that the dialogs open over
    Kivo::LayoutSupport layout{*this};
    /// The export's settings, which are no sound: nothing commits.
    Kivo::BindingSet bindings;
};

} // namespace UserSamples
