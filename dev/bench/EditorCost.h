/// Times the product's editor on the benchmark's main (message) thread: opening and closing it,
/// switching pages, one tick of the front panel's timer with each page current, and the loading
/// picture at 200 %, an undo step after one dial move, one step of the header's and of the footer's
/// live displays, the cable of a source drag following one mouse event,
/// showing the back side, and on the layers page the first selection of a layer, which builds its
/// panel, and switching between layers whose panels are built, and an oscillator's first showing
/// and a change of its type; on the modulation page its opening,
/// one step of its live values, a tick of its pop-up, its destination menu, and one rebuild of the
/// keyboard strip's zones. The editor sits on a processor that
/// plays a held chord meanwhile.
#pragma once

#include <array>

namespace Kivo::bench {

inline constexpr int editorPages = 7;

struct EditorCost {
    double openMs = 0.0, closeMs = 0.0;
    double openLayersMs = 0.0;                ///< opening with the layers page current
    double pageSwitchMs = 0.0;                ///< the mean over switches to every page
    std::array<double, editorPages> tickUs{}; ///< processor time of one tick, by page id
    double snapshotMs = 0.0;                  ///< the loading picture at a scale of 2
    double undoStepUs = 0.0;                  ///< an undo step after one dial move
    double headerStepUs = 0.0;                ///< processor time of one step of the header
    double footerStepUs = 0.0;                ///< processor time of one step of the footer
    double cableUs = 0.0;       ///< following one mouse event of a source drag with its cable
    double backSideMs = 0.0;    ///< showing the back side, which renders it
    double layerBuildMs = 0.0;  ///< the first selection of a layer, which builds its panel
    double layerSwitchMs = 0.0; ///< selecting a layer whose panel is built
    /// One 60 Hz step of the layers page with all sixteen panels built, in processor time.
    double layersStepUs = 0.0;
    double filterResponseUs = 0.0; ///< one measurement of a layer filter's response picture
    /// The first showing of an oscillator, which builds its panel of sixteen sections, and a
    /// change of its type, which loads the new generator and lays the panel out for it.
    double oscillatorBuildMs = 0.0, oscillatorTypeMs = 0.0;
    /// The routing page on the largest sound (16 layers, 64 oscillators, 16 groups): the first
    /// showing, which makes every card; a re-layout after a routing edit; one 60 Hz tick.
    double routingShowMs = 0.0, routingLayoutMs = 0.0, routingTickUs = 0.0;
    double routingHoverUs = 0.0;
    /// Building the inspector of a group whose chain holds all 23 units.
    double inspectorRebuildMs = 0.0;
    double modulationOpenMs = 0.0;  ///< the destination maps and the 24 source menus
    double modulationStepUs = 0.0;  ///< processor time of one step of its live values
    double popupTickUs = 0.0;       ///< one tick of the modulation pop-up with four rows
    double destinationMenuMs = 0.0; ///< building the matrix's destination menu text
    double keyZoneRebuildUs = 0.0;  ///< one rebuild of the keyboard strip's zones
};

EditorCost measureEditor(int repeats);

} // namespace Kivo::bench
