/// Page 6, "retro": the retro panel in its skin root, as the front panel sees it. For the message
/// thread.
#pragma once

#include "ui/editor/FrontPage.h"
#include "ui/editor/GUI_Page.h"
#include "ui/editor/roles/RetroPanelRole.h"
#include "ui/pages/retro/GUI_Retro.h"
#include "ui/pages/retro/GUI_RetroWrapper.h"

class EditorContext;

class GUI_RetroPage : public GUI_Page, public FrontPage, public RetroPanelRole {
public:
    explicit GUI_RetroPage(EditorContext& editor);
    ~GUI_RetroPage() override;

    juce::Component& getComponent() override { return *this; }
    void refresh() override { panel.updateAll(); }
    void timerStep() override { panel.animateHddIcon(); }
    /// The disk lamp fades by the clock after a load or a save; its meters repaint only on change.
    RestDue restStep() override {
        panel.animateHddIcon();
        return panel.isHddIconFading() ? RestDue(nextFrame) : std::nullopt;
    }

    Kivo::SkinSupport* getSkinHost() override { return &wrapper; }
    Kivo::GUI_LibrarianBase* getLibrarian() override { return &panel.librarian; }
    void applyLibrarianSettings() override { panel.librarian.reloadMainChoice(); }
    void storeSelection() override { panel.librarian.storeSelection(); }
    void centreLists() override { panel.librarian.centreLists(); }
    void loadSkinDefinitions() override { wrapper.loadSkinDefinitions(); }
    void updateAll() override { panel.updateAll(); }
    void animateHddIcon() override { panel.animateHddIcon(); }
    void showHddLoad() override { panel.showHddLoad(); }
    void showHddSave() override { panel.showHddSave(); }
    void startHddFade() override { panel.startHddFade(); }
    void showLoading() override { panel.getInfoArea().showLoading(); }
    void hideLoading() override { panel.getInfoArea().hideLoading(); }
    void advanceLoading() override { panel.getInfoArea().updateLoadingBar(); }

    void resized() override;

    GUI_Retro panel;
    GUI_RetroWrapper wrapper;
};
