// Until the footer and the keyboard frame are built: the footer is empty of its layout size, the
// keyboard is the kit's, playing into the processor.

#include "engine/LumarAudioProcessor.h"
#include "ui/editor/EditorContext.h"
#include "ui/editor/PageFactories.h"
#include "ui/editor/roles/PanelRoles.h"
#include "ui/skin/SkinnedComponent.h"
#include "ui/widgets/keyboard/MidiKeyboard.h"

namespace {

class EmptyFooter final : public Kivo::SkinnedComponent, public FooterRole {
public:
    EmptyFooter() : SkinnedComponent("footer") {}
    juce::Component& getComponent() override { return *this; }
};

class KitKeyboard final : public Kivo::MidiKeyboard, public KeyboardRole {
public:
    explicit KitKeyboard(juce::MidiKeyboardState& state) : MidiKeyboard(state, horizontalKeyboard) {
        setName("keyboard");
        setAvailableRange(defaultLowest - 12, defaultHighest);
    }
    juce::Component& getComponent() override { return *this; }

    /// The keys share the whole width.
    void resized() override {
        int whiteKeys = 0;
        for (int note = getRangeStart(); note <= getRangeEnd(); ++note)
            whiteKeys += juce::MidiMessage::isMidiNoteBlack(note) ? 0 : 1;
        if (whiteKeys > 0)
            setKeyWidth(float(getWidth()) / float(whiteKeys));
        MidiKeyboard::resized();
    }
};

} // namespace

std::unique_ptr<FooterRole> makeFooter(EditorContext&) {
    return std::make_unique<EmptyFooter>();
}

std::unique_ptr<KeyboardRole> makeKeyboard(EditorContext& editor) {
    return std::make_unique<KitKeyboard>(editor.getProcessor().keyboardState);
}
