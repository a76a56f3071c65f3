/*
 * Checks the two forms in which modulation destinations are offered: full lists of text and id,
 * and menus that hold just what the preset has switched on. A menu is one string with items parted
 * by bars, "-" as a divider and "^" as a column break. The tests change a preset, build the menu
 * again and compare it as text, by its number of items, or with the list entry of the same text.
 * Changes add up within a test, so the order of the steps matters there.
 */
#include "modulation/DestMenus.h"

#include <gmock/gmock.h>

#include <memory>

namespace Kivo {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

struct DestMenus : testing::Test {
    // The reference is bound from the pointer, so it has to be declared after it. Each test gets a
    // fixture of its own and thus starts from a default preset.
    std::unique_ptr<OS_PRESET> storage = std::make_unique<OS_PRESET>();
    OS_PRESET& preset = *storage;
};

std::string text(const juce::String& menu) {
    return menu.toStdString();
}
// Joins both halves of an entry, so that one comparison such as "volume = Vol" covers the shown
// text and the id.
std::string text(const ModDestEntry& entry) {
    return text(entry.text + " = " + entry.id);
}

// Leaves the real items only: dividers, column breaks and the empty piece behind a closing bar are
// dropped, so that counts and positions refer to destinations.
juce::StringArray itemsOf(const juce::String& menu) {
    auto items = juce::StringArray::fromTokens(menu, "|", "");
    for (const auto* mark : {"", "-", "^"})
        items.removeString(mark);
    return items;
}

// The sizes match the strides of the numbering: 72 for an oscillator, 117 for a layer with FM and
// 901 for a group with its LFOs. Without FM a layer loses 36 entries, which leaves 81, and without
// LFOs a group loses 4, which leaves 897. With a prefix, both text and id name the owner, counted
// from 1.
TEST_F(DestMenus, ListsHoldTheirWholeBlock) {
    preset.layers[1].properties.name.assign("Keys");
    // Braces in a name must come out unchanged, which would fail if the name were used as a format
    // string.
    preset.fxGroups[0].properties.name.assign("{Drums}");
    const struct {
        ModDestList list;
        size_t size;
        const char* first;
        const char* last;
    } cases[] = {
        {getGlobalModDestList(), 28, "flt-mod envelope = fltEnv", "lfo4 depth = lfo4Dpt"},
        {getArpTgModDestList(), 8, "arp gate = arpGate", "trancegate speed = tgSpd"},
        {getOscModDestList(63), 72, "osc64 > volume = osc64Vol",
         "osc64 > retro rate = osc64RetRate"},
        {getLayerModDestList(preset, 1, {.includeFm = true}), 117, "volume = Vol",
         "fm d phase = Fm4Phs"},
        {getLayerModDestList(preset, 1, {.withPrefix = true}), 81, "l2:Keys > volume = l2Vol",
         "l2:Keys > retro rate = l2RetRate"},
        {getFxGroupModDestList(preset, 0, {}), 897, "filter cut = fltCut", "tool5 pan = tol5Pan"},
        {getFxGroupModDestList(preset, 0, {true, true}), 901, "fx1:{Drums} > lfo1 speed = x1lfo1s",
         "fx1:{Drums} > tool5 pan = x1tol5Pan"},
        {getFxGroupModDestList(preset, mainFxGroup, {true, true}), 901,
         "main > lfo1 speed = xMlfo1s", "main > tool5 pan = xMtol5Pan"},
    };
    for (const auto& [list, size, first, last] : cases) {
        ASSERT_EQ(list.size(), size) << first;
        EXPECT_EQ(text(list.front()), first);
        EXPECT_EQ(text(list.back()), last);
    }
}

// An id that gives no name comes back as it is. That goes for a wrong case (fltcut), for "---" and
// also for a layer's FM id such as l3Fm1Lev, although the numbering knows those. A layer without a
// name keeps its colon, as in "l3: > volume".
TEST_F(DestMenus, DisplayNamesNeedTheExactId) {
    const std::pair<const char*, const char*> cases[] = {
        {"fltCut", "flt-mod cutoff"},
        {"tgSpd", "trancegate speed"},
        {"osc3CldPos", "osc3 > cloud pos±"},
        {"osc3Fm1Sus", "osc3 > fm a decay"},
        {"l3Vol", "l3: > volume"},
        {"xMae12Mix", "main > a-ens1-2 mix"},
        {"l3Fm1Lev", "l3Fm1Lev"},
        {"fltcut", "fltcut"},
        {"xyz", "xyz"},
        {"---", "---"},
        {"", ""},
    };
    for (const auto& [id, name] : cases)
        EXPECT_EQ(text(getModDestDisplayName(preset, id)), name);
}

TEST_F(DestMenus, AwkwardNamesStayOneItemAndMatchTheList) {
    const std::pair<const char*, const char*> cases[] = {
        {"A|B", "A/B"}, {"Caf\xC3\xA9", "Café"}, {"Caf\xE9s", "Cafés"}};
    // A bar inside a name would split the item in two, so it is shown as a slash. The two
    // spellings of é, as UTF-8 and as the single byte E9, must both come out as the same letter.
    for (const auto& [stored, shown] : cases) {
        preset.layers[0].properties.name.assign(stored);
        preset.fxGroups[0].properties.name.assign(stored);

        // Index 0 is the first destination, since dividers are already gone. The menu's text must
        // equal the list's, because an item can be traced to its id by that text.
        const auto layerItem = itemsOf(buildLayerModDestMenu(preset, 0, {false, true}))[0];
        EXPECT_EQ(text(layerItem), std::string("l1:") + shown + " > volume");
        EXPECT_EQ(layerItem, getLayerModDestList(preset, 0, {false, true})[0].text);

        const auto groupItem = itemsOf(buildFxGroupModDestMenu(preset, 0, {true, true}))[0];
        EXPECT_EQ(text(groupItem), std::string("fx1:") + shown + " > lfo1 speed");
        EXPECT_EQ(groupItem, getFxGroupModDestList(preset, 0, {true, true})[0].text);
    }
}

TEST_F(DestMenus, GlobalSectionsTakeTheirColumnWithThem) {
    const std::string always =
        "random pitch|pitch|-|lfo1 speed|lfo1 depth|-|lfo2 speed|lfo2 depth|-|"
        "lfo3 speed|lfo3 depth|-|lfo4 speed|lfo4 depth|-|";
    EXPECT_THAT(text(buildGlobalModDestMenu(preset)),
                HasSubstr("flt-mod release|^|amp-mod volume"));
    // With the filter modifier off, its column break goes too; otherwise the menu would open with
    // an empty column. The next step switches the amp modifier off as well, and just the fixed
    // part remains.
    preset.filterMod.enabled = 0;
    EXPECT_THAT(text(buildGlobalModDestMenu(preset)),
                AllOf(StartsWith("amp-mod volume|"), EndsWith("amp-mod release|^|" + always)));
    preset.ampMod.enabled = 0;
    EXPECT_EQ(text(buildGlobalModDestMenu(preset)), always);
}

TEST_F(DestMenus, ArpeggiatorAndGateAppearOnceOneIsOn) {
    EXPECT_EQ(text(buildArpTgModDestMenu(preset)), "");
    // One layer's arpeggiator is enough to offer the shared section, whichever layer it is.
    preset.layers[9].arp.enabled = 1;
    EXPECT_EQ(text(buildArpTgModDestMenu(preset)), "arp gate|arp shift|arp speed|-|");
    // The layer's switch goes off again, so that the section now depends on the preset's own
    // arpeggiator. The gate is read from the main group's chain.
    preset.layers[9].arp.enabled = 0;
    preset.arp.enabled = preset.mainGroup().chain.tranceGate.enabled = 1;
    EXPECT_EQ(text(buildArpTgModDestMenu(preset)),
              "arp gate|arp shift|arp speed|-|trancegate mix|trancegate contour|trancegate width|"
              "trancegate shift|trancegate speed|-|");
}

// From type 2 to type 7 both menus grow by the same amount over the common 10 and 39 items: type 6
// adds 36, giving 46 and 75. Type 0 has three more items in the oscillator's menu but none more in
// the layer's. The number 200 lies outside the types listed before it and is treated like type 1.
TEST_F(DestMenus, GeneratorSectionsFollowTheOscillatorType) {
    const struct {
        int type, oscItems, layerItems;
        const char* oscEnding;
    } cases[] = {
        {0, 13, 39, "rotation|"},      {1, 10, 39, "pwm|"},          {2, 11, 40, "stretch fac|-|"},
        {3, 16, 45, "wavtab mirr|-|"}, {4, 12, 41, "retro rate|-|"}, {5, 21, 50, "cloud shape|-|"},
        {6, 46, 75, "fm d phase|"},    {7, 11, 40, "grain pos|-|"},  {200, 10, 39, "pwm|"}};
    auto& osc = preset.oscillators[2];
    // Only layer 0 is set to play this slot, so layer 1 serves as the comparison: its count stays
    // at 39 for every type.
    preset.layers[0].sources.plays[2] = 1;

    for (const auto& [type, oscItems, layerItems, oscEnding] : cases) {
        SCOPED_TRACE(type);
        osc.type = OscillatorType(type);
        // The pass before left unison on, which would add its items to the count.
        osc.unisonEnabled = 0;
        EXPECT_EQ(itemsOf(buildOscModDestMenu(preset, 2)).size(), oscItems);
        EXPECT_THAT(text(buildOscModDestMenu(preset, 2)),
                    AllOf(StartsWith("osc3 > volume|"), EndsWith(oscEnding)));
        osc.unisonEnabled = 1;
        EXPECT_THAT(text(buildOscModDestMenu(preset, 2)), HasSubstr("unison width|-|"));

        EXPECT_EQ(itemsOf(buildLayerModDestMenu(preset, 0, {.includeFm = true})).size(),
                  layerItems);
        EXPECT_THAT(text(buildLayerModDestMenu(preset, 0, {})), EndsWith("|-|"));
        EXPECT_EQ(itemsOf(buildLayerModDestMenu(preset, 1, {.includeFm = true})).size(), 39);
    }
}

// Filter 1 stays off, so the items of filter 2 follow the step modulators directly. The filter mix
// hangs on parallel routing alone and is offered even with both filters off; the legacy items
// appear either way.
TEST_F(DestMenus, LayerFiltersAreOfferedEachOnItsOwn) {
    preset.layers[0].filters[1].enabled = 1;
    EXPECT_THAT(text(buildLayerModDestMenu(preset, 0, {})),
                AllOf(HasSubstr("step2 contour|-|flt2 cutoff|"), HasSubstr("flt2 random|-|cut (")));
    preset.layers[1].filterRouting.parallel = 1;
    EXPECT_THAT(text(buildLayerModDestMenu(preset, 1, {})),
                EndsWith("step2 contour|-|filtermix|-|cut (legacy)|res (legacy)|-|"));
}

TEST_F(DestMenus, GroupsOfferTheirEnabledUnits) {
    auto& chain = preset.fxGroups[4].chain;
    // The units count from 0 here and from 1 in the menu, so eq[2] gives the eq3 items.
    chain.delay.enabled = chain.eq[2].enabled = 1;
    EXPECT_EQ(text(buildFxGroupModDestMenu(preset, 4, {})),
              "delay mix|delay mod|delay fbk|delay low|delay high|-|"
              "eq3 freq [old]|eq3 freq|eq3 gain|eq3 q|-|");

    chain.particle.enabled = 1;
    EXPECT_THAT(text(buildFxGroupModDestMenu(preset, 4, {.includeLfos = true})),
                AllOf(StartsWith("lfo1 speed|lfo1 depth|lfo2 speed|lfo2 depth|-|delay mix"),
                      EndsWith("particle pre|")));
}

// Goes through the insert types in one slot and traces each offered item to its id through the
// full list. The id must carry the prefix of the type and the number 3, for inserts[2].
TEST_F(DestMenus, AnInsertOffersExactlyTheDestinationsOfItsType) {
    const auto list = getFxGroupModDestList(preset, 0, {});
    auto& insert = preset.fxGroups[0].chain.inserts[2].properties;
    int offered = 0;

    for (const auto& info : insertTypes) {
        // Assigning the whole record also resets the fields that are not named, so nothing is
        // carried over from the type before.
        insert = {.enabled = 1, .type = info.type};
        const auto prefix = info.type == InsertType::analogCompressor ? "acp" : info.paramPrefix;
        for (const auto& item : itemsOf(buildFxGroupModDestMenu(preset, 0, {}))) {
            const auto entry = std::ranges::find(list, item, &ModDestEntry::text);
            // Has to stop the test here, since the next line reads through the iterator.
            ASSERT_NE(entry, list.end()) << item;
            EXPECT_THAT(text(entry->id), StartsWith(std::string(prefix) + "3"));
            ++offered;
        }

        // A switched-off insert offers no destination, though the ensemble type still leaves its
        // divider.
        insert.enabled = 0;
        EXPECT_EQ(text(buildFxGroupModDestMenu(preset, 0, {})),
                  info.type == InsertType::ensemble ? "-|" : "");
    }
    // 158 is the size of one insert's block. A group's 901 numbers are 111 up to the particle
    // pre-delay and five inserts of 158: 111 + 790 = 901. A smaller total would mean that some
    // destination is offered by no type.
    EXPECT_EQ(offered, 158);
}

} // namespace
} // namespace Kivo
