#include "tools/ContentTools.h"
#include "tools/PreviewBatch.h"
#include "tools/ToolFixture.h"

using namespace Kivo;
using namespace Kivo::test;
using testing::ElementsAre;
using testing::FloatEq;
using testing::Pointwise;

namespace {

TEST_F(ToolTest, PreviewsAreRenderedWhereTheyAreMissingAndOnlyThere) {
    savePreset("Pads", "Warm");
    savePreset("Pads", "Cold");
    const auto user = userPresets().getChildFile("Bass.fxp");
    ASSERT_TRUE(engine.saveFxpFile(user));
    const auto sub = userPresets().getChildFile("Deep/Sub.fxp");
    sub.getParentDirectory().createDirectory();
    ASSERT_TRUE(engine.saveFxpFile(sub));
    const auto nks = Paths::folder(Paths::InLibrary::nks);
    const auto old = nks.getChildFile("Pads/.previews/Cold.nksf.ogg");
    old.getParentDirectory().createDirectory();
    old.replaceWithText("an old preview");

    runTool([&](auto onProgress, auto onItem) {
        return batchGeneratePreviews(engine, {"Pads", "User presets", "User presets/Deep"},
                                     onProgress, onItem);
    });
    EXPECT_GT(nks.getChildFile("Pads/.previews/Warm.nksf.ogg").getSize(), 1000);
    EXPECT_EQ(old.loadFileAsString(), "an old preview");
    EXPECT_GT(userPresets().getChildFile("Bass.ogg").getSize(), 1000);
    EXPECT_GT(userPresets().getChildFile("Deep/Sub.ogg").getSize(), 1000);
    EXPECT_THAT(overall, Pointwise(FloatEq(), {0.0f, 1.0f / 3, 2.0f / 3, 0.999f, 1.0f}));
    EXPECT_THAT(items, Pointwise(FloatEq(), {0.5f, 1.0f, 1.0f, 1.0f}));
}

TEST_F(ToolTest, APreviewFolderTellsTheUserFoldersFromContentAndRefusesWhatLeadsOut) {
    const auto user = PreviewFolder::of("User presets/Deep");
    ASSERT_TRUE(user);
    EXPECT_TRUE(user->isUser);
    const auto content = PreviewFolder::of("user presets");
    ASSERT_TRUE(content);
    EXPECT_FALSE(content->isUser);
    EXPECT_FALSE(PreviewFolder::of("../Elsewhere"));
    EXPECT_FALSE(PreviewFolder::of(""));
}

} // namespace
