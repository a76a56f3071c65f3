/// How the front panel gets its pages and the panels around them. Declared beside the editor, so
/// that the editor never includes a page; each factory is defined once, in the page's own folder
/// under pages/. For the message thread.
#pragma once

#include <functional>
#include <memory>

class BackSideRole;
class EditorContext;
class FooterRole;
class FrontPage;
class HeaderRole;
class KeyboardRole;
struct GUI_LibrarianSettings;

namespace juce {
class PopupMenu;
}
namespace Kivo {
class GUI_LibrarianBase;
}

/// The librarian keeps its own copy of the settings.
std::unique_ptr<FrontPage> makeLibrarianPage(EditorContext& editor,
                                             GUI_LibrarianSettings&& settings);
std::unique_ptr<FrontPage> makeRoutingPage(EditorContext& editor);
std::unique_ptr<FrontPage> makeModulationPage(EditorContext& editor);
std::unique_ptr<FrontPage> makeArpeggiatorPage(EditorContext& editor);
std::unique_ptr<FrontPage> makeInstancePage(EditorContext& editor);
std::unique_ptr<FrontPage> makeLayersPage(EditorContext& editor);
std::unique_ptr<FrontPage> makeRetroPage(EditorContext& editor);

/// The content tools that the main librarian's folder menu ends with (its onExpansionPopupMenu),
/// over the folders that `findLibrarian` has selected when the menu opens.
std::function<void(juce::PopupMenu&)>
makeContentToolsMenu(EditorContext& editor,
                     std::function<Kivo::GUI_LibrarianBase*()> findLibrarian);

/// Component id "hdr".
std::unique_ptr<HeaderRole> makeHeader(EditorContext& editor);
/// Component id "footer".
std::unique_ptr<FooterRole> makeFooter(EditorContext& editor);
/// Component id "keyboard".
std::unique_ptr<KeyboardRole> makeKeyboard(EditorContext& editor);
/// Component id "backside".
std::unique_ptr<BackSideRole> makeBackSide(EditorContext& editor);
