/// The product's editor over a processor that is ready to play, in a test window.
#pragma once

#include "engine/LumarAudioProcessor.h"
#include "support/MessageLoop.h"
#include "ui/editor/LumarEditor.h"
#include "ui/pages/standins/StandInPage.h"
#include "ui/support/TestWindow.h"

#include <gtest/gtest.h>

#include <memory>

namespace Kivo::test {

inline constexpr double editorTestRate = 44100.0;
inline constexpr int editorTestBlock = 256;

struct EditorTest : testing::Test {
    EditorTest() { processor->prepareToPlay(editorTestRate, editorTestBlock); }
    /// The editor installs its texts for the whole process; the next test starts without them.
    ~EditorTest() override {
        closeEditor();
        juce::LocalisedStrings::setCurrentMappings(nullptr);
    }

    LumarEditor& openEditor() {
        editor.reset(dynamic_cast<LumarEditor*>(processor->createEditor()));
        window.add(*editor, editor->getLocalBounds());
        return *editor;
    }
    void closeEditor() {
        if (editor != nullptr)
            window.removeChildComponent(editor.get());
        editor.reset();
    }

    PluginEditor_Front& front() { return editor->getFront(); }
    OS& engine() { return processor->getEngine(); }

    /// The stand-in in a page slot, or null once the page itself is built.
    StandInPage* standIn(PageId id) {
        return dynamic_cast<StandInPage*>(&front().getPage(id).getComponent());
    }

    std::unique_ptr<LumarAudioProcessor> processor = std::make_unique<LumarAudioProcessor>(
        false, [](LumarAudioProcessor& owner) { return new LumarEditor(owner); });
    TestWindow window{3000, 2300};
    std::unique_ptr<LumarEditor> editor;
};

} // namespace Kivo::test
