/// The thin strip over the sample keyboard: the key range of each switched-on zone of the current
/// variation as a pill in the zone's colour, opaque for the zone that the selection plays, and a
/// mark on each root key. For the message thread.
#pragma once

#include "ui/widgets/binding/BindingSet.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class EditorContext;
class SampleEditorEngine;
struct SAMPLE_SETTINGS;

namespace Kivo {
class MidiKeyboard;
}

namespace UserSamples {

class GUI_Zones final : public juce::Component {
public:
    GUI_Zones(EditorContext& editor, SampleEditorEngine& engine, Kivo::MidiKeyboard& keyboard);

    /// The part of the note's key that no neighbouring key covers, over the strip's height; empty
    /// outside the keyboard's range.
    juce::Rectangle<float> columnOf(int note) const { return columns[size_t(note)]; }
    void updateColumns();

    void paint(juce::Graphics& g) override;
    void resized() override { updateColumns(); }

private:
    SAMPLE_SETTINGS& settings;
    Kivo::MidiKeyboard& keyboard;
    std::array<juce::Rectangle<float>, 128> columns;
    /// The selection, the keyboard's extent and the zone table, which the strip shows.
    Kivo::BindingSet watches;
};

} // namespace UserSamples
