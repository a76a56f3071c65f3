/*
 * Writes skins under one family folder as loose JSON, folders or zip archives, loads them by name
 * through the fixture's root component, and checks what shows. Results are read three ways:
 * colours as eight-digit hex text, a pixel of the painted background, and the error lines captured
 * in the log. Loading the name "---" brings the built-in look back, which some tests use to show
 * that nothing of a skin stays behind. Later tests pass file changes to the root, directly and
 * through a folder watcher, and take screenshots into a folder named by an environment variable.
 */
#include "support/MessageLoop.h"
#include "support/Pictures.h"
#include "ui/skin/SkinFixture.h"

#include <filesystem>
#include <map>

namespace Kivo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;
using Files = std::map<juce::String, std::string>;

// Alpha comes first, as in the text that colour() gives. Finding this value after a load shows
// that the skin's accent was not applied.
constexpr char builtInAccent[] = "fffc8152";

std::string withAccent(const std::string& text) {
    return R"({"colors": {"accent": ")" + text + R"("}})";
}

// The input streams refer to the strings in `files` without copying them, so the map has to live
// until writeToStream has run. The builder owns the streams. The result is a copy, since the
// archive's memory goes when the function returns.
std::string zipped(const Files& files) {
    juce::ZipFile::Builder builder;
    for (const auto& [name, content] : files)
        builder.addEntry(new juce::MemoryInputStream(content.data(), content.size(), false), 1,
                         name, {});
    juce::MemoryOutputStream archive;
    builder.writeToStream(archive, nullptr);
    return {static_cast<const char*>(archive.getData()), archive.getDataSize()};
}

struct UserSkins : test::SkinFixture {
    // Adds to what is already in the family folder and overwrites files of the same name, but
    // removes nothing, so a test that changes a skin's form must delete the old one itself. A
    // failed assertion here ends only this helper, not the calling test.
    void install(const Files& files) {
        for (const auto& [name, content] : files) {
            const auto file = family.getChildFile(name);
            file.getParentDirectory().createDirectory();
            ASSERT_TRUE(file.replaceWithData(content.data(), content.size()));
        }
    }

    /// Transparent when the skin has none.
    juce::Colour background() {
        // Cleared to transparent, so a pixel that the root doesn't paint reads as transparent.
        const juce::Image canvas(juce::Image::ARGB, root.width, root.height, true);
        {
            // The inner block ends the graphics context before the pixel is read, so that pending
            // drawing has reached the image.
            juce::Graphics g(canvas);
            root.drawBackgroundImage(g);
        }
        return canvas.getPixelAt(90, 40);
    }

    const juce::File family = root.data.file("Skins/Family");
};

TEST_F(UserSkins, FolderWinsOverFileWinsOverArchive) {
    // Each form carries its own accent and picture, so the result tells which one was read: #111
    // with lime means the folder, and its PNG ahead of its JPEG. The archive spells SKIN.json in
    // capitals to show that case doesn't matter there.
    install({{"Mine/skin.json", withAccent("#111")},
             {"Mine/background.jpg", test::jpeg(juce::Colours::black)},
             {"Mine/background.png", test::png(juce::Colours::lime)},
             {"Mine.json", withAccent("#222")},
             {"Mine.zip", zipped({{"SKIN.json", withAccent("#333")},
                                  {"background.jpg", test::jpeg(juce::Colours::red)},
                                  {"overlay.png", test::png(juce::Colours::blue)}})}});
    root.loadSkin("Mine");
    EXPECT_EQ(colour(Colour::accent), "ff111111");
    EXPECT_EQ(background(), juce::Colours::lime);

    family.getChildFile("Mine").deleteRecursively();
    root.loadSkin("Mine");
    EXPECT_EQ(colour(Colour::accent), "ff222222");
    // The loose file brings no picture. The folder's lime must be gone, and the archive's red must
    // not fill the gap.
    EXPECT_TRUE(background().isTransparent());

    family.getChildFile("Mine.json").deleteFile();
    root.loadSkin("Mine");
    EXPECT_EQ(colour(Colour::accent), "ff333333");
    // JPEG is lossy, so the red is compared with a little room; the PNG colours are compared
    // exactly.
    EXPECT_NEAR(background().getRed(), 255, 3);
    EXPECT_NEAR(background().getBlue(), 0, 3);
    EXPECT_EQ(root.createComponentSnapshot(root.getLocalBounds()).getPixelAt(50, 25),
              juce::Colours::blue);
    EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(UserSkins, ColoursReachTheirPlacesAndLeaveWithTheSkin) {
    // The home address holds comment openers and an escaped quote inside a string, which must not
    // start a comment. Commas before a line end and a comment that the text's end cuts off must
    // pass as well. The accent goes through two steps: --b names --a, which is #123, giving
    // ff112233.
    install({{"Mine.json", R"json({
        "home": "https://example.org/*\"", /* a comment
        over two lines */
        "palette": {"--a": "#123", "--b": "--a", "--c": 5, "plain": "red"},
        "gradients": ["linear-gradient(--a, red)", // a comment after the last comma
        ],
        "colors": {
            "accent": "--b", "text": "inherit", "header-text-secondary": "#444",
            "theme-selected": "#555", "header-background": "#666",
            "dials": {"top": "#777"},
            "dials-macros": {"top": "#888", "bottom": "#999"},
        }
    } // no line break)json"}});
    root.loadSkin("Mine");

    // The numeric --c adds no line; the one error is for the name without leading dashes.
    EXPECT_THAT(log.errors(), ElementsAre("palette entry couldn't be parsed: plain"));
    EXPECT_EQ(root.getGradients().size(), 1u);
    EXPECT_EQ(colour(Colour::scopeLine), "ff112233");                   // derived from the accent
    EXPECT_EQ(colour(juce::TextEditor::highlightColourId), "ff112233"); // copied from it
    EXPECT_EQ(colour(Colour::text), "ffacbdd5");
    EXPECT_EQ(colour(Colour::browserSelected), "ff555555");
    EXPECT_EQ(colour(Colour::headerBackground), "ff13161b"); // a derived rule has the last word
    // The key for the header's secondary text applies at the "hdr" component, while the same
    // colour read without a path keeps another value.
    EXPECT_EQ(colour(Colour::textSecondary, "hdr"), "ff444444");
    EXPECT_NE(colour(Colour::textSecondary), "ff444444");
    // The general dials give only a top, which then serves as the bottom too. The macro dials name
    // their own bottom, so ff999999 holds at their path.
    EXPECT_EQ(colour(Colour::dialBottom), "ff777777");
    EXPECT_EQ(colour(Colour::dialBottom, "footer/macros"), "ff999999");

    root.loadSkin("---");
    EXPECT_EQ(colour(Colour::scopeLine), builtInAccent);
    EXPECT_EQ(colour(Colour::textSecondary, "hdr"), colour(Colour::textSecondary));
    EXPECT_EQ(colour(Colour::dialBottom, "footer/macros"), "ff202730");
    EXPECT_THAT(root.getGradients(), IsEmpty());
}

TEST_F(UserSkins, KeysWithoutAThemeColourOfTheirNameSetTheirNeighbours) {
    const std::tuple<const char*, int, const char*> cases[] = {
        {"theme-primary", Colour::primary, "pageContainer"},
        {"theme-text-primary", Colour::text, "pageContainer"},
        {"theme-text-secondary", Colour::textSecondary, "pageContainer"},
        {"theme-selected", Colour::browserSelected, "pageContainer"},
        {"selected", Colour::browserSelected, "pageContainer"},
        {"theme-text-selected", Colour::textSelected, "pageContainer"},
        {"header-primary", Colour::header, "pageContainer"},
        {"header-selected", Colour::buttonsCategorySelected, "pageContainer"},
        {"header-text-secondary", Colour::textSecondary, "hdr"},
        {"header-text-selected", Colour::textSelected, "hdr"},
    };
    for (const auto& [key, id, path] : cases) {
        // Each round overwrites the same file, so one key at a time is present.
        install({{"Mine.json", R"({"colors": {")" + std::string(key) + R"(": "#123456"}})"}});
        root.loadSkin("Mine");
        EXPECT_EQ(colour(id, path), "ff123456") << key;
    }
    // Only the header takes the header's own keys.
    EXPECT_NE(colour(Colour::textSelected), "ff123456");
    EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(UserSkins, BadFilesAreLoggedAndTheBuiltInSkinShows) {
    // Valid JSON followed by 4 MiB of blanks, which a parser would accept, so only the length can
    // be the reason for refusal.
    const auto huge = withAccent("red") + std::string(4 << 20, ' ');
    // The brackets balance, so the text is well formed; its depth must end in a logged error
    // rather than exhaust the stack.
    const auto deep = std::string(100'000, '[') + std::string(100'000, ']');
    // The first text has its extra comma on the same line as the closing brace, unlike the commas
    // before a line end that are accepted elsewhere. The second ends inside a string, just after a
    // backslash, so reading must stop at the end of the text.
    const std::tuple<const char*, std::string, const char*> cases[] = {
        {"Bad.json", R"({"colors": {"accent": "red",}})", "can't parse: {"},
        {"Bad.json", "{\"\xFF\\", "can't parse: {"},
        {"Bad.json", "[]", "json error: "},
        {"Bad.json", R"({"palette": [], "colors": 5})", "json error: "},
        {"Bad.json", R"({"gradients": {}, "colors": {"dials": "red"}})", "json error: "},
        {"Bad.json", R"({"palette": )" + deep + "}", "json error: "},
        {"Bad.json", huge, "can't read skin.json"},
        {"Bad.zip", zipped({{"skin.json", huge}}), "can't read skin.json"},
        {"Bad.zip", "no archive", "can't read Bad.zip"},
        {"Bad/background.png", test::png(juce::Colours::red, 8193), "can't read background.png"},
        {"Bad/background.jpg", test::jpeg(juce::Colours::red, 8193), "can't read background.jpg"},
        {"Bad/background.png", "no picture", "can't read background.png"},
    };
    for (const auto& [name, content, message] : cases) {
        // Cut to 40 characters because some contents run to megabytes.
        SCOPED_TRACE(content.substr(0, 40));
        // Without this, a file from an earlier case could win over the new one, as a loose file
        // does over an archive.
        family.deleteRecursively();
        install({{name, content}});
        // A fresh capture for each case, so that exactly one line can be expected.
        const test::LogCapture lines;
        root.loadSkin("Bad");
        EXPECT_THAT(lines.errors(), ElementsAre(StartsWith(message)));
        EXPECT_EQ(colour(Colour::accent), builtInAccent);
        EXPECT_TRUE(background().isTransparent());
    }

    // The size of a picture file is known before a byte of it is read.
    family.deleteRecursively();
    install({{"Bad/background.png", test::png(juce::Colours::red)}});
    // The picture is valid and is stretched to one byte over 64 MiB, so nothing but its length can
    // cause the error.
    std::filesystem::resize_file(
        family.getChildFile("Bad/background.png").getFullPathName().toStdString(), (64 << 20) + 1);
    const test::LogCapture lines;
    root.loadSkin("Bad");
    EXPECT_THAT(lines.errors(), ElementsAre(HasSubstr("too large")));
    EXPECT_TRUE(background().isTransparent());
}

TEST_F(UserSkins, ASectionOfTheWrongShapeLeavesTheOthers) {
    install({{"Mine.json",
              R"({"palette": ["--a"], "gradients": {"a": 1}, "colors": {"accent": "#111"}})"}});
    root.loadSkin("Mine");
    EXPECT_EQ(colour(Colour::accent), "ff111111");
    // One line for each of the two misshapen sections; the colours, which come after them, still
    // apply.
    EXPECT_THAT(log.errors(), ElementsAre(StartsWith("json error: "), StartsWith("json error: ")));
}

TEST_F(UserSkins, CommentsAndLineEndingCommasAreAllowed) {
    for (const auto* text :
         {"{\"home\": \"https://example.org\",\n\"colors\": {\"accent\": \"#111\"}}",
          R"({"colors": {"accent": "#111"}} // the end)",
          "{\"colors\": {\"accent\": \"#111\", // the accent\n}}"}) {
        install({{"Mine.json", text}});
        const test::LogCapture lines;
        root.loadSkin("Mine");
        EXPECT_EQ(colour(Colour::accent), "ff111111") << text;
        EXPECT_THAT(lines.errors(), IsEmpty()) << text;
        // The three texts set the same accent, so without going back to the built-in look a failed
        // load could pass on the colour left by the one before.
        root.loadSkin("---");
    }
}

TEST_F(UserSkins, NamesCannotLeaveTheFamilyFolder) {
    const auto red = withAccent("red");
    // Skins are placed where the names below would lead if they were followed: "" and "." to the
    // family folder, ".." to its parent, "../Out" to a sibling. A name that got through would turn
    // the accent red.
    install({{"skin.json", red}, {"../Out/skin.json", red}, {"../skin.json", red}});
    const auto absolute = family.getSiblingFile("Out").getFullPathName();
    for (const auto& name : juce::StringArray{"", ".", "..", "../Out", "..\\Out", "~", absolute}) {
        root.loadSkin(name);
        EXPECT_EQ(colour(Colour::accent), builtInAccent) << name;
        EXPECT_EQ(root.getThumbnailFile(name), juce::File()) << name;
    }
}

TEST_F(UserSkins, EditingTheCurrentOneRecoloursAndLeavesAThumbnail) {
    install({{"Mine/skin.json", withAccent("#111")}});
    root.loadSkin("Mine");
    int loads = 0;
    root.onSkinChanged = [&] { ++loads; };
    // None of these belongs to the current skin: another skin's file, a file of the same name
    // inside another skin's folder, the skin's own thumbnail, and a file outside the family.
    // Reacting to the thumbnail could make one load set off the next.
    for (const auto* other :
         {"Other.json", "Other/Mine.json", ".thumbnails/Mine.jpg", "../Mine.json"})
        root.fileChanged(family.getChildFile(other));
    EXPECT_EQ(loads, 0);
    // No such archive exists, but its name is one the current skin could be read from, so the
    // change counts and the skin loads again.
    root.fileChanged(family.getChildFile("Mine.zip"));
    EXPECT_EQ(loads, 1);

    // From here the change arrives through the watcher instead of a direct call. It watches before
    // the file is rewritten, and the message loop has to run for the new colour to show.
    FolderWatcher watcher;
    watcher.addFolder(root.data.file());
    watcher.addListener(&root);
    install({{"Mine/skin.json", withAccent("#222")}});
    EXPECT_TRUE(test::pumpUntil([&] { return colour(Colour::accent) == "ff222222"; }));

    const auto thumbnail =
        juce::ImageFileFormat::loadFrom(family.getChildFile(".thumbnails/Mine.jpg"));
    EXPECT_EQ(thumbnail.getBounds(), juce::Rectangle(20, 10));
}

TEST_F(UserSkins, ScreenshotsAreNamedAfterSkinAndPage) {
    const auto shootInto = [&](const juce::File& folder) {
        // Set just around the call, so the variable doesn't leak into other tests.
        setenv("KIVO_SCREENSHOT_FOLDER", folder.getFullPathName().toRawUTF8(), 1);
        root.takeScreenshot();
        unsetenv("KIVO_SCREENSHOT_FOLDER");
    };
    root.loadSkin("My Skin (dark)");
    root.setScale(1.5f);
    shootInto(root.data.file("new"));
    // The blank and bracket before "dark" become a single dash, and the closing bracket adds none.
    // No skin of that name was installed, yet the name is used and no error is logged.
    const auto file = root.data.file("new/Lumar/Lumar-My-Skin-dark-a-page.png");
    EXPECT_EQ(juce::ImageFileFormat::loadFrom(file).getBounds(), juce::Rectangle(200, 100));
    EXPECT_THAT(log.errors(), IsEmpty());

    // The target is the picture just written, and a folder can't be made inside a file, so the
    // shot fails.
    shootInto(file);
    EXPECT_THAT(log.errors(), ElementsAre(StartsWith("takeScreenshot failed: ")));

    // A shot that cannot be taken leaves the earlier one.
    juce::MemoryBlock earlier, later;
    ASSERT_TRUE(file.loadFileAsData(earlier));
    // With no area there is nothing to capture. The shot goes to the same folder as the first, so
    // an overwritten or emptied file would show in the byte comparison.
    root.setSize(0, 0);
    shootInto(root.data.file("new"));
    ASSERT_TRUE(file.loadFileAsData(later));
    EXPECT_EQ(later, earlier);
    // The log keeps the earlier failure, so the second one brings the count to two.
    EXPECT_EQ(log.errors().size(), 2u);
}

} // namespace
} // namespace Kivo
