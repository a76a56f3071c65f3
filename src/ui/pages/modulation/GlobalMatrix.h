/// The preset's own modulation matrix on the modulation page: 24 rows, each bound to one slot,
/// with source and destination menus built when they open, and rows reordered by their grips.
/// It keeps the two maps between destination ids and their display texts that every row's
/// destination menu reads. For the message thread.
#pragma once

#include "ui/pages/modulation/ModGroup.h"
#include "ui/widgets/binding/BindingSet.h"
#include "ui/widgets/labels/GUI_Label.h"
#include "ui/widgets/matrix/MatrixRows.h"
#include "ui/widgets/menus/GUI_DropdownMenu.h"

class EditorContext;
struct MODMATRIX_SLOT;

class GUI_mod_Matrix : public GUI_mod_Group, private juce::AsyncUpdater {
public:
    static constexpr int numRows = 24;

    explicit GUI_mod_Matrix(EditorContext& editor);
    ~GUI_mod_Matrix() override;

    /// Refills both maps from the catalogue, and shows every row's destination afresh.
    void rebuildDestinationMaps();
    /// The maps are rebuilt when a destination is next shown or its menu opens.
    void markDestinationMapsStale() { mapsStale = true; }
    bool areDestinationMapsStale() const { return mapsStale; }

    void rebuildSourceMenu(int row, const juce::String& menuText);
    void rebuildDestinationMenu(Kivo::GUI_DropdownMenu& menu);
    /// The destination menu text of the current preset.
    juce::String buildDestinationMenuText() const;

    /// Source menus, the look of switched-off rows, their meters.
    void refresh();
    /// Re-reads the bound fields of rows first..last.
    void refreshRows(int first, int last);
    /// The records follow a row that was dragged from one place to another.
    void moveRow(int from, int to);

    GUI_mod_MatrixList& getList() { return list; }
    const Kivo::GUI_DropdownMenu::TextMap& getIdMap() const { return idToDisplay; }

    void skinChanged() override;

    static constexpr float switchedOffAlpha = 0.2f;

private:
    void bindRow(int row);
    void destinationChanged(int row);
    void showUnknownAsStored(int row);
    void sourcesChanged();
    void handleAsyncUpdate() override;

    EditorContext& editor;
    bool busy = false;
    bool mapsStale = true;
    Kivo::GUI_Label title;
    GUI_mod_MatrixList list{numRows};
    Kivo::GUI_DropdownMenu::TextMap displayToId, idToDisplay;
    /// The rows' controls and the watches of the slots and names; edits commit the sound.
    Kivo::BindingSet bindings;
};
