#include "support/Timing.h"
#include "tools/ContentTools.h"
#include "tools/ToolFixture.h"
#include "ui/editor/EditorFixture.h"

namespace Kivo::test {
namespace {

using ToolsInTheEditor = EditorTest;

TEST_F(ToolsInTheEditor, ClosingTheEditorDuringARunEndsTheRunAfterItsFile) {
    constexpr int numPresets = 300;
    auto& os = engine();
    {
        const std::scoped_lock held(os);
        ToolTest::makeSimpleSound(os.image());
    }
    const auto folder = ToolTest::presetsFolder().getChildFile("Many");
    ASSERT_TRUE(folder.createDirectory());
    for (int i = 0; i < numPresets; ++i)
        ASSERT_TRUE(os.saveFxpFile(folder.getChildFile("P" + juce::String(i) + ".fxp")));
    // The user's sound, as a load leaves it.
    setState(*processor, stateOf(*processor));

    // Where the tools are started from.
    openEditor().showPage(PageId::librarian);
    pumpMessages(100);
    const auto mine = os.getChunk(false);
    std::vector<float> items;
    ASSERT_TRUE(batchErrorCheckExpansion(os, false, false, {"Many"}, {},
                                         [&](float value) { items.push_back(value); }));
    ASSERT_TRUE(pumpUntil([&] { return !items.empty(); }));
    // As a host lets go of it, while it still shows. Its teardown reads the image and waits for
    // the engine that the run holds, for one file and not for the run: the count of the files
    // checked shows that in every build, and a build whose timings mean something shows that it
    // waits for nothing else either.
    const auto begun = std::chrono::steady_clock::now();
    editor.reset();
    if (timedBuild)
        EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(2));
    ASSERT_TRUE(pumpUntil([&] { return !os.getToolJobs().isRunning(); }));
    pumpMessages(20);
    EXPECT_LT(items.size(), size_t(numPresets / 2));
    EXPECT_EQ(os.getChunk(false), mine);
}

} // namespace
} // namespace Kivo::test
