/// One zone of the key-zone box: its switch, its lowest and highest notes, a strip and a keyboard
/// over the whole range, and an invisible button under all of them that assigns the layer to the
/// zone. For the message thread.
#pragma once

#include "ui/pages/layers/GUI_ZonePicker.h"
#include "ui/skin/SkinnedComponent.h"
#include "ui/widgets/binding/BindingSet.h"
#include "ui/widgets/buttons/GUI_PowerButton.h"
#include "ui/widgets/buttons/PathButton.h"
#include "ui/widgets/buttons/PrimaryClickOnly.h"

class GUI_ZoneRow : public Kivo::SkinnedComponent {
public:
    GUI_ZoneRow(EditorContext& editor, GUI_ZonePicker& picker, int index, KEYZONE_ZONE& zone,
                bool isFirst, bool isLast);

    void refresh();
    void showMenu(bool isLow);
    /// Applies a dragged edge: the strip's callback.
    void moveEdge(int note, bool isLowEdge);
    /// Applies a note chosen in the "lo" or "hi" menu.
    void chooseNote(int note, bool isLow);

    std::function<void()> onSelect;

    Kivo::PrimaryClickOnly<Kivo::PathButton> select;
    Kivo::GUI_PowerButton enable;
    GUI_ZoneSelector lo, hi;
    GUI_ZoneMidiKeyboard keyboard;
    GUI_ZoneBar bar;

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    EditorContext& editor;
    GUI_ZonePicker& picker;
    const int index;
    KEYZONE_ZONE& zone;
    const int cornerMask;
    /// The switch commits by itself, at once.
    Kivo::BindingSet bindings;
};
