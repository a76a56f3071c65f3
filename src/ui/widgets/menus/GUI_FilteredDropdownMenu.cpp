/*
 * Opens a searchable panel in place of the plain popup, as a child of the plug-in editor or in a
 * desktop window. showPopup closes any earlier panel, chooses the place and builds a new one from
 * the box's root menu. A desktop panel sits in a holder component that owns the window, while an
 * editor panel needs none. closePanel undoes both kinds: it empties the members at once but leaves
 * the deletion to the message loop.
 */
#include "ui/widgets/menus/GUI_FilteredDropdownMenu.h"

#include "ui/graphics/LookAndFeel.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace Kivo {

GUI_FilteredDropdownMenu::GUI_FilteredDropdownMenu(const juce::String& name)
    : GUI_DropdownMenu(name) {}

GUI_FilteredDropdownMenu::~GUI_FilteredDropdownMenu() {
    // The box is detached while this object is still whole, so that nothing calls back into it
    // during destruction.
    if (searchBox != nullptr)
        searchBox->detach();
}

std::unique_ptr<GUI_FilteredDropdownMenu::GUI_FilteredSearchBox>
GUI_FilteredDropdownMenu::makeSearchBox() {
    // The panel takes the menu by value, so items changed while it is open appear only at the next
    // opening.
    auto box = std::make_unique<GUI_FilteredSearchBox>(*this, *getRootMenu());
    box->onClose = [this] { closePanel(); };
    box->setAlwaysOnTop(true);
    return box;
}

void GUI_FilteredDropdownMenu::showPopup() {
    if (!filtered) {
        GUI_DropdownMenu::showPopup();
        return;
    }
    if (onShowPopup)
        onShowPopup();
    closePanel();
    auto* editor = findParentComponentOfClass<juce::AudioProcessorEditor>();
    if (useDesktopWindow || editor == nullptr)
        openOnDesktop();
    else
        openInEditor(*editor);
}

void GUI_FilteredDropdownMenu::mouseDown(const juce::MouseEvent& event) {
    // The panel is no modal window, so the press would reach the box and open it again.
    if (searchBox != nullptr)
        closePanel();
    else
        GUI_DropdownMenu::mouseDown(event);
}

void GUI_FilteredDropdownMenu::openOnDesktop() {
    const float scale = juce::Component::getApproximateScaleFactorForComponent(this);
    const auto area = getScreenBounds();
    // The holder is measured in screen pixels and the panel inside it in unscaled units. At scale
    // 1.5 the wanted height is 600; with the box ending at 700 on a display that ends at 1080, it
    // is cut to 1070 - 700 = 370, and the panel gets 370 / 1.5 = 246.
    int height = static_cast<int>(static_cast<float>(panelHeight) * scale);
    int top = area.getBottom();
    const juce::Point below(area.getX(), area.getBottom());
    for (const auto& display : juce::Desktop::getInstance().getDisplays().displays)
        if (display.totalArea.contains(below)) {
            const int bottom =
                std::min(display.totalArea.getBottom() - bottomMargin, area.getBottom() + height);
            top = std::min(area.getBottom(), bottom);
            height = bottom - top;
            break;
        }

    popupHolder = std::make_unique<juce::Component>();
    // A window of its own has no parent to inherit the look from, so it is set by hand.
    popupHolder->setLookAndFeel(&getLookAndFeel());
    popupHolder->setBounds(area.getX(), top, area.getWidth(), height);
    searchBox = makeSearchBox();
    searchBox->setTransform(juce::AffineTransform::scale(scale));
    searchBox->setBounds(0, 0, getWidth(), static_cast<int>(static_cast<float>(height) / scale));
    popupHolder->addAndMakeVisible(*searchBox);
    popupHolder->setAlwaysOnTop(true);
    popupHolder->setVisible(true);
    popupHolder->addToDesktop(juce::ComponentPeer::windowHasDropShadow);
    searchBox->skinChanged();
}

void GUI_FilteredDropdownMenu::openInEditor(juce::Component& editor) {
    // Inside the editor's zoomed content, so that the list has the size of the box.
    auto& holder = findZoomedHolder(this, editor);
    const auto area = holder.getLocalArea(this, getLocalBounds());
    // Narrow boxes get a panel of at least 200. With the box at 700 in a holder 800 wide, the left
    // edge moves to 800 - 10 - 200 = 590.
    const int width = std::max(area.getWidth(), narrowestPanel);
    const int bottom = std::min(area.getBottom() + panelHeight, holder.getHeight() - bottomMargin);
    const int top = std::min(area.getBottom(), bottom);
    // A box near the right edge would push a widened panel past it and cut its border off.
    const int left = std::max(0, std::min(area.getX(), holder.getWidth() - edgeMargin - width));
    searchBox = makeSearchBox();
    searchBox->setBounds(left, top, width, bottom - top);
    holder.addAndMakeVisible(*searchBox);
}

void GUI_FilteredDropdownMenu::closePanel() {
    if (searchBox == nullptr && popupHolder == nullptr)
        return;
    popupClosed();
    // Ownership leaves the members here, so getPanel is null from now on and a further call
    // returns early. Shared pointers are used because the lambda below must be copyable.
    std::shared_ptr<GUI_FilteredSearchBox> box(searchBox.release());
    std::shared_ptr<juce::Component> holder(popupHolder.release());
    if (box != nullptr) {
        box->detach();
        box->setVisible(false);
        // Once the box has no parent, it and the holder can be deleted in either order.
        if (auto* parent = box->getParentComponent())
            parent->removeChildComponent(box.get());
    }
    if (holder != nullptr)
        holder->removeFromDesktop();
    // The panel may be in the middle of its own handler.
    juce::MessageManager::callAsync([box, holder] {});
}

} // namespace Kivo
