/// The panels of an effect group's three-band compressor, particle effect, trance gate, vinylizer
/// and vowel filter: rows of controls over their records, each with the place of its picture. For
/// the message thread.
#pragma once

#include "ui/parts/effects/GUI_FX_Base.h"
#include "ui/parts/effects/visualizers/AnalogVisualizers.h"
#include "ui/parts/effects/visualizers/GUI_OttVisualizer.h"
#include "ui/parts/effects/visualizers/GUI_ParticleVisualizer.h"
#include "ui/parts/patterns/trancegate/GUI_TranceGatePatternEditorGroup.h"
#include "ui/widgets/buttons/GUI_EffectButtons.h"
#include "ui/widgets/dials/GUI_Dial.h"
#include "ui/widgets/labels/GUI_Card.h"
#include "ui/widgets/labels/GUI_Filler.h"
#include "ui/widgets/labels/GUI_Label.h"
#include "ui/widgets/selectors/GUI_RadioSelector.h"

#include <array>
#include <memory>
#include <vector>

/// The split points stay in order: moving one past the other pushes the other along.
class GUI_FX_Otter : public GUI_FX_Base {
public:
    GUI_FX_Otter(EditorContext& context, PageId page, int group);

    void updateDisplay() override;
    void skinChanged() override;

    Kivo::GUI_Card dialBack1{"dialBack1", Kivo::Colour::textbox, 3.0f, 1.0f};
    Kivo::GUI_Card dialBack2{"dialBack2", Kivo::Colour::textbox, 3.0f, 1.0f};
    Kivo::GUI_Label lowLabel, midLabel, highLabel;
    Kivo::GUI_Dial dry, wet, midThreshold, midRatio, lowSplit, highSplit, lowGain, midGain,
        highGain, envelopeScale, lowThreshold, highThreshold, lowRatio, highRatio;
    /// A click on a band's column switches the band.
    Kivo::GUI_OttVisualizer visualizer;
};

class GUI_FX_Particle : public GUI_FX_Base {
public:
    GUI_FX_Particle(EditorContext& context, PageId page, int group);

    void updateDisplay() override;

    Kivo::GUI_Dial mix, density, lifetime, feedback, width, lowRange, highRange, lowCut, highCut,
        noise, motion, space, variation, preDelay;
    Kivo::GUI_ParticleVisualizer visualizer;
};

/// The steps across the top are the pattern editors' own trance-gate editor.
class GUI_FX_Trancegate : public GUI_FX_Base {
public:
    GUI_FX_Trancegate(EditorContext& context, PageId page, int group);

    /// The marker shows while sound reaches the gate, from a voice or from a tail before it.
    void updateDisplay() override;
    /// The steps take the panel's colour.
    void skinChanged() override;

    Kivo::GUI_Dial mix, speed, contour, length, width, shuffle, delay, fadeIn;
    Kivo::GUI_FXHeader_ToggleButton stereo{"mode", "STEREO"};
    GUI_TranceGatePatternEditorGroup pattern;
};

class GUI_FX_Vinylizer : public GUI_FX_Base {
public:
    GUI_FX_Vinylizer(EditorContext& context, PageId page, int group);

    void updateDisplay() override;
    /// While animations are limited the turntable stands still.
    void updateDisplayLimited() override { visualizer.running = false; }

    Kivo::GUI_Filler circle;
    Kivo::GUI_Dial mix, hum, scratch, scratchCut, crackle, crackleCut, tone, toneHorn, distortion,
        vintage, noise, noiseType, engine, age, ageOffset, rumble;
    Kivo::GUI_RadioSelector autoGate, input, humType, scratchType, crackleType, engineSpeed,
        rumbleType;
    Kivo::GUI_VinylizerVisualizer visualizer;
};

class GUI_FX_Vowel : public GUI_FX_Base {
public:
    /// The dotted line from the fader to the vowels, with a marker where the filter now stands
    /// between the first vowel and the fifth.
    class GUI_VowelDashed : public juce::Component {
    public:
        GUI_VowelDashed();
        void resized() override;
        void paint(juce::Graphics& g) override;
        /// The marker's x for a position 0..1, as a share of the width.
        static float markerShare(float position) { return position * 0.725f + 0.135f; }

        float position = 0.0f;

    private:
        juce::Path dashed;
    };

    GUI_FX_Vowel(EditorContext& context, PageId page, int group);

    void updateDisplay() override;
    /// Moves the marker, unless it would move by less than the dead band.
    void showPosition(float position);
    static constexpr float markerDeadBand = 0.001f;

    std::array<std::unique_ptr<Kivo::GUI_VowelSelector>, 5> vowels;
    Kivo::GUI_Dial fader, gainOut, mix, brightness;
    Kivo::GUI_Filler visBack, connector, divider;
    GUI_VowelDashed dashedLine;
    Kivo::GUI_VowelVisualizer visualizer;
};
