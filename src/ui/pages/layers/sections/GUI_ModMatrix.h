/// The "Layer Matrix" of a layer: fourteen routes from the layer's sources to any of its
/// destinations, with amount, curve and polarity, reordered by their grips, each showing what it
/// adds right now. Every edit is heard at once. For the message thread.
#pragma once

#include "ui/pages/layers/GUI_LayerItem.h"
#include "ui/views/ViewportEx.h"
#include "ui/widgets/groups/GUI_ComponentGroup.h"
#include "ui/widgets/labels/GUI_Card.h"
#include "ui/widgets/matrix/MatrixRows.h"

class GUI_LayerItem::GUI_ModMatrix : public Kivo::GUI_ComponentGroup, private juce::AsyncUpdater {
public:
    static constexpr int numRows = 14;

    GUI_ModMatrix(int layer, EditorContext& editor);
    ~GUI_ModMatrix() override;

    /// Also dims the rows that are switched off.
    void refreshControls() override;
    /// The live value of each route, from the voice that the layer's displays follow.
    void updateLiveValues();
    /// The row dragged from one place to another takes its slot with it.
    void moveRow(int from, int to);

    GUI_mod_MatrixEntry& getRow(int row) { return *list.getEntry(row); }

    static constexpr float switchedOffAlpha = 0.2f;

private:
    void bindRow(int row);
    /// The layer's routes follow the rows, which the voices hear at once.
    void rebuildRoutes();
    void handleAsyncUpdate() override;

    EditorContext& editor;
    Kivo::GUI_Card card{Kivo::Colour::containerFG, 3.0f, 1.0f};
    Kivo::ViewportEx viewport{"viewport"};
    GUI_mod_MatrixList list{numRows};
    bool moving = false;
    /// The routes' edits are heard through the rebuild that their watches run, not by a commit.
    Kivo::BindingSet rowBindings;
};
