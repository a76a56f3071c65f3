/*
 * Assets are looked up by name, first as files in the asset folder and then among those built into
 * the program, and the tests check what comes back and what is logged. Data, parsed icons and
 * failures are remembered by name, so the tests delete or repeat things to show that nothing is
 * read or reported twice. For the same reason a new test needs asset names that no other test has
 * asked for. ExpansionIcons is drawn into an image and judged by single pixels.
 */
#include "base/files/Paths.h"
#include "base/product/Resources.h"
#include "services/Assets.h"
#include "services/images/ExpansionIcons.h"
#include "services/images/SvgIcons.h"
#include "support/LogCapture.h"
#include "support/Pictures.h"

#include <gmock/gmock.h>

namespace Kivo {
namespace {

using Area = juce::Rectangle<float>;
constexpr auto centred = juce::RectanglePlacement::centred;

/// Twice as wide as it is high, and in the corner of its page.
constexpr char wideBar[] = R"(<svg viewBox="0 0 100 100">
    <rect x="10" y="10" width="40" height="20" fill="#C84020"/></svg>)";

juce::File write(const juce::File& file, const juce::String& text) {
    // Creating the file also makes the folders above it that are missing, such as svg.
    file.create();
    file.replaceWithText(text);
    return file;
}

juce::File writeAsset(const juce::String& name, const juce::String& text) {
    return write(Paths::assetFolder().getChildFile(name), text);
}

TEST(Assets, AFileWinsOverTheBuiltInAssetAndDataIsReadOnce) {
    const test::LogCapture log;
    const auto builtIn = findEmbeddedAsset("fonts/OFL.txt")->bytes();
    EXPECT_EQ(getAssetText("fonts/OFL.txt").getSize(), builtIn.size());

    const auto file = writeAsset("fonts/OFL.txt", "mine");
    const auto data = getAssetData("fonts/OFL.txt");
    // With the file gone, the same text at the same address below can come from memory alone.
    file.deleteFile();
    EXPECT_EQ(asText(data), "mine");
    EXPECT_EQ(getAssetData("fonts/OFL.txt").data(), data.data());
    // getAssetText is asked before the file exists and after it is deleted, and gives the built-in
    // text both times, even though getAssetData goes on giving "mine".
    EXPECT_EQ(getAssetText("fonts/OFL.txt").getSize(), builtIn.size());
    EXPECT_TRUE(log.errors().empty());
}

TEST(Assets, NamesThatLeaveTheFolderAreMissing) {
    // A path that goes up through a folder may fail just because the folder is absent. This one
    // exists, so the last check below depends on the name being refused.
    Paths::assetFolder().getChildFile("svg/layer-icons").createDirectory();
    const auto outside = write(Paths::productDataFolder().getChildFile("secret.svg"), wideBar);
    write(juce::File("~/secret.svg"), wideBar);

    for (const juce::String& name : {juce::String("absent.svg"),
                                     {"../secret.svg"},
                                     {"~/secret.svg"},
                                     {"svg/../../secret.svg"},
                                     outside.getFullPathName()}) {
        const test::LogCapture log;
        EXPECT_EQ(getAssetData(name).data(), nullptr) << name;
        EXPECT_FALSE(getAssetImage(name).isValid());
        // The data and the image are both asked for, yet one line is logged.
        EXPECT_THAT(log.errors(),
                    testing::ElementsAre("Resource not found: " + name.toStdString()));
    }
    EXPECT_TRUE(getAssetSvgIcon("layer-icons/../../../secret", centred, {9, 9}).isEmpty());
}

TEST(SvgIcons, AreParsedOnceAndRefitted) {
    const auto file = writeAsset("svg/bar.svg", wideBar);
    // The drawing is fitted, not its page: the bar of 40 by 20 becomes 20 by 10, centred at y = 5.
    EXPECT_EQ(getAssetSvgIcon("bar", centred, {20, 20}).getBounds(), Area(0, 5, 20, 10));

    file.deleteFile();
    // The margin takes a tenth from each side: of the width of 100, 80 is left from x = 20. The
    // bar is then 40 high around the middle at y = 110, so it starts at 90.
    EXPECT_EQ(getAssetSvgIcon("bar", centred, {10, 10, 100, 200}, 0.1f).getBounds(),
              Area(20, 90, 80, 40));
    EXPECT_EQ(getAssetSvgIcon("bar", juce::RectanglePlacement::stretchToFit, {20, 20}).getBounds(),
              Area(20, 20));
    // Margins of 0.6 on both sides leave less than nothing to draw in.
    EXPECT_TRUE(getAssetSvgIcon("bar", centred, {20, 20}, 0.6f).isEmpty());
}

TEST(SvgIcons, AFailureIsRememberedAndLoggedOnce) {
    writeAsset("svg/broken.svg", "<svg><pa");
    const test::LogCapture log;
    // The second 10 repeats a request and the 30 asks for another size; neither may log the
    // failure again. The broken icon is just empty, without a line in the log.
    for (const float size : {10.0f, 10.0f, 30.0f})
        for (const auto* name : {"nowhere", "broken"})
            EXPECT_TRUE(getAssetSvgIcon(name, centred, {size, size}).isEmpty());
    EXPECT_THAT(log.errors(), testing::ElementsAre("Resource not found: svg/nowhere.svg"));
}

TEST(Assets, ADamagedPictureIsDecodedAndLoggedOnceAndGivesNoImage) {
    const auto whole = test::png(juce::Colours::red);
    const struct {
        const char* name;
        std::string content;
    } damaged[] = {
        {"retro/damaged/cut.png", whole.substr(0, whole.size() / 2)},
        {"retro/damaged/text.png", "not a picture at all"},
        {"retro/damaged/cut.jpg", test::jpeg(juce::Colours::red).substr(0, 40)},
    };
    for (const auto& picture : damaged) {
        auto file = Paths::assetFolder().getChildFile(picture.name);
        file.create();
        file.replaceWithData(picture.content.data(), picture.content.size());
        const test::LogCapture log;
        for (int paint = 0; paint < 3; ++paint)
            EXPECT_FALSE(getAssetImage(picture.name).isValid()) << picture.name;
        // An assertion, because the next line takes the first entry and there must be one.
        ASSERT_EQ(log.errors().size(), 1u) << picture.name;
        EXPECT_THAT(log.errors().front(), testing::HasSubstr(picture.name));
    }

    auto good = Paths::assetFolder().getChildFile("retro/damaged/whole.png");
    good.create();
    good.replaceWithData(whole.data(), whole.size());
    const test::LogCapture log;
    EXPECT_EQ(getAssetImage("retro/damaged/whole.png").getPixelAt(3, 3), juce::Colours::red);
    EXPECT_TRUE(log.errors().empty());
}

TEST(ExpansionIcons, DrawALogoABoxOrAFolder) {
    writeAsset("svg/folder.svg", R"(<svg><rect width="8" height="8"/></svg>)");
    // The logo's name is found whatever its case: "KEYS.svg" leads to Keys.SVG.
    write(Paths::sharedDataFolder().getChildFile("cloud/cache/images/Keys.SVG"), wideBar);
    ExpansionIcons icons;
    // No name at all gives the folder icon, a name with a file gives the logo, and a name without
    // one gives the box.
    icons.findLogoName = [](const juce::String& folder) {
        return folder == "Mine" ? std::nullopt : std::optional(folder + ".svg");
    };
    const auto drawn = [&](const char* folder, bool highlighted = false) {
        // The image starts out transparent, so a pixel that nothing was drawn on can be told from
        // the rest.
        juce::Image image(juce::Image::ARGB, 80, 80, true);
        juce::Graphics g(image);
        icons.drawIcon(g, folder, {80, 80}, highlighted, juce::Colours::green);
        return image;
    };

    const auto folder = drawn("Mine");
    // The square has its top edge between these two pixels, and the colour passed in replaces the
    // black of the SVG.
    EXPECT_EQ(folder.getPixelAt(40, 19), juce::Colours::green);
    EXPECT_TRUE(folder.getPixelAt(40, 17).isTransparent());

    const auto logo = drawn("KEYS");
    EXPECT_EQ(logo.getPixelAt(40, 40), juce::Colour(0xFFC84020));
    EXPECT_NEAR(drawn("KEYS", true).getPixelAt(40, 40).getRed(), 232, 1);
    // This pixel lies below the logo, where its soft black shadow shows.
    const auto shadow = logo.getPixelAt(40, 56);
    EXPECT_EQ(shadow.getRed(), 0);
    EXPECT_NEAR(shadow.getFloatAlpha(), 0.27f, 0.1f);

    const auto box = drawn("No logo").getPixelAt(30, 50);
    EXPECT_TRUE(box.isOpaque());
    EXPECT_GT(box.getBlue(), box.getRed() + 15) << "the grey box is tinted blue";
}

} // namespace
} // namespace Kivo
