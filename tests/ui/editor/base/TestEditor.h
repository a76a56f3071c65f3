/// An editor of the product's base under the main skin, over a plug-in that plays nothing.
#pragma once

#include "framework/Mora.h"
#include "support/SilentProcessor.h"
#include "ui/editor/base/GUI_AudioProcessorEditor.h"
#include "ui/skin/LumarLookAndFeel.h"
#include "ui/skin/LumarSkinSupport.h"

namespace Kivo::test {

struct Editor : GUI_AudioProcessorEditor {
    Editor(juce::AudioProcessor& processor, Mora& engine)
        : GUI_AudioProcessorEditor(processor, engine) {
        root.setLookAndFeel(&look);
        root.getDefinitions("skin-definitions.json");
        root.loadSkin("---");
        addAndMakeVisible(root);
        setContentComponent(&root);
    }
    // Detaches the look before the members go, as JUCE expects of a look-and-feel about to be
    // destroyed.
    ~Editor() override { root.setLookAndFeel(nullptr); }

    juce::String getSkinFolder() override { return {}; }
    juce::String getSkinName() override { return {}; }
    void setSkin(const juce::String&) override {}
    bool shouldConfirmFileOperations() override { return true; }
    // Gives the root the editor's full bounds on every resize. A test that scales the root has to
    // set its unscaled bounds again after each setSize.
    void resized() override {
        GUI_AudioProcessorEditor::resized();
        root.setBounds(getLocalBounds());
    }

    // Declared before the root, so it is destroyed after the component that draws with it.
    GUI_LumarLookAndFeel look;
    LumarSkinSupport root;
};

} // namespace Kivo::test
