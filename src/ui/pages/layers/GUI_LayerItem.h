/// The control panel of one layer: its seven sections side by side and stacked, laid out by
/// "layer_layer.json". The layer frame builds one the first time the layer is selected and keeps
/// it for the editor's life. For the message thread.
#pragma once

#include "ui/layout/LayoutSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class EditorContext;

class GUI_LayerItem : public juce::Component {
public:
    class GUI_Ctrl;
    class GUI_Filter;
    class GUI_Amp;
    class GUI_ModMatrix;
    class GUI_FuncMatrix;
    class GUI_StepLFO;
    class GUI_ModEnvelope;

    GUI_LayerItem(int layer, EditorContext& editor);
    ~GUI_LayerItem() override;

    /// Re-reads the whole item from the preset image; a hidden item waits until it is shown.
    void refresh();
    /// Catches up with a refresh that came while it was hidden.
    void refreshIfStale();
    void updateLayout();
    /// One step of the page's timer; nothing while the item is hidden.
    void updateMeters();

    /// Whether the function matrix shows its expanded form.
    bool isFunctionMatrixExpanded() const { return funcExpanded; }
    void toggleFunctionMatrix();

    GUI_Ctrl& getControlSection() { return *control; }
    GUI_Filter& getFilterSection() { return *filter; }
    GUI_Amp& getAmpSection() { return *amp; }
    GUI_StepLFO& getStepLfoSection() { return *stepLfo; }
    GUI_ModEnvelope& getEnvelopeSection() { return *envelopes; }
    GUI_ModMatrix& getModMatrixSection() { return *modMatrix; }
    GUI_FuncMatrix& getFuncMatrixSection() { return *funcMatrix; }
    int getLayer() const { return layer; }

    void resized() override { updateLayout(); }

    /// The ids of the sections, as "layer_layer.json" places them.
    static constexpr const char* sectionIds[] = {
        "Control", "Filter 1", "AMP", "ENV1", "LFO 1", "Layer Matrix", "Function Matrix"};

private:
    const int layer;
    EditorContext& editor;
    std::unique_ptr<GUI_Ctrl> control;
    std::unique_ptr<GUI_Filter> filter;
    std::unique_ptr<GUI_Amp> amp;
    std::unique_ptr<GUI_ModEnvelope> envelopes;
    std::unique_ptr<GUI_StepLFO> stepLfo;
    std::unique_ptr<GUI_ModMatrix> modMatrix;
    std::unique_ptr<GUI_FuncMatrix> funcMatrix;
    bool funcExpanded = false;
    bool stale = false;
    Kivo::LayoutSupport layout;
};
