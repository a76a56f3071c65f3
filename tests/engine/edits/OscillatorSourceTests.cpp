#include "engine/edits/OscillatorSources.h"

#include <gtest/gtest.h>

namespace Kivo {
namespace {

struct SwitchCase {
    const char* from;
    int type;
    const char* to;
};

SourceChoices choices(juce::StringArray favourites, juce::StringArray wavetableFolders = {}) {
    return {.favouriteExpansions = std::move(favourites),
            .holdsWavetables = [wavetableFolders](const juce::String& folder) {
                return wavetableFolders.contains(folder);
            }};
}

TEST(TypeSwitch, PicksASourceThatTheNewTypeCanPlay) {
    const SwitchCase cases[]{
        {"Strings/Violin A", 0, "OSC/BASIC_SAW"},
        {"Strings/Violin A", 4, "Strings/Violin A"},
        {"OSC/BASIC_SQR", 1, "Keys/"},
        {"Tables/&Glass", 5, "Keys/"},
        {"OSC/BASIC_SQR", 2, "Keys/"},
        {"Strings/Violin A", 7, "Strings/Violin A"},
        {"Tables/&Glass", 3, "Tables/"},
        {"Strings/Violin A", 3, "Rom4WT/"},
        {"Strings", 3, "Rom4WT/"},
        {"Strings/Violin A", 6, ""},
        {"Strings/Violin A", 8, "Strings/Violin A"},
    };
    const auto some = choices({"OSC", "Keys"}, {"Tables"});
    for (const auto& [from, type, to] : cases) {
        const auto result = switchType(OSC_PRESET{}, {from}, type, some);
        EXPECT_EQ(result.name.path.view(), to) << from << " to type " << type;
    }
}

TEST(TypeSwitch, FallsBackToTheFactoryFolderAndToAFavouriteWithWavetables) {
    EXPECT_EQ(switchType({}, {"OSC/BASIC_SAW"}, 1, choices({"OSC"})).name.path.view(),
              "L5 Factory Presets/");
    EXPECT_EQ(
        switchType({}, {"Strings/A"}, 3, choices({"Keys", "Pads"}, {"Pads"})).name.path.view(),
        "Pads/");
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
        EXPECT_EQ(result.record.type, type < 8 ? OscillatorType(type) : OSC_PRESET{}.type);
    }
}

TEST(TypeSwitch, CutsALongSourceToTheRecord) {
    const auto folder = juce::String::repeatedString("x", 200);
    const auto result = switchType({}, {"OSC/BASIC_SAW"}, 1, choices({folder}));
    EXPECT_EQ(result.name.path.view().size(), 127u);
}

} // namespace
} // namespace Kivo
