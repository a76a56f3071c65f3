/// The picture of a virtual-analog oscillator: its waveform drawn by a private copy of the engine's
/// generator with the slot's settings, following the pitch, drive and modulation of the newest
/// voice, with fresh noise at every step. For the message thread.
#pragma once

#include "ui/parts/oscillators/viewers/Previews.h"
#include "ui/parts/oscillators/viewers/ViewerBase.h"

class GUI_VirtualAnalogViewer : public GUI_OscViewerBase {
public:
    GUI_VirtualAnalogViewer(EditorContext& context, int slot);
    ~GUI_VirtualAnalogViewer() override;

    void setOscIndex(int newSlot) override;
    /// Follow the voice's pitch, or stay on the preview's own note.
    void setLivePitch(bool follows) { livePitch = follows; }

    void setText(const juce::String& text) override;
    void updateFromVoice() override;
    void paint(juce::Graphics& g) override;
    void resized() override { invalidate(); }

    juce::Colour waveColour{0xff32cd32};

private:
    void watchSlot();
    std::string_view waveform() const;

    bool livePitch = true;
    std::optional<OSHelpers::OSC::VirtualAnalogLive> live;
    juce::String shownName;
    Kivo::BindingSet watches;
};
