/// The arpeggiator page: under the layer tabs, one arpeggiator instance for the preset and one for
/// each layer, of which the selected tab's shows. While the preset's own arpeggiator is on, the
/// layers' are out of action and shown greyed. For the message thread.
#pragma once

#include "ui/editor/GUI_MultiPageLayerWrapper.h"
#include "ui/editor/roles/MultiPageInterface.h"
#include "ui/layout/LayoutSupport.h"
#include "ui/pages/arpeggiator/GUI_ArpeggiatorInstance.h"
#include "ui/views/MoraComponentPages.h"
#include "ui/widgets/binding/BindingSet.h"

#include <array>

class GUI_Arpeggiator final : public juce::Component,
                              public juce::ApplicationCommandTarget,
                              public GUI_MultiPageInterface {
public:
    static constexpr int numInstances = 17; ///< the preset's, then layers 0..15

    explicit GUI_Arpeggiator(EditorContext& editor);
    ~GUI_Arpeggiator() override;

    juce::Component& getComponent() override { return *this; }
    void refreshLayerPages() override;
    std::vector<int> getTabIndices() override;
    void showPage(int tab) override;
    void timerStep() override { updatePlayPositions(); }

    /// Main (-1) is on by its own switch; a layer's only while Main is off.
    bool isLayerOn(int layer) const;
    bool getLayerFlag(int layer) const;
    void updatePlayPositions();

    GUI_ArpeggiatorInstance& getInstance(int tab) { return *instances[size_t(tab)]; }

    juce::ApplicationCommandTarget* getNextCommandTarget() override;
    void getAllCommands(juce::Array<juce::CommandID>&) override {}
    void getCommandInfo(juce::CommandID, juce::ApplicationCommandInfo&) override {}
    bool perform(const InvocationInfo&) override { return false; }

    void resized() override { pages.setBounds(getLocalBounds()); }
    void parentHierarchyChanged() override;

private:
    void nameLayerInstances();

    EditorContext& editor;
    std::array<std::unique_ptr<GUI_ArpeggiatorInstance>, numInstances> instances;
    Kivo::MoraComponentPages pages{true};
    /// The layers' instances follow the preset's switch through it; it goes before them.
    Kivo::BindingSet watches;
};

class GUI_ArpeggiatorWrapper final : public GUI_MultiPageLayerWrapper {
public:
    GUI_ArpeggiatorWrapper(EditorContext& editor, std::unique_ptr<GUI_Arpeggiator> body);
    ~GUI_ArpeggiatorWrapper() override;

    void refresh() override;
    void timerStep() override;
    void resized() override;
    void visibilityChanged() override;

    GUI_Arpeggiator& getBody() { return *body; }

    /// A layer tab whose layer is switched off, by the tab's Shift-click or elsewhere.
    static constexpr float switchedOffTabAlpha = 0.3f;

private:
    /// Dims the tabs of the layers that are switched off; the bar's own step sets the others.
    void showLayerFlags();

    std::unique_ptr<GUI_Arpeggiator> body;
    Kivo::GUI_TabFrame tabs{"tabs"};
    Kivo::GUI_Card frame{"frame", Kivo::Colour::frame, 7.0f, 1.0f};
    Kivo::LayoutSupport layout{*this};
};
