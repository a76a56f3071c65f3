/// The top of the layers page: the row of layer tabs with the add button, and the rounded panel
/// below it that holds one layer item per layer and shows the selected one. For the message
/// thread.
#pragma once

#include "ui/editor/layertabs/GUI_LayerButtonBar.h"
#include "ui/pages/layers/GUI_LayerButton.h"
#include "ui/widgets/binding/BindingSet.h"

#include <array>
#include <memory>

class GUI_LayerItem;

class GUI_LayerHeader : public GUI_LayerButtonBar {
public:
    explicit GUI_LayerHeader(EditorContext& editor);

    juce::Rectangle<int> getButtonArea() override;
    void layout() override;

    GUI_AddButton& getAddButton() { return addButton; }
    /// Adds the lowest free layer and selects it; nothing when all sixteen are in use.
    void addLayer();

private:
    EditorContext& editor;
    GUI_AddButton addButton;
    Kivo::BindingSet nameWatches;
};

class GUI_LayerFrame : public juce::Component {
public:
    explicit GUI_LayerFrame(EditorContext& editor);
    ~GUI_LayerFrame() override;

    /// Shows the layer's item, building it on first use.
    void setLayer(int layer);
    int getSelectedLayer() const { return selected; }
    /// Null until the layer was first shown.
    GUI_LayerItem* getItem(int layer) const;

    void paint(juce::Graphics& g) override;
    void resized() override;

    class GUI_Row;

private:
    EditorContext& editor;
    std::array<std::unique_ptr<GUI_Row>, 16> rows;
    int selected = 0;
};
