/*
 * Checks the map that ties MIDI controllers to fields of the sound: its defaults, the lookup from
 * a field's address to its slot, and the way through a JSON file and back. Most tests walk
 * getMidiMapFields(), whose entries join a key, a member of the map and a host parameter or
 * noParameter.
 */
#include "base/files/Files.h"
#include "engine/midi/MidiMap.h"
#include "framework/parameters/HostParameters.h"
#include "model/preset/Preset.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <random>
#include <variant>

namespace Kivo::test {
namespace {

TEST(MidiMap, DefaultsAgreeWithTheParameterTable) {
    const MIDILEARN_PRESET map;
    for (const auto& field : getMidiMapFields())
        if (field.parameter != MoraAutomation::noParameter)
            EXPECT_EQ(map.*field.controller, lumarPluginInfo.parameters[field.parameter].controller)
                << field.key;
}

TEST(MidiMap, GivesAFieldTheSlotOfTheParameterThatHoldsIt) {
    const auto image = std::make_unique<OS_PRESET>();
    MIDILEARN_PRESET map;
    int slots = 0;
    for (const auto& field : getMidiMapFields()) {
        if (field.parameter == MoraAutomation::noParameter)
            continue;
        const auto& parameter = hostParameters()[size_t(field.parameter)];
        if (parameter.field == nullptr)
            continue;
        // The accessor gives one of several pointer types, while the lookup takes a plain address.
        const void* address =
            std::visit([](auto* held) -> const void* { return held; }, parameter.field(*image));
        EXPECT_EQ(learnSlotOf(*image, map, address), &(map.*field.controller)) << field.key;
        ++slots;
    }
    // The two skips above could leave nothing to compare, so a least number of fields is asked
    // for.
    EXPECT_GT(slots, 30);
    // The same unit of another group, and a field that no parameter holds, have none.
    EXPECT_EQ(learnSlotOf(*image, map, &image->fxGroups[1].chain.delay.mix), nullptr);
    EXPECT_EQ(learnSlotOf(*image, map, &image->mainGroup().chain.delay.time), nullptr);
}

TEST(MidiMap, SurvivesItsFile) {
    const TempFolder folder;
    const auto file = folder.file("User presets/mine.midimap");
    MIDILEARN_PRESET map;
    // Each field gets a number of its own, so two fields swapped on the way would show.
    for (uint8_t controller = 10; const auto& field : getMidiMapFields())
        map.*field.controller = controller++;
    ASSERT_TRUE(OSHelpers::writeMidiMapFile(file, map));

    const auto text = file.loadFileAsString().toStdString();
    // 39 is 10 + 29: the thirtieth entry of the table comes first in the text, so the file has an
    // order of its own.
    EXPECT_THAT(text, testing::StartsWith("{\n    \"ampModAttack\": 39,\n"));
    EXPECT_THAT(text, testing::EndsWith("\"reverbModulation\": 24\n}"));
    EXPECT_TRUE(std::ranges::equal(bytesOf(*OSHelpers::readMidiMapFile(file)), bytesOf(map)));
}

TEST(MidiMap, TakesOnlyControllersFromAFile) {
    // Gives the number or the error as text, so that accepted and refused input share one
    // comparison.
    const auto cutoffIn = [](std::string_view text) {
        const auto map = OSHelpers::midiMapFromJson(*parseJson(text));
        return map ? std::to_string(map->mainCutoff) : map.error().toStdString();
    };
    // Without a mainCutoff the default of 74 stays, even if the root is no object.
    EXPECT_EQ(cutoffIn("[1]"), "74");
    EXPECT_EQ(cutoffIn(R"(/* mine */ {"other": "x"})"), "74");

    // Fractions are cut and true counts as 1. 276 must become 130 and not 20, its low byte;
    // likewise -1 must not turn into 255.
    const std::pair<std::string, const char*> cases[] = {
        {"20.9", "20"},
        {"true", "1"},
        {"129", "129"},
        {"276", "130"},
        {"-1", "130"},
        {"1e99", "130"},
        {"\"20\"", "type must be number, but is string"}};
    for (const auto& [value, result] : cases)
        EXPECT_EQ(cutoffIn(R"({"mainCutoff": )" + value + "}"), result);
}

TEST(MidiMap, AFileOfZerosOxFFOrNoiseIsRefusedOrGivesControllersOnly) {
    const TempFolder folder;
    std::minstd_rand noise(7);
    const std::pair<const char*, std::function<uint8_t()>> fillers[] = {
        {"zeros", [] { return uint8_t{0}; }},
        {"0xFF", [] { return uint8_t{0xFF}; }},
        {"noise", [&] { return static_cast<uint8_t>(noise() >> 7); }},
    };
    for (const auto& [name, next] : fillers) {
        SCOPED_TRACE(name);
        Bytes bytes(2000);
        std::ranges::generate(bytes, next);
        const auto file = folder.file(juce::String(name) + ".midimap");
        ASSERT_TRUE(writeFileSafely(file, bytes));
        const auto map = OSHelpers::readMidiMapFile(file);
        // A refusal is a valid outcome; only an accepted map has values to check.
        if (!map)
            continue;
        for (const auto& field : getMidiMapFields())
            EXPECT_LE((*map).*field.controller, MIDILEARN_PRESET::unassigned) << field.key;
    }
}

} // namespace
} // namespace Kivo::test
