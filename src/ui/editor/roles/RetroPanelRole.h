/// The calls of the shell into the retro panel. For the message thread.
#pragma once

namespace Kivo {
class GUI_LibrarianBase;
class SkinSupport;
} // namespace Kivo

class RetroPanelRole {
public:
    virtual ~RetroPanelRole() = default;

    /// Null until the retro panel has its browser.
    virtual Kivo::GUI_LibrarianBase* getLibrarian() { return nullptr; }
    /// The retro page's own skin root, into which the editor loads the retro skin; null until the
    /// page has one.
    virtual Kivo::SkinSupport* getSkinHost() { return nullptr; }
    /// Loads the built-in retro definitions into the page's own look-and-feel.
    virtual void loadSkinDefinitions() {}
    virtual void updateAll() {}
    /// Rebuilds the browser's settings from the retro librarian's record and applies them.
    virtual void applyLibrarianSettings() {}
    /// Stores the selected folder and preset into the retro librarian's record.
    virtual void storeSelection() {}
    /// Scrolls both lists so that their selected rows are centred.
    virtual void centreLists() {}

    // The disk lamps, and the LCD's loading display.
    virtual void animateHddIcon() {}
    virtual void showHddLoad() {}
    virtual void showHddSave() {}
    virtual void startHddFade() {}
    virtual void showLoading() {}
    virtual void hideLoading() {}
    /// While a load runs, when the tick does nothing else: moves the LCD's loading bar.
    virtual void advanceLoading() {}
};
