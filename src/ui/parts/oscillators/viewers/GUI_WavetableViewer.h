/// The picture of a wavetable oscillator: its frames as an oblique stack with the playing position
/// highlighted, or one position flat over several cycles, rendered by a private generator that
/// shares the slot's table. An invisible dial over it drags the position; a click switches the
/// views. For the message thread.
#pragma once

#include "ui/parts/oscillators/viewers/Previews.h"
#include "ui/parts/oscillators/viewers/ViewerBase.h"
#include "ui/widgets/selectors/GUI_InvisibleDial.h"

class GUI_WavetableViewer : public GUI_OscViewerBase, private juce::ActionListener {
public:
    GUI_WavetableViewer(EditorContext& context, int slot);
    ~GUI_WavetableViewer() override;

    void setOscIndex(int newSlot) override;
    /// Back to the stored position; the next step follows the voice again.
    void reset();

    void setText(const juce::String& text) override;
    void updateFromVoice() override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    bool isFlat() const { return flat; }
    Kivo::GUI_InvisibleDial& getPositionDial() { return positionDial; }

    juce::Colour waveColour{0xff32cd32}, currentColour{0xffffff00}, stackColour{0x2800ff00};

private:
    void actionListenerCallback(const juce::String& message) override;
    /// The slot's table file was read again.
    void reload();
    void watchSlot();
    /// Follows the newest voice; with `checkControls` a change of its modulation rebuilds the
    /// stack.
    void update(bool checkControls);
    juce::Path frameTrace(const Kivo::WavetablePreset::Ptr& table, float at, bool closed);

    Kivo::GUI_InvisibleDial positionDial;
    bool flat = false;
    float position = 0.0f;
    Kivo::WavetableGenerator::Controls controls;
    float lineScale = 1.0f;
    int traceCount = 128;
    juce::String shownName;
    OSHelpers::OSC::WavetablePreview preview;
    Kivo::BindingSet watches;
};
