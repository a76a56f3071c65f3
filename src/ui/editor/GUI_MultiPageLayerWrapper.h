/// A page that shows one per-layer page body under the layer tabs: the tab picks whose sub-page
/// shows and keeps the front panel's layer selection in step. The selected tab lives in the
/// instance state, so it comes back with the host's saved state. For the message thread.
#pragma once

#include "ui/editor/FrontPage.h"
#include "ui/editor/GUI_Page.h"
#include "ui/editor/layertabs/GUI_LayerButtonBar.h"
#include "ui/widgets/binding/MoraListener.h"

class EditorContext;
class GUI_MultiPageInterface;

class GUI_MultiPageLayerWrapper : public GUI_Page, public FrontPage, public Kivo::MoraListener {
public:
    GUI_MultiPageLayerWrapper(EditorContext& editor, GUI_MultiPageInterface& page);
    ~GUI_MultiPageLayerWrapper() override;

    juce::Component& getComponent() override { return *this; }
    /// Re-reads the body and the tabs; a stored tab that is hidden or out of range gives Main.
    void refresh() override;
    void timerStep() override;
    bool wantsLayerMeters() const override { return true; }

    void updateMeters() { bar.updateMeters(); }
    GUI_LayerButtonBar& getBar() { return bar; }
    /// 0 for Main, n for layer n - 1.
    int getSelectedTab() const;

    /// Selects the tab that was clicked.
    void componentChanged(juce::Component& tab) override;
    void visibilityChanged() override;

protected:
    EditorContext& editor;
    GUI_MultiPageInterface& page;
    GUI_LayerButtonBar bar;

private:
    void select(int tab);
    /// A layer tab switches its layer off and on again; Main has no switch of its own.
    void flipLayerSwitch(int tab);
};
