/// The FM oscillator's section: the algorithm picker with its oversampling switch, the algorithm
/// diagram, a row for each operator and the panel of the selected one, bound to the slot's FM
/// record. The oscillator item places it with the FM layout document. For the message thread.
#pragma once

#include "ui/layout/LayoutSupport.h"
#include "ui/parts/oscillators/viewers/FMAlgorithmPicker.h"
#include "ui/parts/oscillators/viewers/FMViews.h"
#include "ui/widgets/buttons/GUI_Button.h"
#include "ui/widgets/dials/GUI_Dial.h"
#include "ui/widgets/envelopes/GUI_ADSRVisualizer.h"
#include "ui/widgets/groups/GUI_ComponentGroup.h"
#include "ui/widgets/labels/GUI_Card.h"
#include "ui/widgets/menus/GUI_DropdownMenu.h"

#include <array>

class GUI_FM : public Kivo::GUI_ComponentGroup {
public:
    /// The operator's letter, lit while it is switched on. It takes no clicks, so that a click on
    /// it selects its row.
    class GUI_FMButton : public Kivo::GUI_OutlineButton {
    public:
        GUI_FMButton();
        void paintButton(juce::Graphics& g, bool isHighlighted, bool isDown) override;
        int operatorIndex = 0;
    };

    /// An operator's row: its letter and five dials. A press anywhere in it selects the operator.
    class OPOverview : public juce::Component {
    public:
        OPOverview();
        void mouseDown(const juce::MouseEvent& event) override;
        void paint(juce::Graphics& g) override;

        std::function<void()> onSelect;
        std::function<bool()> isOperatorEnabled;
        GUI_FMButton enable;
        Kivo::GUI_Dial level, ratio, offset, feedback, phase;
        bool selected = false;
        int operatorIndex = 0;
    };

    /// The panel of one operator: its envelope, waveform and harmonics.
    class OP : public juce::Component {
    public:
        OP(EditorContext& context, int slot, int op);
        ~OP() override;

        std::unique_ptr<Kivo::GUI_ADSRVisualizer> envelope;
        std::unique_ptr<GUI_FMWaveform> waveformView;
        std::unique_ptr<GUI_FMHarmonics> harmonics;
        Kivo::GUI_Dial attack, decay, sustain, release, initial, peak, end;
        Kivo::GUI_DropdownMenu waveform{{}};
        Kivo::GUI_Card card{Kivo::Colour::containerFG, 3.0f, 1.0f};
        Kivo::GUI_Card background{Kivo::Colour::textbox, 3.0f, 1.0f};
    };

    GUI_FM(EditorContext& context, int slot, int layerIndex);
    ~GUI_FM() override;

    void skinChanged() override;
    void resized() override;

    /// Shows the operator's panel and marks its row.
    void selectOperator(int op);
    int getSelectedOperator() const { return selectedOperator; }

    GUI_FMAlgorithmPicker& getPicker() { return picker; }
    OPOverview& getRow(int op) { return *rows[size_t(op)]; }
    OP& getPanel(int op) { return *panels[size_t(op)]; }

private:
    /// Only the operators that nothing modulates take feedback.
    void updateFeedback();

    EditorContext& context;
    const int slot;
    GUI_FMAlgorithmPicker picker;
    GUI_FMOversampleButton oversampling;
    GUI_FMAlgorithm diagram;
    std::array<std::unique_ptr<OPOverview>, Kivo::FMPreset::numOperators> rows;
    std::array<std::unique_ptr<OP>, Kivo::FMPreset::numOperators> panels;
    int selectedOperator = 0;
    Kivo::LayoutSupport layout{*this};
};
