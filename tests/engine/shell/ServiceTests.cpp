/*
 * Checks what running instances take from their surroundings and from each other: the usage
 * report, the list of samples and the preferred skin. Each test writes files into the product's
 * folders, lets processors react to them and removes them again. Usage is summed over the
 * instances and sent when the last one is destroyed.
 */
#include "base/Paths.h"
#include "base/Product.h"
#include "engine/shell/ProcessorFixture.h"
#include "support/HttpServer.h"

namespace Kivo::test {
namespace {

TEST(Services, TheLastInstanceReportsWhatAllHavePlayedToTheConfiguredServer) {
    const HttpServer server;
    const auto config = Paths::productDataFolder().getChildFile("config_l5.json");
    const Json account{{"url", server.url("/").toStdString()}, {"user-id", 42}};
    ASSERT_TRUE(writeJsonFile(config, {{"account", account}}));
    auto first = makeProcessor(), second = makeProcessor();
    // The address was read while the instances were made, so the report still finds the server.
    config.deleteFile();

    play(*first, 0.0, {keyDown(60), keyDown(64), keyUp(60)});
    play(*second, 0.0, {keyDown(67)});
    first->usage.samples += 13'230'000; // five minutes more
    // Destroying the first sends no report of its own, or there would be two below; the one that
    // arrives holds 2 + 1 notes.
    first.reset();
    second.reset();

    auto reports = server.requests();
    std::erase_if(reports, [](const auto& request) { return request.target != "/statistics/l5/"; });
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(reports[0].body, testing::EndsWith("&user=42&notes=3&samples=13230512&presets=0"));
}

TEST(Services, ListTheSamplesOfAnExpansionThatIsInstalledWhileRunning) {
    const auto processor = makeProcessor();
    const auto samples = Paths::folder(Paths::InLibrary::samples);
    const auto& names = *processor->engine.services->caches.samples;
    processor->engine.services->initLibraryCaches();

    for (const juce::String expansion : {"First", "Second"}) {
        samples.getChildFile(expansion + "/Piano.lmr").create();
        GlobalNotifications::getSharedInstance()->post(juce::String(Product::bundleId) +
                                                       ".new_content");
        // The list is renewed some time after the notification, so the test pumps until the name
        // turns up.
        EXPECT_TRUE(pumpUntil([&] { return names.getNames(expansion).contains("Piano"); }));
    }
    samples.deleteRecursively();
}

TEST(Services, ANewInstanceTakesThePreferredRetroSkinWhileThatExists) {
    const auto first = makeProcessor();
    auto& preferences = *first->engine.services->preferences;
    preferences.defaultRetroSkin.set("Walnut");
    preferences.save();
    EXPECT_EQ(makeProcessor()->engine.instance.ui.retroSkin, "retro-white");

    const auto skin = SkinNameCacheRetro::getInstance()->getFolder(0).getChildFile("Walnut.zip");
    // An empty file is enough to make the name count as an existing skin.
    skin.create();
    EXPECT_EQ(makeProcessor()->engine.instance.ui.retroSkin, "Walnut");

    skin.deleteFile();
    preferences.getFile().deleteFile();
}

} // namespace
} // namespace Kivo::test
