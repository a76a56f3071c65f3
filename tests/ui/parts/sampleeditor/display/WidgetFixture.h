/// A processor ready to play, its sample editor's set made from generated tones, and a window of
/// the product's look in which the editor's widgets are driven as a user drives them.
#pragma once

#include "engine/LumarAudioProcessor.h"
#include "support/EditorStub.h"
#include "support/MessageLoop.h"
#include "support/ToneSets.h"
#include "ui/skin/LumarLookAndFeel.h"
#include "ui/support/TestWindow.h"
#include "ui/widgets/EngineContext.h"

#include <gtest/gtest.h>

namespace Kivo::test {

struct SampleWidgetTest : testing::Test {
    SampleWidgetTest() { processor->prepareToPlay(defaultRate, engineBlockSize); }

    OS& engine() { return processor->getEngine(); }
    SampleEditorEngine& set() { return engine().getSampleEditor(); }
    SAMPLE_SETTINGS& settings() { return set().getSettings(); }
    SAMPLE_SETTINGS::Variation& variation(int index = 0) {
        return settings().variations[size_t(index)];
    }
    SAMPLE_PRESET& zone(int index, int inVariation = 0) {
        return variation(inVariation).zones[size_t(index)];
    }

    /// Makes the set "name" from the tones and opens it as the editor does.
    void makeSet(std::span<const Tone> tones, const juce::String& name = "Tones",
                 bool loop = true) {
        makeToneSet(set(), library.userSamples(), name, tones, loop);
        ASSERT_TRUE(set().loadFile(true));
    }

    std::unique_ptr<LumarAudioProcessor> processor = std::make_unique<LumarAudioProcessor>(false);
    EditorStub<EngineContext> context{*processor, *processor};
    SampleLibrary library; ///< after the processor, which sets the folders from its settings
    WindowWithLook<GUI_LumarLookAndFeel> shown;
    TestWindow& window = shown.window;
};

} // namespace Kivo::test
