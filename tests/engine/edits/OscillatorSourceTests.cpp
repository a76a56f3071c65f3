/*
 * Checks which source an oscillator holds after its type changes. Each test hands switchType a
 * record, the current source, a type number and a set of choices, then reads the path or the
 * record in the result. The choices are built from lists in memory, so the expected paths depend
 * on the order and content of those lists.
 */
#include "engine/edits/OscillatorSources.h"

#include <gtest/gtest.h>

#include <map>

namespace Kivo {
namespace {

struct SwitchCase {
    const char* from;
    int type;
    const char* to;
};

// Both callbacks keep their own copy of the lists, so the result may outlive the arguments. A
// folder without an entry in names gives an empty list.
SourceChoices choices(juce::StringArray favourites, juce::StringArray wavetableFolders = {},
                      std::map<juce::String, juce::StringArray> names = {}) {
    return {.favouriteExpansions = std::move(favourites),
            .holdsWavetables =
                [wavetableFolders](const juce::String& folder) {
                    return wavetableFolders.contains(folder);
                },
            .namesIn =
                [names](const juce::String& folder) {
                    const auto found = names.find(folder);
                    return found != names.end() ? found->second : juce::StringArray();
                }};
}

TEST(TypeSwitch, PicksASourceThatTheNewTypeCanPlay) {
    // For type 3, "Tables/&Gone" stays in its folder and takes the listed "&Glass". Strings holds
    // no wavetables and neither does a favourite, so "Rom4WT" is expected, with "&Basic 2", though
    // a plain character sort would put "&Basic 10" first.
    const SwitchCase cases[]{
        {"Strings/Violin A", 0, "OSC/BASIC_SAW"},
        {"Strings/Violin A", 4, "Strings/Violin A"},
        {"OSC/BASIC_SQR", 1, "Keys/"},
        {"Tables/&Glass", 5, "Keys/"},
        {"OSC/BASIC_SQR", 2, "Keys/"},
        {"Strings/Violin A", 7, "Strings/Violin A"},
        {"Tables/&Glass", 3, "Tables/&Glass"},
        {"Tables/&Gone", 3, "Tables/&Glass"},
        {"Tables/", 3, "Tables/&Glass"},
        {"Strings/Violin A", 3, "Rom4WT/&Basic 2"},
        {"Strings", 3, "Rom4WT/&Basic 2"},
        {"Strings/Violin A", 6, ""},
        {"Strings/Violin A", 8, "Strings/Violin A"},
    };
    // A wavetable is chosen that is there, so that the switch is heard at once.
    const auto some = choices(
        {"OSC", "Keys"}, {"Tables", "Rom4WT"},
        {{"Tables", {"Glass Sample", "&Glass"}}, {"Rom4WT", {"&Saws", "&Basic 10", "&Basic 2"}}});
    for (const auto& [from, type, to] : cases) {
        const auto result = switchType(OSC_PRESET{}, {from}, type, some);
        EXPECT_EQ(result.name.path.view(), to) << from << " to type " << type;
    }
}

TEST(TypeSwitch, FallsBackToTheFactoryFolderAndToAFavouriteWithWavetables) {
    EXPECT_EQ(switchType({}, {"OSC/BASIC_SAW"}, 1, choices({"OSC"})).name.path.view(),
              "L5 Factory Presets/");
    // Keys comes first among the favourites, but only Pads holds wavetables.
    EXPECT_EQ(
        switchType({}, {"Strings/A"}, 3, choices({"Keys", "Pads"}, {"Pads"})).name.path.view(),
        "Pads/")
        << "no wavetable is listed: the folder alone";
}

TEST(TypeSwitch, GivesOnlyTheTimeStretchPlayerItsTempoSettings) {
    OSC_PRESET stretched;
    stretched.tempoSync = 1;
    stretched.stretchMode = TimeStretchMode::pro;
    for (int type = 0; type <= 8; ++type) {
        const auto result = switchType(stretched, {"Strings/A"}, type, choices({}));
        const bool timeStretch = type == int(OscillatorType::timeStretch);
        EXPECT_EQ(result.record.tempoSync, timeStretch ? 1 : 0) << type;
        EXPECT_EQ(result.record.stretchMode,
                  timeStretch ? TimeStretchMode::pro : TimeStretchMode::unset)
            << type;
        // For 8 the expected type is that of a default record, not a cast of the number.
        EXPECT_EQ(result.record.type, type < 8 ? OscillatorType(type) : OSC_PRESET{}.type);
    }
}

TEST(TypeSwitch, CutsALongSourceToTheRecord) {
    // With its slash the folder takes 201 characters, of which 127 remain.
    const auto folder = juce::String::repeatedString("x", 200);
    const auto result = switchType({}, {"OSC/BASIC_SAW"}, 1, choices({folder}));
    EXPECT_EQ(result.name.path.view().size(), 127u);
}

} // namespace
} // namespace Kivo
