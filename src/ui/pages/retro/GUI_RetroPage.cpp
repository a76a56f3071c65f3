/*
 * Puts the panel into its skin root, hides the page's own frames and lets the root fill the page.
 */
#include "ui/pages/retro/GUI_RetroPage.h"

#include "ui/editor/EditorContext.h"
#include "ui/editor/PageFactories.h"

GUI_RetroPage::GUI_RetroPage(EditorContext& editor)
    : GUI_Page("retro"), panel(editor), wrapper(panel, editor.getRetroLookAndFeel()) {
    outerFrame.setVisible(false);
    innerFrame.setVisible(false);
    panel.setSkinHost(&wrapper);
    wrapper.addAndMakeVisible(panel);
    addAndMakeVisible(wrapper);
}

GUI_RetroPage::~GUI_RetroPage() {
    // The wrapper is destroyed before the panel, so the child is taken out while both exist.
    wrapper.removeChildComponent(&panel);
}

void GUI_RetroPage::resized() {
    wrapper.setBounds(getLocalBounds());
}

std::unique_ptr<FrontPage> makeRetroPage(EditorContext& editor) {
    return std::make_unique<GUI_RetroPage>(editor);
}
