/// The strip along the bottom of the editor: the on-screen keyboard with its key zones above it,
/// the pitch and modulation wheels, the transpose with its "+" and "-", and the logos that open
/// the back side. The keys play through the processor's keyboard state, exactly like MIDI input.
/// Hidden, only the key-zone strip shows at the top. For the message thread.
#pragma once

#include "ui/editor/roles/PanelRoles.h"
#include "ui/layout/LayoutSupport.h"
#include "ui/skin/SkinnedComponent.h"
#include "ui/widgets/binding/BindingSet.h"
#include "ui/widgets/binding/MoraNumericComponent.h"
#include "ui/widgets/buttons/PathButton.h"
#include "ui/widgets/keyboard/Keyzones.h"
#include "ui/widgets/keyboard/MidiKeyboard.h"
#include "ui/widgets/keyboard/Wheels.h"

class EditorContext;

class GUI_Keyboard : public Kivo::SkinnedComponent,
                     public KeyboardRole,
                     private juce::AsyncUpdater {
public:
    static constexpr int lowestNote = 36, highestNote = 96;
    static constexpr int largestTranspose = 3; ///< octaves either way

    explicit GUI_Keyboard(EditorContext& editor);
    ~GUI_Keyboard() override;

    juce::Component& getComponent() override { return *this; }
    void refreshKeyRanges() override { triggerAsyncUpdate(); }
    void layoutAgain() override { resized(); }

    /// The zones in use, the narrowest drawn last, so that a key shows the narrowest zone it is in.
    void rebuildKeyZones();
    /// The keys from lowest to highest fill the keyboard's width.
    void fitKeys();
    /// One octave up or down, kept within the buttons' range.
    void stepTranspose(int octaves);

    void resized() override;
    void paint(juce::Graphics& g) override;
    void skinChanged() override;

    /// The framed background of the keys and of the transpose.
    struct KeyboardFrame : juce::Component {
        KeyboardFrame() : Component("keyframe") {}
        void paint(juce::Graphics& g) override;
    };

    /// The transpose as a whole number.
    struct TransposeFrame : Kivo::MoraNumericComponent {
        TransposeFrame() : MoraNumericComponent("frame") {}
        void setValue(double newValue) override;
        double getValue() const override { return value; }
        void paint(juce::Graphics& g) override;
        double value = 0.0;
    };

    struct TransposeButton : juce::Button {
        TransposeButton(const juce::String& name, const juce::String& text);
        void paintButton(juce::Graphics& g, bool isHighlighted, bool isDown) override;
    };

    EditorContext& editor;
    KeyboardFrame keyFrame;
    Kivo::MidiKeyboard keyboard;
    Kivo::Keyzones keyzones;
    Kivo::PitchBend pitchBend;
    Kivo::ModWheel modWheel;
    TransposeFrame frame;
    TransposeButton up{"up", "+"}, down{"down", "-"};
    Kivo::PathButton logo{"logo_Kivo", "logo/kivo.svg", true, 0.0f};
    Kivo::PathButton partnerLogo{"logo_partner", "logo/partner.svg", true, 0.0f};

    static constexpr float frameCorner = 3.25f, fillCorner = 4.0f, lineWidth = 1.5f;
    static constexpr float fontHeight = 12.0f;

private:
    void handleAsyncUpdate() override { rebuildKeyZones(); }

    Kivo::LayoutSupport layout{*this};
    /// After the controls, so that it lets go of them first. The wheels need no commit: the engine
    /// reads them at every tick; the transpose buttons commit their own step.
    Kivo::BindingSet bindings;
};
