/*
 * Turns a line of text into pop-up menu entries: it is cut into tokens, which are then read with
 * one recursive call per sub-menu level. All levels share the token index and the next id by
 * reference, so a caller goes on where the nested call stopped.
 */
#include "ui/widgets/menus/MenuText.h"

namespace Kivo {
namespace {

namespace Token {
constexpr juce::juce_wchar header = '#';
const juce::String separator = "-", columnBreak = "^", open = "{", close = "}";
} // namespace Token

MenuEntryOptions showEverything(int, const juce::String&) {
    return {};
}
MenuEntryOptions hideEverything(int, const juce::String&) {
    return {.visible = false};
}

} // namespace

juce::StringArray tokeniseMenuText(const juce::String& text) {
    juce::StringArray tokens;
    // Without quote characters, so that every "|" cuts.
    tokens.addTokens(text, "|", {});
    tokens.trim();
    return tokens;
}

void addMenuFromTokens(juce::PopupMenu& menu, const juce::StringArray& tokens, int& index,
                       int& nextItemId, const MenuOptionsCallback& options) {
    while (index < tokens.size()) {
        const auto& token = tokens[index];
        const auto& next = tokens[index + 1]; // empty past the end
        ++index;
        if (token.startsWithChar(Token::header)) {
            menu.addSectionHeader(token.substring(1).trim());
        } else if (token == Token::separator) {
            menu.addSeparator();
        } else if (token == Token::columnBreak) {
            menu.addColumnBreak();
        } else if (token == Token::close) {
            // The index is already past the brace, so the caller resumes with the token after it.
            return;
        } else if (next == Token::open) {
            ++index;
            const bool visible = options(-1, token).visible;
            juce::PopupMenu subMenu;
            // A hidden sub-menu is still read, to pass its tokens and use up its ids. From 1, the
            // tokens a, more, {, b, c, }, d give d the id 4 whether "more" shows or not.
            const MenuOptionsCallback hidden = hideEverything;
            addMenuFromTokens(subMenu, tokens, index, nextItemId, visible ? options : hidden);
            if (visible)
                menu.addSubMenu(token, std::move(subMenu), true);
        } else if (token.isNotEmpty()) {
            // Taken before the visibility is known, so hiding an item doesn't renumber later ones.
            // Empty tokens take no id.
            const int id = nextItemId++;
            const auto shown = options(id, token);
            if (shown.visible)
                menu.addItem(id, token, shown.enabled, shown.ticked);
        }
    }
}

int addMenuText(juce::PopupMenu& menu, const juce::String& text, int firstItemId,
                const MenuOptionsCallback& options) {
    const auto tokens = tokeniseMenuText(text);
    int index = 0;
    int nextItemId = firstItemId;
    // Calling an empty std::function would throw, so a default stands in.
    addMenuFromTokens(menu, tokens, index, nextItemId,
                      options ? options : MenuOptionsCallback(showEverything));
    return nextItemId;
}

} // namespace Kivo
