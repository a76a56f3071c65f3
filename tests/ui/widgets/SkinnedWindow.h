/// A test window whose content is the main editor's skin root, under the main skin, so that
/// widgets lay themselves out and paint as in the editor.
#pragma once

#include "ui/skin/LumarLookAndFeel.h"
#include "ui/skin/LumarSkinSupport.h"
#include "ui/support/TestWindow.h"

namespace Kivo::test {

struct SkinnedWindow {
    SkinnedWindow() {
        root.setLookAndFeel(&look);
        root.getDefinitions("skin-definitions.json");
        root.loadSkin("---");
        window.add(root, {0, 0, 800, 600});
    }
    ~SkinnedWindow() { root.setLookAndFeel(nullptr); }

    /// Adds the child to the skin root.
    void add(juce::Component& child, juce::Rectangle<int> bounds) {
        root.addAndMakeVisible(child);
        child.setBounds(bounds);
    }

    GUI_LumarLookAndFeel look;
    TestWindow window;
    LumarSkinSupport root;
};

} // namespace Kivo::test
