/// The strip under a sample view: the shown sample's root key, key range, length and loop length,
/// or an error line when two samples of its variation share a root key. It paints from a counted
/// copy of the slot's multisample, so a load may replace the slot's meanwhile. For the message
/// thread.
#pragma once

#include "dsp/generators/Multisample.h"
#include "ui/widgets/binding/MoraStringComponent.h"

#include <functional>

class EditorContext;

namespace OSHelpers::Samples {

/// "0 secs", "%d ms" below two seconds, else "%.1f s".
juce::String getDurationText(double seconds);

/// What the strip shows for one sample of a variation: the error line alone, or four columns.
struct SampleInfoTexts {
    juce::String error;
    std::array<juce::String, 4> columns;
};
/// Nothing for a sample index outside the zones.
std::optional<SampleInfoTexts> describeSample(std::span<const Kivo::Zone> zones, int sampleIndex,
                                              const std::function<juce::String(int)>& noteName);

} // namespace OSHelpers::Samples

class GUI_SampleInfoPanel : public Kivo::MoraStringComponent {
public:
    GUI_SampleInfoPanel(EditorContext& context, int slot);

    void setIndices(int variation, int sampleIndex);
    void setOscillator(int slot);
    void setLeftInset(int pixels);
    void setRightInset(int pixels);

    /// A new text shows the first sample of the first variation again.
    void setText(const juce::String& text) override;
    juce::String getText() const override { return {}; }

    void paint(juce::Graphics& g) override;

private:
    /// The slot's multisample as the engine has it now, else the one seen last.
    const Kivo::Multisample::Ptr& currentSamples();

    EditorContext& context;
    int slot;
    juce::String text;
    int variation = 0, sampleIndex = 0;
    int leftInset = 0, rightInset = 0;
    Kivo::Multisample::Ptr samples;
};
