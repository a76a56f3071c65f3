/// The "Import Audio" options: how imported audio is normalised, sliced, looped, crossfaded and
/// given its root keys. The panel edits the options of the set in place. For the message thread.
#pragma once

#include "ui/layout/LayoutSupport.h"
#include "ui/widgets/binding/BindingSet.h"
#include "ui/widgets/menus/GUI_DropdownMenu.h"
#include "ui/widgets/panels/GUI_LCD_Group.h"
#include "ui/widgets/sliders/GUI_MultiSlider.h"
#include "ui/widgets/sliders/GUI_NumberSlider.h"

class EditorContext;
class SampleEditorEngine;
struct IMPORT_SETTINGS;

class GUI_Import final : public Kivo::GUI_LCD_Group {
public:
    GUI_Import(EditorContext& editor, SampleEditorEngine& set);
    ~GUI_Import() override;

    /// Opens the dialog over `host` and returns at once; `onDone` hears true for "Import" and false
    /// for "Cancel". The options that the panel edited stay in the set either way.
    static void showDialog(EditorContext& editor, juce::Component& host, SampleEditorEngine& set,
                           std::function<void(bool)> onDone);

    /// Enables what the switches that it depends on leave in use.
    void updateEnablement();

    void skinChanged() override;
    void resized() override;

    /// Each control, by its name ("slice", "first root").
    juce::Component* findControl(const juce::String& name);

private:
    IMPORT_SETTINGS& options;

    Kivo::GUI_MultiSlider normalize{"normalize"}, slice{"slice"}, loop{"loop"}, xfade{"xfade"},
        detectRoot{"detect root"};
    Kivo::GUI_NumberSlider startSensitivity{"start sensitivity"}, endSensitivity{"end sensitivity"},
        loopAttack{"loop attack"}, xfadeLen{"xfade len"};
    Kivo::GUI_DropdownMenu firstRoot{"first root"}, rootStep{"root step"};
    std::vector<juce::Component*> controls;
    Kivo::LayoutSupport layout{*this};
    /// The import's options, which are no sound: nothing commits.
    Kivo::BindingSet bindings;
};
