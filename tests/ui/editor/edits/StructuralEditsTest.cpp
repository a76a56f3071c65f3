#include "ui/editor/edits/StructuralEdits.h"
#include "model/Queries.h"
#include "model/tables/DisplayNames.h"
#include "ui/editor/EditorFixture.h"
#include "ui/editor/menus/AddEffectMenu.h"
#include "ui/editor/menus/DestinationMenus.h"
#include "ui/editor/menus/OscillatorLooks.h"
#include "ui/graphics/Colours.h"
#include "ui/widgets/menus/GUI_DropdownMenu.h"

namespace Kivo::test {
namespace {

/// A menu's items as the user reads them: "-" for a separator, "[x]" before a ticked item, "( )"
/// around a disabled one and "…" after one that opens a sub-menu.
std::vector<std::string> readMenu(const juce::PopupMenu& menu) {
    std::vector<std::string> texts;
    for (juce::PopupMenu::MenuItemIterator items(menu); items.next();) {
        const auto& item = items.getItem();
        if (item.isSeparator) {
            texts.emplace_back("-");
            continue;
        }
        auto text = item.text.toStdString() + (item.subMenu ? "..." : "");
        if (item.isTicked)
            text = "[x] " + text;
        if (!item.isEnabled)
            text = "(" + text + ")";
        texts.push_back(text);
    }
    return texts;
}

/// Runs the action of the item with this text.
void pick(const juce::PopupMenu& menu, const juce::String& text) {
    for (juce::PopupMenu::MenuItemIterator items(menu, true); items.next();)
        if (items.getItem().text == text && items.getItem().action) {
            items.getItem().action();
            return;
        }
    ADD_FAILURE() << "no item " << text;
}

std::string label(int number, const char* word) {
    return OSHelpers::OSC::makeOscillatorName(number, word).toStdString();
}

struct Edits : EditorTest {
    Edits() {
        openEditor();
        image().layers[2].properties.enabled = 1;
        image().layers[2].properties.name.assign("bass");
    }

    OS_PRESET& image() { return engine().preset; }
};

TEST_F(Edits, TheOscillatorMenuTicksTheLayersThatPlayItAndSwitchesThem) {
    juce::PopupMenu menu;
    OSHelpers::OSC::buildOSCDestMenu(*editor, menu, 0);
    EXPECT_EQ(readMenu(menu), (std::vector{"[x] " + label(1, "Layer"), label(3, "Bass")}));

    pick(menu, OSHelpers::Layer::getLayerName(image(), 2));
    EXPECT_EQ(OSHelpers::Layer::getLayersUsingOscillator(image(), 0), (std::vector{0, 2}));
    pick(menu, OSHelpers::Layer::getLayerName(image(), 0));
    EXPECT_TRUE(OSHelpers::Layer::getOscillators(image(), 0).empty())
        << "the only oscillator of a layer can be taken out";

    for (auto& layer : image().layers)
        layer.properties.enabled = 0;
    juce::PopupMenu none;
    OSHelpers::OSC::buildOSCDestMenu(*editor, none, 0);
    EXPECT_EQ(none.getNumItems(), 0);
}

TEST_F(Edits, TheLayerMenuOffersTheGroupsInUseAndANewOneWhenItChangesSomething) {
    const auto menuFor = [&](int layer) {
        juce::PopupMenu menu;
        OSHelpers::Layer::buildLayerDestMenu(*editor, menu, layer);
        return menu;
    };
    // The separator that would open the groups in use stands alone, so the menu shows one.
    EXPECT_EQ(readMenu(menuFor(0)), (std::vector<std::string>{"[x] Main FX", "-", "New FX Group"}));

    pick(menuFor(2), "New FX Group");
    EXPECT_EQ(image().layers[2].properties.fxGroup, 0);
    image().layers[5].properties.enabled = 1;
    image().layers[5].properties.fxGroup = 4;
    image().fxGroups[4].properties.name.assign("fxgrp5");
    const std::vector<std::string> groups{"Main FX", "-", "[x] " + label(1, "FXGrp"),
                                          label(5, "FXGrp")};
    EXPECT_EQ(readMenu(menuFor(2)), groups) << "alone in its group, it gains nothing by a new one";
    EXPECT_EQ(readMenu(menuFor(0)).back(), "New FX Group");

    image().layers[0].properties.fxGroup = 4;
    image().layers[2].properties.fxGroup = 4;
    image().layers[0].properties.fxGroup = 0;
    auto shared = menuFor(0);
    EXPECT_EQ(readMenu(shared)[2], "[x] " + label(1, "FXGrp")) << "groups in their own order";
    EXPECT_EQ(readMenu(menuFor(2)).back(), "New FX Group") << "it shares group 5 with layer 5";
    pick(menuFor(2), "New FX Group");
    EXPECT_EQ(image().layers[2].properties.fxGroup, 1) << "the first free group";
}

TEST_F(Edits, AStructuralEditRefreshesTheLayersPageOnceAndShowsWhatItWrote) {
    auto* layers = standIn(PageId::layers);
    if (layers == nullptr)
        GTEST_SKIP() << "the page is built";
    front().showPage(PageId::layers);
    juce::ToggleButton mute;
    editor->getDirectMemory().add(mute, BoundField(image().layers[0].properties.mute));

    const int before = layers->refreshCount;
    OSHelpers::Layer::setMuted(*editor, 0, true);
    EXPECT_EQ(layers->refreshCount, before + 1);
    EXPECT_TRUE(mute.getToggleState());
    EXPECT_TRUE(front().isStale(PageId::routing));

    OSHelpers::Layer::addLayer(*editor, 7);
    EXPECT_EQ(layers->refreshCount, before + 2);
    EXPECT_TRUE(image().layers[7].properties.enabled);
}

TEST_F(Edits, TheAddEffectMenuListsEveryUnitInNaturalOrder) {
    const auto menu = OSHelpers::FX::buildAddEffectMenu(*editor, 3, 0);
    const auto texts = readMenu(menu);
    const auto at = [&](const std::string& text) {
        return std::ranges::find(texts, text) - texts.begin();
    };
    // The default chain of a group holds the boost, the bands, two inserts, the gate, the delay
    // and the reverb.
    EXPECT_LT(at("Bucket Delay"), at("(Delay)"));
    EXPECT_LT(at("(Delay)"), at("EQ..."));
    EXPECT_LT(at("(Insert2...)"), at("Insert3..."));
    EXPECT_EQ(texts.size(), 23u - 4u + 1u);

    pick(menu, "Bucket Delay");
    const auto& chain = image().fxGroups[3].chain;
    EXPECT_EQ(chain.properties.slotIds[0].view(), "bucket delay");
    EXPECT_TRUE(chain.bucketDelay.enabled);

    const auto again = OSHelpers::FX::buildAddEffectMenu(*editor, 3, -1);
    EXPECT_EQ(std::ranges::count(readMenu(again), "(Bucket Delay)"), 1);
    const juce::PopupMenu* insert3 = nullptr;
    for (juce::PopupMenu::MenuItemIterator items(again); items.next();)
        if (items.getItem().text == "Insert3")
            insert3 = items.getItem().subMenu.get();
    ASSERT_NE(insert3, nullptr);
    const auto types = readMenu(*insert3);
    EXPECT_EQ(types.size(), 31u);
    EXPECT_LT(std::ranges::find(types, "Analog Phaser"),
              std::ranges::find(types, "Analog Phaser 2"));
    pick(*insert3, "Tube");
    EXPECT_EQ(chain.inserts[2].properties.type, InsertType::tube);
    EXPECT_EQ(chain.properties.slotIds[size_t(chain.properties.count - 1)].view(), "insert3");
}

TEST(WaveformMenu, MapsItsTenNamesToTheWaveformsThatItStores) {
    GUI_DropdownMenu menu("wave");
    OSHelpers::OSC::buildWaveformMenu(menu);
    EXPECT_EQ(menu.getNumItems(), 10);
    EXPECT_EQ(menu.getItemText(0), "Sine");
    EXPECT_EQ(menu.mapFromDisplay("Saw -> Square"), "OSC/MORPH_SAWSQR");
    EXPECT_EQ(menu.mapToDisplay("OSC/NOISE_BLUE"), "Pitched Noise");
}

TEST(FmOperatorColours, AreTheLooksFourWarmColours) {
    juce::Component component;
    component.setColour(Colour::red, juce::Colours::red);
    component.setColour(Colour::neonYellow, juce::Colours::yellow);
    EXPECT_EQ(OSHelpers::OSC::getFmOperatorColour(component, 0), juce::Colours::red);
    EXPECT_EQ(OSHelpers::OSC::getFmOperatorColour(component, 3), juce::Colours::yellow);
    EXPECT_EQ(OSHelpers::OSC::getFmOperatorColour(component, 4), juce::Colour());
}

} // namespace
} // namespace Kivo::test
