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
    EXPECT_EQ(old.loadFileAsString(), "an old preview");
    // Each plays for seconds, levelled as every preview is.
    for (const auto& preview :
         {nks.getChildFile("Pads/.previews/Warm.nksf.ogg"), userPresets().getChildFile("Bass.ogg"),
          userPresets().getChildFile("Deep/Sub.ogg")}) {
        SCOPED_TRACE(preview.getFullPathName());
        const auto measured = measurePreview(preview);
        ASSERT_TRUE(measured);
        EXPECT_GT(measured->first, 44100);
        EXPECT_NEAR(measured->second, -19.0f, 1.0f);
    }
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
