/// The rows of every modulation matrix: the reorderable list, the row with its switch, source,
/// transfer shape, polarity, depth and destination, the depth bar with its live meter and the
/// shape chooser drawn as its curve. The rows bind nothing themselves: their owner binds each to a
/// slot and fills the menus. For the message thread.
#pragma once

#include "ui/widgets/buttons/GUI_BipolarButton.h"
#include "ui/widgets/buttons/GUI_PowerButton.h"
#include "ui/widgets/groups/AccessibleFrame.h"
#include "ui/widgets/lists/GUI_ComponentArranger.h"
#include "ui/widgets/matrix/GUI_Grip.h"
#include "ui/widgets/menus/GUI_DropdownMenu.h"
#include "ui/widgets/sliders/GUI_NumberSlider.h"
#include "ui/widgets/sliders/SliderEx.h"

#include <vector>

/// A thin horizontal bar for a bipolar depth, with a second line for what the row does now.
class GUI_mod_DepthSlider : public Kivo::SliderEx {
public:
    explicit GUI_mod_DepthSlider(const juce::String& name = {});

    /// -1..1; repaints only when it really moved.
    void setModulatedValue(float value);
    float getModulatedValue() const { return modulatedValue; }

    void paint(juce::Graphics& g) override;

    static constexpr int trackHeight = 10;

private:
    float modulatedValue = 0.0f;
};

/// The ten transfer curves, shown as the chosen curve's icon.
class GUI_mod_MatrixShapeDropBox : public Kivo::GUI_DropdownMenu {
public:
    GUI_mod_MatrixShapeDropBox();

    /// The shape list, item index = stored curve.
    void fillShapes();
    /// The icon of a curve inside a square of side `size`; empty for none.
    static juce::Path curveIcon(int curve, float size);

    void paint(juce::Graphics& g) override;

    static const char* const shapeMenu;
};

/// One matrix row. Its children's names are their layout ids.
class GUI_mod_MatrixEntry : public juce::Component {
public:
    GUI_mod_MatrixEntry();
    ~GUI_mod_MatrixEntry() override;

    /// Also the accessible title and description.
    void setRowName(const juce::String& name);

    Kivo::GUI_PowerButton enabled{{}, false, false};
    /// Lets presses on its gaps through to the row, which starts a drag.
    Kivo::AccessibleFrame wrapper{"wrapper"};
    Kivo::GUI_DropdownMenu src{"src"};
    GUI_mod_MatrixShapeDropBox shaper;
    Kivo::GUI_BipolarButton bipolar{"bipolar"};
    Kivo::GUI_NumberSlider depthNumber{"depthNumber"};
    GUI_mod_DepthSlider depth{"depth"};
    Kivo::GUI_DropdownMenu dst{"dst"};
    Kivo::GUI_Grip grip;

    /// The full row layout of the modulation page, for owners without a document.
    void resized() override;
    void paint(juce::Graphics& g) override;
};

/// The rows of a matrix, which the user reorders by their grips.
class GUI_mod_MatrixList : public Kivo::GUI_ComponentArranger {
public:
    explicit GUI_mod_MatrixList(int rowCount);

    /// The row made at that place, whatever order the list shows; null outside.
    GUI_mod_MatrixEntry* getEntry(int index) const;
    int getNumEntries() const { return int(entries.size()); }

    /// Only the row's own area and its grip start a drag, never one of its controls.
    static bool startsDrag(const juce::Component* pressed);

private:
    std::vector<GUI_mod_MatrixEntry*> entries; ///< the arranger owns them
};
