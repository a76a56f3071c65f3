/// The picture of a sample-based oscillator: one sample of its loaded set as it sounds after the
/// slot's drive and post stage, its loop, the start-phase range while it is edited, and the play
/// positions or grains of the newest voice, which it follows from sample to sample. Pickers for
/// the variation and the sample lie on top, the info strip below. For the message thread.
#pragma once

#include "ui/parts/oscillators/browser/GUI_SampleInfoPanel.h"
#include "ui/parts/oscillators/viewers/ViewerBase.h"
#include "ui/widgets/selectors/GUI_ValuePicker.h"
#include "ui/widgets/waveforms/BufferRenderer.h"

class GUI_SampleViewer : public GUI_OscViewerBase, private juce::ActionListener {
public:
    GUI_SampleViewer(EditorContext& context, int slot);
    ~GUI_SampleViewer() override;

    void setOscIndex(int newSlot) override;
    void setShowDetails(bool shown);
    void setShowLivePlayback(bool shown) { showsLivePlayback = shown; }
    /// The start-phase range fades in while on, and out after.
    void setHighlight(bool on);

    void setText(const juce::String& text) override;
    void updateFromVoice() override;
    void resized() override;
    void paintOverChildren(juce::Graphics& g) override;

    int getSample() const { return sample; }
    Kivo::BufferRenderer& getRenderer() { return renderer; }
    GUI_SampleInfoPanel& getInfo() { return info; }
    /// The sample tabs, named by their root notes, and the variation tabs, made afresh: for a set
    /// that changed or a note numbering that did.
    void refreshPickers();
    const Kivo::GUI_ValuePicker& getSamplePicker() const { return samplePicker; }

    /// Told of every change of the shown variation or sample.
    std::function<void(int variation, int sample)> onSampleChanged;

private:
    void actionListenerCallback(const juce::String& message) override;
    /// The slot's set was read again.
    void reload();
    void watchSlot();
    /// Shows another sample, or the same one afresh.
    void select(int newVariation, int newSample);
    void renderSample();
    /// The slot's multisample as the engine has it now, else the one seen last.
    Kivo::Multisample::Ptr currentSamples();
    /// The shown sample's zone, when the indices fit the set.
    const Kivo::Zone* shownZone(const Kivo::Multisample& samples) const;

    int variation = -1, sample = -1;
    bool showsDetails = true, showsLoop = true, showsLivePlayback = true;
    bool highlightOn = false;
    float highlightAlpha = 0.0f;
    juce::String shownName;
    Kivo::Multisample::Ptr samples;

    Kivo::GUI_ValuePicker variationPicker, samplePicker;
    GUI_SampleInfoPanel info;
    Kivo::BufferRenderer renderer;
    Kivo::BindingSet watches;
};
