/// Writes a menu as one line of text, so that tests compare menus as strings.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

namespace Kivo::test {

/// "#header 1:item (2:disabled) 3:ticked* - ^ name[4:inside]": "-" separators, "^" after the
/// entry that ends a column, sub-menus in brackets.
inline std::string describeMenu(const juce::PopupMenu& menu) {
    std::string text;
    for (juce::PopupMenu::MenuItemIterator entries(menu); entries.next();) {
        const auto& entry = entries.getItem();
        std::string word;
        if (entry.isSectionHeader)
            word = "#" + entry.text.toStdString();
        else if (entry.isSeparator)
            word = "-";
        else if (entry.subMenu != nullptr)
            word = entry.text.toStdString() + (entry.isTicked ? "*" : "") + "[" +
                   describeMenu(*entry.subMenu) + "]";
        else {
            word = std::to_string(entry.itemID) + ":" + entry.text.toStdString() +
                   (entry.isTicked ? "*" : "");
            if (!entry.isEnabled)
                word = "(" + word + ")";
        }
        if (entry.shouldBreakAfter)
            word += " ^";
        text += (text.empty() ? "" : " ") + word;
    }
    return text;
}

} // namespace Kivo::test
