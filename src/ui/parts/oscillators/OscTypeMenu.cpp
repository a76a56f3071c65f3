/*
 * Fills the type menu from oscTypeItems and turns the chosen position back into a type byte, which
 * setOscillatorType applies to the slot. Position, item id and type byte are three different
 * numbers for one item, so they must not be mixed.
 */
#include "ui/parts/oscillators/OscTypeMenu.h"

#include "model/tables/OscillatorNames.h"
#include "services/images/SvgIcons.h"
#include "ui/editor/EditorContext.h"
#include "ui/editor/edits/StructuralEdits.h"
#include "ui/widgets/menus/GUI_DropdownMenu.h"

namespace {

/// The colour of the icons' strokes, which takes the menus' text colour.
constexpr juce::uint32 iconInk = 0xffacbdd5;

} // namespace

std::optional<int> oscTypeAtMenuPosition(int position) {
    if (position < 0 || position >= int(std::size(oscTypeItems)))
        return std::nullopt;
    return oscTypeItems[position].type;
}

std::unique_ptr<juce::Drawable> getOscTypeIcon(const juce::Component& colourSource, int type) {
    const juce::String key = OSHelpers::OSC::getTypeWords(type).iconKey;
    if (key.isEmpty())
        return nullptr;
    auto icon = Kivo::createAssetDrawable("svg/osc/" + key + ".svg");
    if (icon != nullptr)
        icon->replaceColour(juce::Colour(iconInk),
                            colourSource.findColour(juce::PopupMenu::textColourId, true));
    return icon;
}

void buildOSCModeMenu(EditorContext& editor, int slot, Kivo::GUI_DropdownMenu& menu) {
    menu.clear(juce::dontSendNotification);
    auto& root = *menu.getRootMenu();
    // Ids start at 1 because a popup menu keeps 0 for "nothing chosen".
    for (const auto& item : oscTypeItems)
        root.addItem(juce::PopupMenu::Item(item.text)
                         .setID(item.type + 1)
                         .setImage(getOscTypeIcon(menu, item.type)));
    // After the binder has stored the byte: the type's own source and settings follow.
    menu.onChange = [&editor, slot, &menu] {
        // The position is looked up, not the id: "Grain" stands at position 5, has id 8 and gives
        // type 7.
        if (const auto type = oscTypeAtMenuPosition(menu.getSelectedItemIndex()))
            OSHelpers::OSC::setOscillatorType(editor, slot, *type);
    };
}
