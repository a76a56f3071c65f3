/// The "Function Matrix" of a layer: five slots, each combining two of the layer's sources into
/// one of its five function sources, reordered by their grips. The section is shown collapsed or
/// expanded; the layer item decides and installs the expansion toggle. For the message thread.
#pragma once

#include "ui/pages/layers/GUI_LayerItem.h"
#include "ui/widgets/buttons/GUI_BipolarButton.h"
#include "ui/widgets/buttons/GUI_InvisibleButton.h"
#include "ui/widgets/buttons/GUI_PowerButton.h"
#include "ui/widgets/buttons/PathButton.h"
#include "ui/widgets/groups/GUI_ComponentGroup.h"
#include "ui/widgets/labels/GUI_Card.h"
#include "ui/widgets/lists/GUI_ComponentArranger.h"
#include "ui/widgets/matrix/MatrixRows.h"
#include "ui/widgets/menus/GUI_DropdownMenu.h"

#include <array>
#include <memory>

/// One function slot: its switch, two sources with their polarity, the function and the grip.
class GUI_FuncMatrixEntry : public juce::Component {
public:
    GUI_FuncMatrixEntry();
    ~GUI_FuncMatrixEntry() override;

    /// Also the accessible title.
    void setRowName(const juce::String& name);

    Kivo::GUI_PowerButton enabled{{}, false, false};
    /// Lets presses on its gaps through to the row, which starts a drag.
    Kivo::AccessibleFrame wrapper{"wrapper"};
    Kivo::GUI_DropdownMenu src1{"src1"}, src2{"src2"};
    Kivo::GUI_BipolarButton bipolar1{"bipolar1"}, bipolar2{"bipolar2"};
    Kivo::GUI_DropdownMenu func{"func"};
    Kivo::GUI_Grip grip;

    /// Only the row and its gaps start a drag, never one of its controls.
    static bool startsDrag(const juce::Component* pressed);
};

class GUI_LayerItem::GUI_FuncMatrix : public Kivo::GUI_ComponentGroup {
public:
    static constexpr int numRows = 5;

    GUI_FuncMatrix(int layer, EditorContext& editor);
    ~GUI_FuncMatrix() override;

    /// Also dims the slots that are switched off.
    void refreshControls() override;
    void skinChanged() override;

    /// Whether some slot names a source; the layer item then shows the section expanded.
    bool isInUse() const;
    /// The row dragged from one place to another takes its slot with it.
    void moveRow(int from, int to);

    GUI_FuncMatrixEntry& getRow(int row) { return *entries[size_t(row)]; }

    /// The functions, item index = stored operation.
    static const char* const functionMenu;
    static constexpr float switchedOffAlpha = 0.2f;

    Kivo::PathButton expand;
    Kivo::GUI_InvisibleButton expandExtra{"expandExtra"};

private:
    void bindRow(int row);
    void rebuildFunctions();

    EditorContext& editor;
    Kivo::GUI_Card card{Kivo::Colour::containerFG, 3.0f, 1.0f};
    Kivo::GUI_ComponentArranger arranger;
    std::array<std::unique_ptr<GUI_FuncMatrixEntry>, numRows> entries;
    bool moving = false;
    /// The slots' edits are heard through the rebuild that their watches run, not by a commit.
    Kivo::BindingSet rowBindings;
};
