/// The "Sample Info" panel of the sample editor: the selected zone's variation and place, start,
/// length, loop, crossfade, key range and root, with the times typed in and the root chosen from a
/// menu, and a warning about duplicate roots and oversized variations that steps to each zone at
/// fault. For the message thread.
#pragma once

#include "ui/widgets/binding/BindingSet.h"
#include "ui/widgets/buttons/PathButton.h"
#include "ui/widgets/headers/GUI_SectionHeader.h"
#include "ui/widgets/panels/GUI_LCD_Group.h"

#include <functional>

class EditorContext;
class SampleEditorEngine;
struct SAMPLE_PRESET;
struct SAMPLE_SETTINGS;

namespace UserSamples {

class GUI_Info final : public Kivo::GUI_LCD_Group, private juce::AsyncUpdater {
public:
    /// The typed fields, in their order on the panel.
    enum class Field { start, length, loopStart, loopLength, crossfade };

    GUI_Info(EditorContext& editor, SampleEditorEngine& engine);

    /// Shows the selected zone, or nothing without one.
    void update();
    void setDisplayColour(juce::Colour colour);
    /// Takes the field's text as the user typed it.
    void commit(Field field);
    void showRootMenu();
    /// To the next zone at fault, the previous one with Shift.
    void showNextProblem(bool backwards);
    void chooseRoot(int note);

    /// "C3   (60)": the note's name and number in columns.
    juce::String formatNote(int note) const;

    Kivo::TextEditorEx& getField(Field field) { return *fields[size_t(field)]; }
    Kivo::GUI_LCD_Label& getError() { return *errorValue; }
    Kivo::GUI_LCD_Button& getRootButton() { return *rootButton; }
    Kivo::PathButton& getWarning() { return warning; }

    std::function<void(juce::Colour)> onColourChange;

private:
    void handleAsyncUpdate() override { update(); }
    /// The selected zone, when the current variation has one.
    SAMPLE_PRESET* currentZone() const;
    void setFieldText(Field field, const juce::String& text);
    void clear();

    Kivo::PathButton warning;
    EditorContext& editor;
    SampleEditorEngine& engine;
    SAMPLE_SETTINGS& settings;
    Kivo::GUI_SectionHeader header{"Sample Info", false};
    Kivo::GUI_LCD_Label *errorValue, *variationValue, *sampleValue, *lowValue, *highValue;
    std::array<Kivo::TextEditorEx*, 5> fields{};
    std::array<juce::String, 5> shownTexts; ///< what each field was given, to tell typing apart
    Kivo::GUI_LCD_Button* rootButton = nullptr;
    /// Every field of the set, which the texts show.
    Kivo::BindingSet watches;
};

} // namespace UserSamples
