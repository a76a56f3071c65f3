/*
 * Loads skin definitions into a small component tree and reads back the colours, fonts, corners
 * and dial styles that arrive there. The fixture has already read the main definitions before a
 * test body runs, and its log is listening by then, so messages from that reading count as well. A
 * test may set further documents, but nothing is checked until loadSkin has applied them. Faulty
 * input is judged twice: by the exact log lines and by what still took effect.
 */
#include "ui/skin/SkinFixture.h"
#include "ui/skin/SkinnedComponent.h"

#include <functional>

namespace Kivo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

struct SkinDefinitions : test::SkinFixture {
    // Takes JSON objects joined by commas and wraps them as the base colour rules of a document.
    // The document has to be set before loadSkin, which applies it.
    void loadRules(const std::string& rules) {
        root.setDefinitions("test.json", R"({"colors": {"base": [)" + rules + "]}}");
        root.loadSkin("---");
    }
};

/// The built-in skins come without a word in the log.
void expectSilence(const test::LogCapture& log) {
    for (const auto level :
         {LogLevel::debug, LogLevel::normal, LogLevel::info, LogLevel::warning, LogLevel::error})
        EXPECT_THAT(log.lines(level), IsEmpty());
}

TEST_F(SkinDefinitions, MainSkin) {
    root.loadSkin("---");
    expectSilence(log);

    // Colours are read through a component at a path, with inheritance from its parents, so the
    // same id can differ by place: the dial and ring values below are those seen inside the
    // footer.
    EXPECT_EQ(colour(Colour::accent), "fffc8152");
    EXPECT_EQ(colour(Colour::shadow), "7a000000");
    EXPECT_EQ(colour(Colour::headerBackground), "ff13161b"); // derived, over its base value
    EXPECT_EQ(colour(Colour::dialTop), "ff13161b");
    EXPECT_EQ(colour(Colour::dialBottom, "footer/macros"), "ff202730");
    EXPECT_EQ(colour(Colour::dialRing, "footer/macros"), "33acbdd5");
    EXPECT_EQ(colour(Colour::productLogoAccent), "fffc8152");
    EXPECT_EQ(colour(juce::PopupMenu::backgroundColourId), "ff191f26");
    EXPECT_EQ(colour(Colour::pathButtonIconOn, "pageContainer/librarian/librarian/preview enable"),
              "fffc8152");

    const auto font = look.getFont(FontStyle::headerPresetName);
    EXPECT_THAT(font.getTypefacePtr()->getName().toStdString(), StartsWith("Inter"));
    // The same typeface pointer shows that the style uses the semi-bold face already held by the
    // look, not a second copy of it.
    EXPECT_EQ(font.getTypefacePtr(), look.getTypefaceForWeight(FontWeight::semiBold));
    EXPECT_NEAR(font.getHeight(), 19.25f, 0.01f);
    EXPECT_NEAR(font.getExtraKerningFactor(), 0.08f, 1e-6f);
    EXPECT_NEAR(look.getFont(FontStyle::sliderText).getHeight(), 12.03f, 0.01f);
    // Asking by weight and size returns the size as given, in contrast to the heights of the named
    // styles above.
    EXPECT_EQ(look.getFont(FontWeight::regular, 10.0f).getHeight(), 10.0f);
    EXPECT_EQ(look.getCornerSize(Corner::page), 15.0f);

    EXPECT_EQ(look.getDialStyle("macros").modRingWidth, 1.5f);
    EXPECT_EQ(look.getDialStyle("routing").modRingWidth, 2.0f);
    EXPECT_EQ(look.getDialStyle("routing").labelWidth, 48);
    // A style that no skin defines still answers, with built-in values.
    EXPECT_EQ(look.getDialStyle("never set").lightAngleMax, 5.0f);
}

TEST_F(SkinDefinitions, RetroSkin) {
    // The retro file has to be read before loadSkin is asked for a skin by its name.
    root.getDefinitions("retro-skin-definitions.json");
    root.loadSkin("retro-white");
    expectSilence(log);

    EXPECT_EQ(colour(Colour::browserSelected), "ff13365d");
    EXPECT_EQ(colour(Colour::focusFrameOuter), "3304c5f7");
    EXPECT_NEAR(look.getFont(FontStyle::popupMenu).getHeight(), 14.44f, 0.01f);
    EXPECT_EQ(look.getCornerSize(Corner::meters), 0.0f);
    EXPECT_EQ(look.getDialStyle("retro").pointerSpace, 7.0f);
    EXPECT_EQ(look.getDialStyle("retro").tickSpace, 4.5f);
}

/// Pixels of an item that stand out from the menu's background.
int inkOfMenuItem(juce::LookAndFeel& look, const std::function<void(juce::Graphics&)>& draw) {
    constexpr int width = 160, height = 24;
    juce::Image picture(juce::Image::ARGB, width, height, true);
    {
        // The inner block ends the Graphics object before the pixels are read, so that its drawing
        // is complete by then.
        juce::Graphics g(picture);
        g.fillAll(look.findColour(juce::PopupMenu::backgroundColourId));
        draw(g);
    }
    const auto background = look.findColour(juce::PopupMenu::backgroundColourId);
    int ink = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto pixel = picture.getPixelAt(x, y);
            // The comparison adds 0 or 1. Brightness has to differ by more than 0.02, so a faint
            // rounding difference is not counted as ink.
            ink += std::abs(pixel.getPerceivedBrightness() - background.getPerceivedBrightness()) >
                   0.02f;
        }
    return ink;
}

TEST_F(SkinDefinitions, EveryKindOfMenuItemShowsInBothSkins) {
    struct Item {
        const char* kind;
        bool separator, active, ticked, subMenu;
    };
    constexpr Item items[] = {
        {"plain", false, true, false, false},
        {"ticked", false, true, true, false},
        {"ticked with a sub-menu", false, true, true, true},
        {"disabled", false, false, false, false},
        {"disabled and ticked", false, false, true, false},
        {"separator", true, true, false, false},
    };
    // Both documents go through the same list of items, because an item can vanish in one skin
    // alone when its colour matches that skin's menu background.
    for (const auto* skin : {"skin-definitions.json", "retro-skin-definitions.json"}) {
        root.getDefinitions(skin);
        root.loadSkin("---");
        const juce::Rectangle area(0, 0, 160, 24);
        for (const auto& item : items)
            EXPECT_GT(inkOfMenuItem(look,
                                    [&](juce::Graphics& g) {
                                        // The highlight flag stays false, so an item has to show
                                        // by its text, tick, arrow or line. More than 20 of the
                                        // 160 x 24 = 3840 pixels must stand out.
                                        look.drawPopupMenuItem(g, area, item.separator, item.active,
                                                               false, item.ticked, item.subMenu,
                                                               "Velocity", {}, nullptr, nullptr);
                                    }),
                      20)
                << item.kind << " in " << skin;
        EXPECT_GT(inkOfMenuItem(look,
                                [&](juce::Graphics& g) {
                                    look.drawPopupMenuSectionHeader(g, area, "Layer 1");
                                }),
                  20)
            << "section header in " << skin;
    }
}

TEST_F(SkinDefinitions, ColourFunctions) {
    // Every case starts from CC0000. Blending with #00f3 lays blue over it at an alpha of 33, or
    // 0.2: red 204 x 0.8 = 163 = A3, blue 255 x 0.2 = 51 = 33. Functions joined by commas run from
    // left to right: lerp gives 660080, then darker halves it to 330040.
    const std::pair<std::string, uint32_t> cases[] = {
        {"mulAlpha 0.2", 0x33CC0000},
        {"mulSat 0.5", 0xFFCC6666},
        {"mulBrightness 0.5", 0xFF660000},
        {"rotateHue 0.5", 0xFF00CCCC},
        {"alpha 0.4", 0x66CC0000},
        {"darker 1", 0xFF660000},
        {"brighter 1", 0xFFE58080},
        {"saturation 0", 0xFFCCCCCC},
        {"brightness 0.2", 0xFF330000},
        {"shade 0.25", 0xFF990000},
        {"tint 0.2", 0xFFD63333},
        {"perceivedBrightness 0.4", 0xFF880000},
        {"blend #00f3", 0xFFA30033},
        {"contrasting 1", 0xFFFFFFFF},
        {"contrasting white 0.1", 0xFFFFFFFF},
        {"lerp #00f 0.5, darker 1", 0xFF330040},
    };
    for (const auto& [function, argb] : cases) {
        loadRules(R"({"name": "text", "src": "#c00", "func": ")" + function + "\"}");
        const auto result = look.findColour(Colour::text).getARGB();
        // The four channels are compared one at a time, because a rounding difference of 1 in a
        // high channel would be a huge difference in the packed number.
        for (const int shift : {0, 8, 16, 24})
            EXPECT_NEAR((result >> shift) & 0xFF, (argb >> shift) & 0xFF, 1) << function;
    }
}

TEST_F(SkinDefinitions, FaultyRulesAreLoggedOneByOne) {
    // Each faulty rule is skipped or cut short without stopping those after it. The counts in the
    // "not enough parameters" messages include the function's own name, so a bare mulAlpha reports
    // 1 given and "lerp text" reports 2.
    loadRules(R"json(
        {"name": "hdr/nonexistent", "src": "white"},
        {"name": "nowhere/text", "src": "white"},
        {"name": "text", "src": "accent"},
        {"name": "text", "src": "inherit"},
        {"name": "text", "src": 5},
        {"src": "white"},
        {"name": "text"},
        7,
        {"name": "text", "src": "rgb(1 2 3 / 1)", "func": "mulAlpha, lerp text, blur 2, alpha 0.2"},
        {"name": "hdr/label", "src": "nowhere/text"})json");

    // 010203 comes from the rgb() rule and the alpha from its last function, 0.2 x 255 = 51 = 33.
    // So the three faulty functions before it were passed over, and the colour reached the label
    // although that rule's source path is reported as not found.
    EXPECT_EQ(colour(Colour::label, "hdr"), "33010203");
    // Lines appear in the order of the rules. Where the text comes from the JSON library, only its
    // beginning is pinned.
    EXPECT_THAT(log.errors(),
                ElementsAre(R"(color ID not found "nonexistent")",
                            R"(destination not found "/nowhere" "text" "white")",
                            R"(color not found ".accent")", R"(color not found "inherit")",
                            "json error: type must be string, but is number",
                            "json error: key 'name' not found", "json error: key 'src' not found",
                            StartsWith("json error: cannot use at() with number"),
                            R"(not enough parameters for function "mulAlpha" 1 given)",
                            R"(not enough parameters for function "lerp" 2 given)",
                            R"(unknown command "blur")",
                            R"(source component not found "/nowhere")"));
}

TEST_F(SkinDefinitions, AFaultyDocumentKeepsWhatCameBefore) {
    // The bad "group" value ends the reading of the corners: page has its 9 by then, widget stays
    // at 0. The colours are read all the same, and the bad entry in "resets" does not keep the
    // base rule from applying, so #123 becomes 112233.
    root.setDefinitions("types.json", R"({
        "defaults": {"corners": {"page": 9, "group": "round", "widget": 9}},
        "colors": {"resets": [5], "base": [{"name": "text", "src": "#123"}]}})");
    root.setDefinitions("syntax.json", "{");
    root.loadSkin("---");

    EXPECT_EQ(look.getCornerSize(Corner::page), 9.0f);
    EXPECT_EQ(look.getCornerSize(Corner::widget), 0.0f);
    EXPECT_EQ(colour(Colour::text), "ff112233");
    // The syntax error is logged first although its document was set second, so it arises before
    // the rules of the other document are applied.
    EXPECT_THAT(log.errors(), ElementsAre(StartsWith("json error: syntax.json parse error"),
                                          StartsWith("json error: type must be number"),
                                          StartsWith("json error: type must be string")));
}

TEST_F(SkinDefinitions, ReachSkinnedComponents) {
    // The style -1 lies outside the font table, and the widget has no parent yet. Until it joins
    // the tree it gets no skin callback, but it must still have a font.
    SkinnedComponent widget("widget", {Colour::text, Colour::accent}, static_cast<FontStyle>(-1));
    int changes = 0;
    widget.onSkinChanged = [&] { ++changes; };
    widget.sendLookAndFeelChange();
    EXPECT_EQ(changes, 0);
    EXPECT_GT(widget.getFont().getHeight(), 0.0f);

    tree["footer"].addChildComponent(widget);
    root.loadSkin("---");
    // Joining the tree and loading the skin bring two callbacks between them.
    EXPECT_EQ(changes, 2);
    // 1 is a position in the widget's own list and means the accent. An id that is not in the list
    // is searched for in the parents, so the dial colour is the footer's.
    EXPECT_EQ(widget.findColour(1), juce::Colour(0xFFFC8152));
    EXPECT_EQ(widget.findColour(Colour::dialTop, true), juce::Colour(0xFF202730));
    EXPECT_EQ(widget.getFont(), look.getFont(FontStyle::normal));
}

} // namespace
} // namespace Kivo
