/// The icons that the program carries as text: "inline:", a name, "/" and an SVG document. They go
/// wherever an icon name does (Icons.h). Constants, for any thread; written by dev/icons/make.py.
#pragma once

#include <span>

// clang-format off
namespace Kivo::Icons {

// Dialogs and text fields
extern const char clearText[]; ///< "times-cirlce"
extern const char clock[];
extern const char deleteRow[]; ///< "delete"
extern const char searchField[]; ///< "search_solid_search.svg"
extern const char modalLogo[]; ///< "modal-kivo-logo"

// Widgets
extern const char boreal_caretLeft[];
extern const char boreal_caretRight[];
extern const char boreal_solid_caret_left[];
extern const char boreal_solid_caret_right[];
extern const char chevronUp[];
extern const char chevronDown[];
extern const char arrowRight[];
extern const char boreal_power[];
extern const char boreal_solid_heart[];
extern const char boreal_heart[];
extern const char boreal_light_ellipsis_v[];
extern const char boreal_solid_dice_d6[];
extern const char boreal_solid_bookmark[];
extern const char boreal_solid_th_list[];
extern const char boreal_solid_folder[];
extern const char boreal_solid_ghost[];
extern const char boreal_solid_undo[];
extern const char boreal_solid_redo[];
extern const char boreal_plus[];
extern const char boreal_minus[];
extern const char boreal_arrowDownAZ[];
extern const char boreal_regularClock[];
extern const char boreal_solidLayerGroup[];
extern const char boreal_solidMicrochip[];
extern const char boreal_solidUserAstronaut[];
extern const char boreal_solidLock[];
extern const char boreal_solidLockOpen[];
extern const char boreal_solidUser[];
extern const char boreal_history[];
extern const char boreal_preview[];
extern const char boreal_random[];

// The editor's header and pages
extern const char random[];
extern const char libHisBack[];
extern const char libHisNext[];
extern const char libHisReset[];
extern const char folder[];
extern const char plus[];
extern const char emptyHeart[];
extern const char all[];
extern const char icons[];
extern const char list[];
extern const char keyboard[];
extern const char plusCircle[];
extern const char waveform[];
extern const char expand[];
extern const char lock[];
extern const char check[];
extern const char pencil[];
extern const char search[];
extern const char importFile[];

// Pattern editors
extern const char arpPencil[];
extern const char arpPaint[];
extern const char arpSelect[];
extern const char arpDelete[];
extern const char arpExport[];
extern const char arpImport[];
extern const char arpLock[];
extern const char arpFollow[];
extern const char arpPreview[];
extern const char arpZoomIn[];
extern const char arpZoomOut[];
extern const char arpZoomFit[];
extern const char envInspector_regularGrid[];

// Routing
extern const char routing_zoomIn[];
extern const char routing_zoomOut[];
extern const char routing_zoomFit[];

// User samples
extern const char shLoop[];
extern const char shFade[];
extern const char shClose[];
extern const char itemClosed[];
extern const char itemOpen[];

// The retro panel
extern const char retroGear[];
extern const char retroPiano[];

/// Every one of the above.
std::span<const char* const> getInlineIcons();

} // namespace Kivo::Icons
