/// The FM oscillator's pictures: its algorithm as a diagram whose boxes switch operators, the
/// harmonics of one operator as bars to draw, and its sound (or one operator's) rendered by a
/// private copy of the engine's FM generator. For the message thread.
#pragma once

#include "ui/parts/oscillators/viewers/ViewerBase.h"

#include <array>

/// "A".."D", or nothing.
juce::String fmOperatorLetter(int op);

class GUI_FMAlgorithm : public Kivo::SkinnedComponent {
public:
    GUI_FMAlgorithm(EditorContext& context, int slot);
    ~GUI_FMAlgorithm() override;

    void paint(juce::Graphics& g) override;
    /// Switches the operator whose box is hit on or off, and the generator with it.
    void mouseDown(const juce::MouseEvent& event) override;

private:
    Kivo::FMPreset& fm() const;

    EditorContext& context;
    const int slot;
    Kivo::BindingSet watches;
};

class GUI_FMHarmonics : public Kivo::SkinnedComponent {
public:
    GUI_FMHarmonics(EditorContext& context, int slot, int op);
    ~GUI_FMHarmonics() override;

    void paint(juce::Graphics& g) override;
    /// Draws a bar; the operator's waveform becomes the user's.
    void mouseDrag(const juce::MouseEvent& event) override;

    const std::array<float, Kivo::FMOperatorPreset::numHarmonics>& getLevels() const {
        return levels;
    }

private:
    Kivo::FMOperatorPreset& op() const;
    void reload();

    EditorContext& context;
    const int slot, opIndex;
    std::array<float, Kivo::FMOperatorPreset::numHarmonics> levels{};
    Kivo::BindingSet watches;
};

class GUI_FMWaveform : public GUI_OscViewerBase {
public:
    GUI_FMWaveform(EditorContext& context, int slot);
    ~GUI_FMWaveform() override;

    void setOscIndex(int newSlot) override;
    /// From now on the picture is that operator's waveform alone.
    void setOperator(int op);

    void setText(const juce::String& text) override;
    juce::String getText() const override { return shownName; }
    void updateFromVoice() override;
    void paint(juce::Graphics& g) override;
    void resized() override { invalidate(); }

    juce::Colour lineColour{0xff32cd32};

private:
    void watchSlot();

    std::optional<int> soloOperator;
    std::optional<Kivo::FMGenerator::Controls> live;
    juce::String shownName;
    Kivo::BindingSet watches;
};
