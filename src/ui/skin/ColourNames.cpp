/*
 * Maps the names that a skin writes to JUCE colour ids. Two constant tables, one generated from
 * the theme's colour list and one kept by hand for components, are merged into a hash map when
 * findColourId() is first called. From then on the map is only read. Theme colours go in under two
 * spellings and component colours under one, and a lookup has to match a key exactly.
 */
#include "ui/skin/ColourNames.h"

#include "ui/graphics/Colours.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <unordered_map>

namespace Kivo {
namespace {

// The name points to a string literal, so a row can be a compile-time constant and owns nothing.
struct ColourName {
    const char* name;
    int id;
};

// The theme's list applies this to each of its names: windowBackground becomes the row
// {"windowBackground", Colour::windowBackground}. A colour added to that list is thus known to
// skins without a change here.
#define LUMAR_ROW(name) {#name, Colour::name},
constexpr ColourName themeColours[] = {LUMAR_THEME_COLOURS(LUMAR_ROW)};
#undef LUMAR_ROW

using Lasso = juce::LassoComponent<int>;

// A component's colour without a row here cannot be addressed by name. The part before the last ::
// is plain text that nothing checks against a class, so renaming a class does not change what
// skins write.
constexpr ColourName componentColours[] = {
    {"Kivo::focusFrame", Colour::focusFrame},
    {"Kivo::focusFrameInner", Colour::focusFrameInner},
    {"Kivo::focusFrameOuter", Colour::focusFrameOuter},
    {"Kivo::PathIcon::icon", Colour::pathIcon},
    {"Kivo::PathButton::background", Colour::pathButtonBackground},
    {"Kivo::PathButton::backgroundHover", Colour::pathButtonBackgroundHover},
    {"Kivo::PathButton::backgroundOn", Colour::pathButtonBackgroundOn},
    {"Kivo::PathButton::backgroundOnHover", Colour::pathButtonBackgroundOnHover},
    {"Kivo::PathButton::icon", Colour::pathButtonIcon},
    {"Kivo::PathButton::iconHover", Colour::pathButtonIconHover},
    {"Kivo::PathButton::iconOn", Colour::pathButtonIconOn},
    {"Kivo::PathButton::iconOnHover", Colour::pathButtonIconOnHover},
    {"Kivo::OutlineButton::off", Colour::outlineButtonOff},
    {"Kivo::OutlineButton::on", Colour::outlineButtonOn},
    {"Kivo::iOSToggle::tickInactive", Colour::toggleTickInactive},
    {"Kivo::iOSToggle::outline", Colour::toggleOutline},
    {"Kivo::iOSToggle::outlineInactive", Colour::toggleOutlineInactive},
    {"GUI_Listbox::background", Colour::listboxBackground},
    {"juce::ComboBox::background", juce::ComboBox::backgroundColourId},
    {"juce::ComboBox::button", juce::ComboBox::buttonColourId},
    {"juce::ComboBox::outline", juce::ComboBox::outlineColourId},
    {"juce::ComboBox::text", juce::ComboBox::textColourId},
    {"juce::ComboBox::arrow", juce::ComboBox::arrowColourId},
    {"juce::LassoComponent::fill", Lasso::lassoFillColourId},
    {"juce::LassoComponent::outline", Lasso::lassoOutlineColourId},
    {"juce::TextEditor::background", juce::TextEditor::backgroundColourId},
    {"juce::TextEditor::text", juce::TextEditor::textColourId},
    {"juce::TextEditor::focusOutline", juce::TextEditor::focusedOutlineColourId},
    {"juce::TextEditor::highlight", juce::TextEditor::highlightColourId},
    {"juce::TextEditor::highlightedText", juce::TextEditor::highlightedTextColourId},
    {"juce::ScrollBar::background", juce::ScrollBar::backgroundColourId},
    {"juce::ScrollBar::thumb", juce::ScrollBar::thumbColourId},
    {"juce::ScrollBar::track", juce::ScrollBar::trackColourId},
    {"juce::TooltipWindow::background", juce::TooltipWindow::backgroundColourId},
    {"juce::TooltipWindow::text", juce::TooltipWindow::textColourId},
    {"juce::TooltipWindow::outline", juce::TooltipWindow::outlineColourId},
    {"juce::BubbleComponent::background", juce::BubbleComponent::backgroundColourId},
    {"juce::BubbleComponent::outline", juce::BubbleComponent::outlineColourId},
    {"juce::ToggleButton::tick", juce::ToggleButton::tickColourId},
    {"juce::ToggleButton::text", juce::ToggleButton::textColourId},
    {"juce::PopupMenu::background", juce::PopupMenu::backgroundColourId},
    {"juce::PopupMenu::text", juce::PopupMenu::textColourId},
    {"juce::PopupMenu::headerText", juce::PopupMenu::headerTextColourId},
    {"juce::PopupMenu::highlightedBackground", juce::PopupMenu::highlightedBackgroundColourId},
    {"juce::PopupMenu::highlightedText", juce::PopupMenu::highlightedTextColourId},
};

// Makes window-background of windowBackground. Only A to Z count as capitals and each gets a
// hyphen of its own, so iOS would become i-o-s.
std::string hyphenated(std::string_view camelCase) {
    std::string name;
    for (const char c : camelCase) {
        const bool isCapital = c >= 'A' && c <= 'Z';
        // The braces make a string of the two characters listed, the hyphen and the small letter.
        // With round brackets the hyphen would be taken as a count, its code 45, and give 45
        // copies of the letter.
        name += isCapital ? std::string{'-', static_cast<char>(c - 'A' + 'a')} : std::string{c};
    }
    return name;
}

} // namespace

std::optional<int> findColourId(const juce::String& name) {
    // A static local is initialised once even if several threads arrive together, and the map is
    // const afterwards, so lookups need no lock.
    static const auto colourIds = [] {
        std::unordered_map<std::string, int> ids;
        // A name without capitals, such as text, gives the same key twice and just writes its id
        // again. Otherwise two keys go in within one statement, which works because references
        // into an unordered_map survive a rehash.
        for (const auto& colour : themeColours)
            ids[colour.name] = ids[hyphenated(colour.name)] = colour.id;
        // These keys all contain ::, which no C++ identifier can, so they never replace a theme
        // colour.
        for (const auto& colour : componentColours)
            ids[colour.name] = colour.id;
        return ids;
    }();

    const auto found = colourIds.find(name.toStdString());
    return found != colourIds.end() ? std::optional(found->second) : std::nullopt;
}

} // namespace Kivo
