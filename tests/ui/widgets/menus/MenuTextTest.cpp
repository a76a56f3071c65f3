#include "ui/widgets/menus/MenuText.h"

#include "ui/widgets/menus/MenuShape.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

struct Case {
    const char* text;
    int firstId;
    const char* shape;
    int nextId;
};

TEST(MenuText, ReadsHeadersSeparatorsColumnsAndSubMenus) {
    const Case cases[] = {
        {"#low-pass | lp6 | lp12 | #high-pass | hp6 | ^ | #band-pass | bp6 | #notch | ntch6", 1,
         "#low-pass 1:lp6 2:lp12 #high-pass 3:hp6 ^ #band-pass 4:bp6 #notch 5:ntch6", 6},
        // Blanks around "|" and after "#" do not matter; "#" alone is an empty header.
        {"  #  first  |a|  b  | # ", 1, "#first 1:a 2:b #", 3},
        // An empty first token takes no id.
        {"| a || b |", 1, "1:a 2:b", 3},
        {"a | - | b", 6, "6:a - 7:b", 8},
        // Only the exact tokens are special.
        {"--- | -x | ^^ | {x}", 1, "1:--- 2:-x 3:^^ 4:{x}", 5},
        {"---|front|{|a|b|}|c", 1, "1:--- front[2:a 3:b] 4:c", 5},
        {"outer | { | inner | { | deep | } | mid | } | after", 1,
         "outer[inner[1:deep] 2:mid] 3:after", 4},
        {" | { | a | }", 1, "[1:a]", 2},
        // A "}" at the outermost level ends the text; a missing one ends at the end.
        {"a | b | } | c | d", 1, "1:a 2:b", 3},
        {"a | sub | { | b | c", 1, "1:a sub[2:b 3:c]", 4},
        {"", 1, "", 1},
    };
    for (const auto& [text, firstId, shape, nextId] : cases) {
        juce::PopupMenu menu;
        EXPECT_EQ(addMenuText(menu, text, firstId), nextId) << text;
        EXPECT_EQ(describeMenu(menu), shape) << text;
    }
}

TEST(MenuText, HiddenEntriesKeepTheIdsOfTheRest) {
    const auto options = [](int id, const juce::String& text) -> MenuEntryOptions {
        if (id == 2 || text == "hidden")
            return {.visible = false};
        if (text == "off")
            return {.enabled = false};
        return {.ticked = text == "on"};
    };
    juce::PopupMenu menu;
    EXPECT_EQ(addMenuText(menu, "a | b | c | hidden | { | x | y | } | off | on | shown | { | z | }",
                          1, options),
              9);
    EXPECT_EQ(describeMenu(menu), "1:a 3:c (6:off) 7:on* shown[8:z]");
}

} // namespace
} // namespace Kivo::test
