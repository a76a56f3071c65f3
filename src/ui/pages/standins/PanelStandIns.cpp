// Until the keyboard frame is built: the kit's keyboard, playing into the processor.

#include "engine/LumarAudioProcessor.h"
#include "ui/editor/EditorContext.h"
#include "ui/editor/PageFactories.h"
#include "ui/editor/roles/PanelRoles.h"
#include "ui/widgets/keyboard/MidiKeyboard.h"

namespace {

class KitKeyboard final : public Kivo::MidiKeyboard, public KeyboardRole {
public:
    explicit KitKeyboard(juce::MidiKeyboardState& state) : MidiKeyboard(state, horizontalKeyboard) {
        setName("keyboard");
        // Extends the range an octave, 12 notes, below the default lowest key.
        setAvailableRange(defaultLowest - 12, defaultHighest);
    }
    juce::Component& getComponent() override { return *this; }

    /// The keys share the whole width.
    void resized() override {
        // Only white keys take up width of their own. Notes 48 to 72 hold 15 of them, so at a
        // width of 600 a key gets 40 pixels.
        int whiteKeys = 0;
        for (int note = getRangeStart(); note <= getRangeEnd(); ++note)
            whiteKeys += juce::MidiMessage::isMidiNoteBlack(note) ? 0 : 1;
        // A range of black keys alone would otherwise divide by zero.
        if (whiteKeys > 0)
            setKeyWidth(float(getWidth()) / float(whiteKeys));
        // The base class places the keys, so it has to run after the key width is set.
        MidiKeyboard::resized();
    }
};

} // namespace

// The keyboard works on the processor's own keyboardState, passed by reference, so the processor
// must outlive it.
std::unique_ptr<KeyboardRole> makeKeyboard(EditorContext& editor) {
    return std::make_unique<KitKeyboard>(editor.getProcessor().keyboardState);
}
