/// Page 5 of the editor, "layers": the layer tabs, the control panel of the selected layer and,
/// below it, the place of the layer's oscillator tabs and panels. The front panel builds it once
/// and drives it: refresh, layer selection and the meter step. For the message thread.
#pragma once

#include "ui/editor/FrontPage.h"
#include "ui/editor/GUI_Page.h"
#include "ui/editor/roles/LayersPageRole.h"
#include "ui/editor/roles/SampleEditorRole.h"
#include "ui/layout/LayoutSupport.h"
#include "ui/pages/layers/GUI_LayerFrame.h"
#include "ui/parts/oscillators/OscPanel.h"
#include "ui/widgets/selectors/GUI_TabFrame.h"

class EditorContext;

class GUI_Layer : public GUI_Page, public FrontPage, public LayersPageRole {
public:
    explicit GUI_Layer(EditorContext& editor);
    ~GUI_Layer() override;

    juce::Component& getComponent() override { return *this; }
    void refresh() override;
    void timerStep() override { updateMeters(); }
    bool wantsLayerMeters() const override { return true; }

    /// Layers outside 0..15 (Main) only set the tabs; the next refresh picks a listed layer.
    /// Another layer closes the sample editor.
    void selectLayer(int layer) override;
    /// Covers the page's own sections with the sample editor, made on first use.
    void showSampleEditor(int slot, const juce::String& name) override;
    /// Saves the set and shows the page's sections again.
    void closeSampleEditor() override;
    void selectOscillator(int slot) override;
    bool isSampleEditorShown() const;

    void updateMeters();
    /// The layer of the first tab that is on; -1 for Main or none.
    int getSelectedLayer() override;

    GUI_LayerHeader& getHeader() { return header; }
    GUI_LayerFrame& getFrame() { return frame; }
    OscPanel& getOscillators() { return oscillators; }

    void resized() override;
    void parentHierarchyChanged() override;

private:
    void showOwnSections(bool show);

    EditorContext& editor;
    Kivo::GUI_TabFrame oscTabs{"oscTabs"};
    Kivo::GUI_TabFrame layTabs{"layTabs"};
    GUI_LayerHeader header;
    GUI_LayerFrame frame;
    OscPanel oscillators;
    std::unique_ptr<SampleEditorRole> sampleEditor;
    Kivo::LayoutSupport layout{*this};
    bool built = false;
};
