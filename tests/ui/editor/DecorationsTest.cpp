/*
 * Asks createDecoration for components by type name and checks the class, colour and behind flag
 * that come back for known names, and the null component and false flag for others.
 */
#include "ui/editor/Decorations.h"
#include "ui/graphics/Colours.h"
#include "ui/widgets/labels/GUI_DecorativeLine.h"
#include "ui/widgets/labels/GUI_Filler.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

TEST(Decorations, MakeWhatTheInspectorLayoutsName) {
    struct Case {
        const char* type;
        bool filler, behind;
        int colour;
    };
    for (const auto& [type, filler, behind, colour] : {
             Case{"line", false, false, Colour::text},
             Case{"bk", true, true, Colour::textbox},
             Case{"visBack", true, true, Colour::display},
             Case{"divider", true, true, Colour::containerBG},
         }) {
        auto [component, toBack] = createDecoration(type);
        // Fatal, because the next checks dereference the component: a null one ends the whole
        // test, leaving later types unchecked.
        ASSERT_NE(component, nullptr) << type;
        EXPECT_EQ(toBack, behind) << type;
        EXPECT_TRUE(component->getName().isEmpty()) << type;
        if (filler) {
            auto* made = dynamic_cast<GUI_Filler*>(component.get());
            ASSERT_NE(made, nullptr) << type;
            EXPECT_EQ(made->colourId, colour) << type;
        } else {
            EXPECT_NE(dynamic_cast<GUI_DecorativeLine*>(component.get()), nullptr) << type;
        }
    }
    // Near misses show that names match whole and by case: "Line" is not taken for "line", nor
    // "bkx" for "bk".
    for (const char* other : {"", "Line", "bkx", "frame"}) {
        const auto [component, toBack] = createDecoration(other);
        EXPECT_EQ(component, nullptr) << other;
        EXPECT_FALSE(toBack) << other;
    }
}

} // namespace
} // namespace Kivo::test
