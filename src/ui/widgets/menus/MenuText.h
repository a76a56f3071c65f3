/// Menus written as one line of text: items cut at "|", "#" before a section header, "-" a
/// separator, "^" a column break, and a name followed by "{" ... "}" a sub-menu. For the message
/// thread.
///
///     "#low-pass | lp6 | lp12 | ^ | #band-pass | bp6 | more {| bp12 | bp24 |}"
///
/// Items are numbered in reading order, sub-menus included; headers, separators, column breaks and
/// sub-menu names take no number.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace Kivo {

/// How one entry is shown.
struct MenuEntryOptions {
    bool visible = true; ///< a hidden item still takes its number
    bool enabled = true;
    bool ticked = false;
};

/// Asked for every item with its id, and for every sub-menu with the id -1.
using MenuOptionsCallback = std::function<MenuEntryOptions(int id, const juce::String& text)>;

/// Cut at "|", each token trimmed. Nothing is skipped, so that a token's neighbour is known.
juce::StringArray tokeniseMenuText(const juce::String& text);

/// Reads from `tokens[index]` on, to the end or past the "}" that closes this level, and adds what
/// it reads to `menu`. `nextItemId` passes every item read, shown or not.
void addMenuFromTokens(juce::PopupMenu& menu, const juce::StringArray& tokens, int& index,
                       int& nextItemId, const MenuOptionsCallback& options);

/// A whole text, numbered from `firstItemId`. Returns the id that the next item would get.
int addMenuText(juce::PopupMenu& menu, const juce::String& text, int firstItemId,
                const MenuOptionsCallback& options = {});

} // namespace Kivo
