// The menu of a layer tab on the layers page for lumar-shots: copy, paste, delete, name and
// destination, and the "Name" sub-menu with its icons.

#include "shots/Settle.h"
#include "ui/editor/LumarEditor.h"
#include "ui/pages/layers/GUI_LayerButton.h"

#include <functional>

namespace {

GUI_LayerButton* findShownLayerTab(juce::Component& parent) {
    for (auto* child : parent.getChildren()) {
        if (auto* tab = dynamic_cast<GUI_LayerButton*>(child);
            tab != nullptr && tab->isShowing() && tab->getLayerIndex() >= 0)
            return tab;
        if (auto* found = findShownLayerTab(*child))
            return found;
    }
    return nullptr;
}

} // namespace

void writeLayerMenuStates(LumarEditor& editor,
                          const std::function<void(const juce::String&)>& show) {
    editor.showPage(PageId::layers);
    auto* tab = findShownLayerTab(editor);
    if (tab == nullptr)
        return;
    tab->showMenu(&editor);
    show("layers-tab-menu");
    shots::dismissMenus();
    // Opened alone, the sub-menu takes the tab's look as it does under the tab's menu, so that it
    // shows at the editor's scale.
    juce::StringArray offered;
    auto names = tab->buildNameMenu(offered);
    names.setLookAndFeel(&tab->getLookAndFeel());
    names.showMenuAsync(
        juce::PopupMenu::Options().withTargetComponent(tab).withParentComponent(&editor));
    show("layers-tab-names");
    shots::dismissMenus();
}
