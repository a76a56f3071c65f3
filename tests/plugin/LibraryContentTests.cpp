// What the built example library and the embedded templates hold, read back through the product's
// own readers: the sounds together use every oscillator type and the main features, each template
// holds what its name says and is what its recipe makes, and the made samples are looped or
// one-shot as their sounds need.

#include "base/files/Files.h"
#include "base/files/Paths.h"
#include "framework/ProgramFile.h"
#include "framework/parameters/HostParameters.h"
#include "library/tags/ContentProperties.h"
#include "model/effects/EffectUnits.h"
#include "model/tables/PresetCategories.h"
#include "modulation/Sources.h"
#include "presets/StateLoading.h"
#include "presets/parts/ModulatorPresets.h"
#include "samples/loading/SampleLoader.h"
#include "support/Folders.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace Kivo::test {
namespace {

using enum OscillatorType;
using OSHelpers::FX::FXId;

// A floor for the number of example presets, not the exact count: 28 or more pass, while 27 stop
// the test before it gathers any feature.
constexpr size_t aboutThirty = 28;

// A preset as the tests look at it. The image is made with the struct, so it is there even when
// the file could not be read, and the tests follow the pointer without asking. The unique_ptr
// makes the struct move-only: a vector of these moves them and never copies an image.
struct Decoded {
    juce::String name;
    std::unique_ptr<OS_PRESET> image = std::make_unique<OS_PRESET>();
};

/// The preset file as the product loads it: container, state chunk and upgrade.
Decoded readPreset(const juce::File& file) {
    // The name comes from the file and not from the image, so that a test can hold the two against
    // each other.
    Decoded preset{file.getFileNameWithoutExtension()};
    const auto program = readProgramFile(file, lumarPluginInfo);
    EXPECT_TRUE(program && program->isPreset) << file.getFullPathName();
    // A function that returns a value cannot use gtest's ASSERT macros, which return nothing. The
    // failure is noted above, and the caller goes on with a default image instead of following an
    // empty program.
    if (!program)
        return preset;
    // loadState wants two sets of instance records beside the image. The tests look at the image
    // alone, so both go when this function returns.
    const auto records = std::make_unique<InstanceRecords>();
    const auto defaults = std::make_unique<InstanceRecords>();
    const auto loaded =
        loadState(program->chunk, StateKind::preset, *preset.image, *records, *defaults);
    EXPECT_EQ(loaded.outcome, DecodedState::Outcome::loaded) << file.getFullPathName();
    return preset;
}

// Reads the presets that lie directly in the folder, not those in folders below it. A folder that
// is missing or empty gives an empty vector, so a caller has to check the size before it draws
// anything from the contents.
std::vector<Decoded> readFolder(const juce::File& folder) {
    std::vector<Decoded> presets;
    for (const auto& file : folder.findChildFiles(juce::File::findFiles, false, "*.fxp"))
        presets.push_back(readPreset(file));
    return presets;
}

// The layers come in the image's order, as pointers into the image itself: they hold only while
// that image lives and stays where it is.
std::vector<const LAY_PRESET*> enabledLayers(const OS_PRESET& image) {
    std::vector<const LAY_PRESET*> layers;
    for (const auto& layer : image.layers)
        if (layer.properties.enabled)
            layers.push_back(&layer);
    return layers;
}

/// The types of the oscillators that the enabled layers play, in slot order.
std::vector<OscillatorType> playedTypes(const OS_PRESET& image) {
    // Going by slot and not by layer lists a slot once however many layers play it, yet keeps a
    // type that several slots share. With slots 0 and 1 both virtualAnalog and played by three
    // layers, the result is two virtualAnalog entries, not one and not six. A slot that only
    // disabled layers play is left out.
    std::vector<OscillatorType> types;
    for (size_t slot = 0; slot < image.oscillators.size(); ++slot)
        if (std::ranges::any_of(enabledLayers(image), [&](const LAY_PRESET* layer) {
                return layer->sources.plays[slot] != 0;
            }))
            types.push_back(image.oscillators[slot].type);
    return types;
}

/// The units that the main group's chain runs, inserts by their type.
std::set<std::string> mainEffects(const OS_PRESET& image) {
    std::set<std::string> effects;
    const auto& chain = image.mainGroup().chain;
    for (int position = 0; position < chain.properties.length(); ++position) {
        // The chain names its units by text. A name that gives no id is passed over, so it neither
        // counts as an effect nor reaches the index below.
        const auto id =
            OSHelpers::FX::fxIdFromName(chain.properties.slotIds[size_t(position)].view());
        if (!id)
            continue;
        // Zero or more is the place among the chain's inserts, whose effect is known only by the
        // type set there; a negative index means a unit that goes by its own slot id. Two inserts
        // of one type end up as one entry of the set.
        const int insert = OSHelpers::FX::getInsertIndex(*id);
        if (insert >= 0)
            effects.insert(OSHelpers::FX::getFXName(chain.inserts[size_t(insert)].properties.type));
        else
            effects.insert(OSHelpers::FX::getSlotId(*id));
    }
    return effects;
}

// True when a slot of the matrix has a macro as its source, an amount other than zero and a
// destination. The range test relies on the macros' sources following one another from macro1,
// numMacros of them.
bool routesAMacro(const OS_PRESET& image) {
    const int first = static_cast<int>(GlobalSource::macro1);
    return std::ranges::any_of(image.modSlots, [&](const MODMATRIX_SLOT& slot) {
        return slot.source >= first && slot.source < first + OS_PRESET::numMacros &&
               slot.amount != 0 && !namesNothing(slot.destination);
    });
}

/// Layers that play from key zones of different ranges.
bool splitsTheKeyboard(const OS_PRESET& image) {
    std::set<std::pair<int, int>> ranges;
    for (const auto* layer : enabledLayers(image)) {
        // A layer's zone number is held within the zones in use: with four zones, a layer that
        // asks for zone 6 is taken to play zone 3.
        const auto& zone = image.keyZones.zones[size_t(std::clamp<int>(
            layer->keyZone, 0, std::min<int>(image.keyZones.count, KEYZONE_PRESET::maxZones) - 1))];
        // The range is what counts, not the zone's number. Layers on 0 to 59 and 60 to 127 give
        // two entries and so a split; two zones that both span 0 to 127 give one, which is only
        // layering.
        ranges.insert({zone.low, zone.high});
    }
    return ranges.size() > 1;
}

TEST(LibraryContent, TheInstalledRecordsNameEveryFactoryFolderAsAWholePackOfTheLibrary) {
    ASSERT_TRUE(installExampleLibrary());
    ContentProperties records;
    ASSERT_EQ(records.load(Paths::productDataFolder().getChildFile(contentPropertiesFileName)),
              ContentProperties::Loaded::parsed);
    const auto folders =
        product("library/Presets").findChildFiles(juce::File::findDirectories, false);
    // Without this, a library with no folders would pass, as the loop below would have nothing to
    // check.
    ASSERT_FALSE(folders.isEmpty());
    for (const auto& folder : folders) {
        SCOPED_TRACE(folder.getFileName());
        // The librarian keeps a listed folder; the content tools find its pack only in a record
        // that lacks none of its fields.
        EXPECT_TRUE(records.listsFolder(folder.getFileName()));
        const auto pack = records.findByPresetFolder(folder.getFileName());
        ASSERT_TRUE(pack);
        EXPECT_TRUE(product("library/Samples").getChildFile(pack->sampleFolder).isDirectory());
    }
}

TEST(LibraryContent, ANewHomeListsTheDefaultStepModulatorAndEnvelope) {
    ASSERT_TRUE(installExampleLibrary());
    // Where a new home's library is, and where the step and envelope lists read it.
    Paths::setLibraryFolder(Paths::defaultLibraryFolder());
    // Asked for only after the library folder is set above, since the path is one inside the
    // library.
    const auto folder = Paths::folder(Paths::InLibrary::effectPresets);
    const STEPSEQUENCER_PRESET step;
    const auto envelope = std::make_unique<MULTISTAGE_ENV_PRESET>();
    // The expected bytes are encoded here from default-constructed presets, so a change to a
    // default value or to the encoding shows up as a difference from the installed files.
    const std::pair<const char*, Bytes> defaults[] = {
        {"0Default.step", OSHelpers::Modulators::encodeStepPreset(step)},
        {"0Default.env", OSHelpers::Modulators::encodeEnvelopePreset(*envelope)},
    };
    for (const auto& [name, bytes] : defaults) {
        const auto read = readFile(folder.getChildFile(name), 1 << 16);
        ASSERT_TRUE(read) << name << " in " << folder.getFullPathName();
        EXPECT_EQ(*read, bytes) << name;
    }
}

TEST(LibraryContent, TheExamplePresetsTogetherUseEveryOscillatorTypeAndTheMainFeatures) {
    const auto presets = readFolder(product("library/Presets/L5 Factory Presets"));
    ASSERT_GE(presets.size(), aboutThirty);

    std::set<OscillatorType> types;
    std::set<std::string> effects, categories;
    std::set<juce::String> layered, split, arpeggiated, macros;
    for (const auto& preset : presets) {
        SCOPED_TRACE(preset.name.toStdString());
        const auto& image = *preset.image;
        // Built from pointer and length, because a view does not promise a terminating zero.
        EXPECT_EQ(preset.name, juce::String(image.properties.name.view().data(),
                                            image.properties.name.view().size()));
        EXPECT_TRUE(hasCategoryPrefix(preset.name.toStdString()));
        categories.insert(preset.name.substring(0, int(categoryCodeLength)).toStdString());
        EXPECT_THAT(playedTypes(image), testing::Not(testing::IsEmpty()));

        for (const auto type : playedTypes(image))
            types.insert(type);
        for (const auto& effect : mainEffects(image))
            effects.insert(effect);
        const auto layers = enabledLayers(image);
        if (layers.size() > 1)
            layered.insert(preset.name);
        if (splitsTheKeyboard(image))
            split.insert(preset.name);
        // Either arpeggiator will do, the preset's own or that of a layer, but a disabled layer's
        // does not count.
        if (image.arp.enabled ||
            std::ranges::any_of(layers, [](const LAY_PRESET* layer) { return layer->arp.enabled; }))
            arpeggiated.insert(preset.name);
        if (routesAMacro(image))
            macros.insert(preset.name);
    }

    // The set holds each type once, so its size reaches the number of types only when every one is
    // played by some preset.
    EXPECT_EQ(types.size(), size_t(numOscillatorTypes));
    EXPECT_GE(categories.size(), 20u);
    EXPECT_THAT(layered, testing::Not(testing::IsEmpty()));
    EXPECT_THAT(split, testing::Not(testing::IsEmpty()));
    EXPECT_THAT(arpeggiated, testing::Not(testing::IsEmpty()));
    EXPECT_THAT(macros, testing::Not(testing::IsEmpty()));
    // Spelled as mainEffects gives them: a type's name for an insert, the slot id for any other
    // unit.
    for (const char* effect : {"delay", "reverb", "tg", "chorus", "distortion", "compressor"})
        EXPECT_TRUE(effects.contains(effect)) << effect;
}

TEST(LibraryContent, EveryTemplateHoldsWhatItsNameSays) {
    // One row for each template. The name serves twice, as the file's name and as the name stored
    // in the preset; a row that gives no layer count expects one layer.
    struct Template {
        const char* name;
        std::vector<OscillatorType> oscillators;
        size_t layers = 1;
    };
    const Template templates[] = {
        {"LD 1OSC", {virtualAnalog}},
        {"LD 2OSC", {virtualAnalog, virtualAnalog}},
        {"LD 2OSC X", {virtualAnalog, virtualAnalog}},
        {"LD 3OSC", {virtualAnalog, virtualAnalog, virtualAnalog}},
        {"LD 3OSC Layers", {virtualAnalog, virtualAnalog, virtualAnalog}, 3},
        {"LD 1WT", {wavetable}},
        {"LD 2WT", {wavetable, wavetable}},
        {"LD 2OSC + 2WT", {virtualAnalog, virtualAnalog, wavetable, wavetable}},
        {"LD 3WT + OSC", {wavetable, wavetable, wavetable, virtualAnalog}},
        {"FX Layer BandBoost", {virtualAnalog}},
    };
    const auto folder = fixture("../resources/templates");
    // The loop below goes by the table alone, so a template file added without a row would go
    // unnoticed but for this count.
    EXPECT_EQ(folder.getNumberOfChildFiles(juce::File::findFiles, "*.fxp"),
              int(std::size(templates)));

    for (const auto& expected : templates) {
        SCOPED_TRACE(expected.name);
        const auto preset = readPreset(folder.getChildFile(juce::String(expected.name) + ".fxp"));
        const auto& image = *preset.image;
        EXPECT_EQ(image.properties.name.view(), expected.name);
        // Compares order and repeats as well as kinds: "LD 3WT + OSC" needs three played wavetable
        // slots ahead of the virtualAnalog one.
        EXPECT_EQ(playedTypes(image), expected.oscillators);
        EXPECT_EQ(enabledLayers(image).size(), expected.layers);
    }

    // The table's rows for "LD 2OSC" and "LD 2OSC X" expect the same; the hard sync of the second
    // oscillator is what tells them apart.
    const auto crossed = readPreset(folder.getChildFile("LD 2OSC X.fxp"));
    EXPECT_NE(crossed.image->oscillators[1].hardSync, 0);

    const auto boosted = readPreset(folder.getChildFile("FX Layer BandBoost.fxp"));
    const int group = boosted.image->layers[0].properties.fxGroup;
    // Both limits come before the group is used as an index, where a negative number would turn
    // into a huge size_t. The main group is shut out too: the boost has to sit in a group other
    // than the main one.
    ASSERT_GE(group, 0);
    ASSERT_LT(group, mainFxGroup);
    const auto& own = boosted.image->fxGroups[size_t(group)];
    EXPECT_TRUE(own.properties.enabled);
    EXPECT_TRUE(OSHelpers::FX::isEnabled(own.chain, FXId::boost));
}

TEST(LibraryContent, TheCommittedTemplatesAreWhatTheirRecipesMakeNow) {
    const TempFolder made;
    juce::ChildProcess maker;
    ASSERT_TRUE(maker.start(juce::StringArray{product("lumar-sounds").getFullPathName(),
                                              "templates", made.file().getFullPathName()}));
    // Reads until the program closes its output, so that it cannot stall on a full pipe and has
    // done its writing before the exit code and the files are looked at.
    maker.readAllProcessOutput();
    ASSERT_EQ(maker.getExitCode(), 0u);

    const auto committed = fixture("../resources/templates");
    const auto files = made.file().findChildFiles(juce::File::findFiles, false, "*.fxp");
    // The loop goes through the freshly made files only. A committed template that no recipe makes
    // any more is caught by this count.
    EXPECT_EQ(files.size(), committed.getNumberOfChildFiles(juce::File::findFiles, "*.fxp"));
    for (const auto& file : files) {
        SCOPED_TRACE(file.getFileName().toStdString());
        const auto counterpart = committed.getChildFile(file.getFileName());
        EXPECT_TRUE(counterpart.existsAsFile() && file.hasIdenticalContentTo(counterpart))
            << "run lumar-sounds templates resources/templates and commit what it writes";
    }
}

TEST(LibraryContent, TheMadeSamplesAreLoopedOrOneShotAsTheirSoundsNeed) {
    // The library folder is a setting of the whole process, and loadSample finds the names below
    // through it. The former one is kept to be put back for the tests that follow.
    const auto formerLibrary = Paths::libraryFolder();
    Paths::setLibraryFolder(product("library"));
    struct Multisample {
        const char* name;
        bool looped, stereo;
    };
    constexpr Multisample multisamples[] = {
        {"L5 Factory Presets/Glass Keys", true, false},
        {"L5 Factory Presets/Warm Pad", true, true},
        {"L5 Factory Presets/Nylon Pluck", false, false},
        {"L5 Factory Presets/Analog Kit", false, false},
        {"L5 Factory Presets/Breakbeat 120", true, false},
    };
    for (const auto& [name, looped, stereo] : multisamples) {
        SCOPED_TRACE(name);
        const auto loaded = loadSample({.name = name});
        ASSERT_TRUE(loaded.multisample);
        const auto zones = loaded.multisample->getZones(0);
        // A multisample without zones would otherwise pass, since the loop below checks each zone
        // and would find none.
        ASSERT_THAT(zones, testing::Not(testing::IsEmpty()));
        for (const auto& zone : zones) {
            EXPECT_EQ(zone.looped, looped);
            EXPECT_EQ(zone.stereo, stereo);
        }
    }
    // The pieces of the kit lie on keys of their own.
    const auto kit = loadSample({.name = "L5 Factory Presets/Analog Kit"});
    ASSERT_TRUE(kit.multisample);
    // The loop above would accept a kit made of a single zone over the whole keyboard. Keys 36 and
    // 38 must therefore lead to different zones.
    EXPECT_NE(kit.multisample->zoneForKey(0, 36), kit.multisample->zoneForKey(0, 38));

    for (const char* name :
         {"Rom4WT/&Basic Shapes", "Rom4WT/&Harmonic Sweep", "Rom4WT/&Vocal Formants"}) {
        SCOPED_TRACE(name);
        // Asked for as a wavetable, the sample is expected in the result's wavetable member, not
        // in the multisample read above.
        const auto loaded = loadSample({.name = name, .use = SampleUse::wavetable});
        ASSERT_TRUE(loaded.wavetable);
        // A single frame would leave no other to move to, so each table needs two or more.
        EXPECT_GT(loaded.wavetable->getNumFrames(), 1);
    }
    Paths::setLibraryFolder(formerLibrary);
}

} // namespace
} // namespace Kivo::test
