/*
 * Runs whole processors against the services around them: usage reports, sample and preset lists,
 * preferences and the sample editor's export packs. The tests write files into the product,
 * library and user folders, then make an instance, post a notification or pump until the change is
 * seen. They delete what they wrote, because a later test would find it there and, for instance,
 * count one preset too many.
 */
#include "base/files/Paths.h"
#include "base/product/Product.h"
#include "engine/ProcessorFixture.h"
#include "support/HttpServer.h"

namespace Kivo::test {
namespace {

TEST(Services, TheLastInstanceReportsWhatAllHavePlayedToTheConfiguredServer) {
    const HttpServer server;
    const auto config = Paths::productDataFolder().getChildFile("config_l5.json");
    const Json account{{"url", server.url("/").toStdString()}, {"user-id", 42}};
    ASSERT_TRUE(writeJsonFile(config, {{"account", account}}));
    auto first = makeProcessor(), second = makeProcessor();
    // Both instances have read the address by now, so the report doesn't need the file.
    config.deleteFile();

    play(*first, 0.0, {keyDown(60), keyDown(64), keyUp(60)});
    play(*second, 0.0, {keyDown(67)});
    {
        // As the preview of a saved preset is rendered.
        LumarAudioProcessor preview(true);
        preview.prepareToPlay(defaultRate, processorBlockSize);
        play(preview, 0.0, {keyDown(48)});
    }
    // At 44100 samples a second this is 300 * 44100 = 13230000.
    first->usage.samples += 13'230'000; // five minutes more
    first.reset();
    second.reset();

    auto reports = server.requests();
    // Requests for other paths may reach the same server and don't count here.
    std::erase_if(reports, [](const auto& request) { return request.target != "/statistics/l5/"; });
    ASSERT_EQ(reports.size(), 1u);
    // The notes are two from the first instance and one from the second; the preview's key is left
    // out. The samples are those added above and 512 from playing.
    EXPECT_THAT(reports[0].body, testing::EndsWith("&user=42&notes=3&samples=13230512&presets=0"));
}

TEST(Services, ListTheSamplesOfAnExpansionThatIsInstalledWhileRunning) {
    const auto processor = makeProcessor();
    const auto samples = Paths::folder(Paths::InLibrary::samples);
    // This reference is kept through both rounds, so the cache has to be renewed in place.
    const auto& names = *processor->getEngine().getContentCaches().samples;
    processor->getEngine().initLibraryCaches();

    // The second round shows that the notification is heeded more than once.
    for (const juce::String expansion : {"First", "Second"}) {
        samples.getChildFile(expansion + "/Piano.lmr").create();
        GlobalNotifications::getSharedInstance()->post(juce::String(Product::bundleId) +
                                                       ".new_content");
        EXPECT_TRUE(pumpUntil([&] { return names.getNames(expansion).contains("Piano"); }));
    }
    samples.deleteRecursively();
}

TEST(Services, TheCatalogueListsTheLibraryAndFollowsItsTagFiles) {
    const auto processor = makeProcessor();
    const auto preset = Paths::folder(Paths::InLibrary::presets).getChildFile("Bass/BA Deep.fxp");
    // The preset has to exist before the caches start to scan.
    ASSERT_TRUE(preset.create());
    const auto& catalogue = processor->getEngine().getPresetCatalogue();
    processor->getEngine().initLibraryCaches();
    ASSERT_TRUE(pumpUntil([&] { return catalogue.isScanned(); }));
    ASSERT_EQ(catalogue.getPresets().size(), 1u);
    // A catalogue path starts with dir/ and has no extension; the key in the tag file leaves out
    // the prefix as well.
    EXPECT_EQ(catalogue.getPresets()[0].path, "dir/Bass/BA Deep");
    EXPECT_EQ(processor->getEngine().getLibraryLink().findPresetFile("dir/Bass/BA Deep"), preset);

    const auto tags = Paths::productDataFolder().getChildFile("tags.csv");
    ASSERT_TRUE(tags.replaceWithText("key,value\nBass/BA Deep,700000\n"));
    EXPECT_TRUE(pumpUntil([&] { return catalogue.getPresetTags("Bass/BA Deep") == "d"; }));
    tags.deleteFile();
    preset.getParentDirectory().deleteRecursively();
}

TEST(Services, EachNewInstanceReadsThePreferencesThatAnotherProcessSaved) {
    const auto first = makeProcessor();
    const auto& preferences = first->getEngine().getPreferences();
    const auto file = Paths::userFolder().getChildFile("preferences.json");
    ASSERT_TRUE(writeJsonFile(file, {{"ui", {{"startRetro", true}}}}));
    // Writing the file changes nothing in a running instance. The next one to be made reads it,
    // and the reference taken from the first shows the new value too.
    EXPECT_FALSE(preferences.startRetro);

    const auto second = makeProcessor();
    EXPECT_TRUE(preferences.startRetro);
    file.deleteFile();
}

TEST(Services, ANewInstanceTakesThePreferredRetroSkinWhileThatExists) {
    const auto first = makeProcessor();
    auto& preferences = first->getEngine().getPreferences();
    preferences.defaultRetroSkin.set("Walnut");
    preferences.save();
    // The preference is saved, but no skin of that name exists yet, so another one stands in.
    EXPECT_EQ(makeProcessor()->getEngine().instanceRecords().ui.retroSkin, "retro-white");

    const auto skin = SkinNameCacheRetro::getInstance()->getFolder(0).getChildFile("Walnut.zip");
    skin.create();
    EXPECT_EQ(makeProcessor()->getEngine().instanceRecords().ui.retroSkin, "Walnut");

    skin.deleteFile();
    preferences.getFile().deleteFile();
}

TEST(Services, TheSampleEditorExportsIntoThePacksThatTheCatalogueRead) {
    const auto processor = makeProcessor();
    auto& engine = processor->getEngine();
    const auto file = Paths::productDataFolder().getChildFile(contentPropertiesFileName);
    // Reads the file again before each look at the editor, so the result shows whether the editor
    // follows the catalogue.
    const auto libraries = [&] {
        engine.getPresetCatalogue().loadContentProperties();
        std::vector<std::pair<juce::String, juce::String>> found;
        for (const auto& library : engine.getSampleEditor().getExportLibraries())
            found.emplace_back(library.name, library.sampleFolder);
        return found;
    };
    using Named = std::vector<std::pair<juce::String, juce::String>>;

    // The file may hold its packs as an object as well as an array; a pack without a name is
    // none, one without a sample folder is listed and refused by the export.
    ASSERT_TRUE(writeJsonFile(file, {{"zed", {{"name", "Zed"}, {"sample_folder", "XP Z"}}},
                                     {"alpha", {{"name", "Alpha"}, {"id", 3}}},
                                     {"none", {{"sample_folder", "XP N"}}}}));
    EXPECT_EQ(libraries(), (Named{{"Alpha", ""}, {"Zed", "XP Z"}}));
    EXPECT_EQ(engine.getSampleEditor().getLibraryNames(), juce::StringArray("Alpha", "Zed"));

    // Read again, the list changes at once.
    ASSERT_TRUE(writeJsonFile(file, Json::array({{{"name", "Beta"}, {"sample_folder", "XP B"}}})));
    EXPECT_EQ(libraries(), (Named{{"Beta", "XP B"}}));
    file.deleteFile();
    // Without the file the list is empty; packs read earlier don't linger.
    EXPECT_EQ(libraries(), Named{});
}

} // namespace
} // namespace Kivo::test
