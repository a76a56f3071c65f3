/*
 * Fills a temporary folder with sample files and checks the names that the expansion and sample
 * caches list for it. Both caches look at the same samples folder, and the sample cache also gets
 * a user folder. Tests create files first and then scan, expansions before names, and repeat this
 * to see which lists are read again.
 */
#include "base/files/Files.h"
#include "base/files/Paths.h"
#include "framework/caches/ExpansionNameCache.h"
#include "framework/caches/SampleNameCache.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

namespace Kivo {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

std::vector<juce::String> listed(const juce::StringArray& names) {
    return {names.begin(), names.end()};
}

struct ContentNames : testing::Test {
    ContentNames() {
        expansions->addFolder(samples);
        names.addFolder(samples);
        names.addFolder(folder.file("User"));
    }

    void create(std::initializer_list<const char*> paths) const {
        for (const auto* path : paths)
            folder.file(path).create();
    }

    void scan() {
        expansions->scan();
        names.scan();
    }

    // Declared first, since samples is built from it, and so removed only after the caches are
    // destroyed.
    test::TempFolder folder;
    juce::File samples = folder.file("Samples");
    std::shared_ptr<ExpansionNameCache> expansions = ExpansionNameCache::getInstance();
    SampleNameCache names;
};

TEST_F(ContentNames, ListsBanksUnconvertedSamplesAndUserSets) {
    // Left out are the text file, the bank in a deeper folder, the hidden folder and the stray
    // bank beside the expansions. Kick.wav yields to &Kick.wav, and the wav folder Pad shares one
    // entry with Pad.lmr.
    create({"Samples/A/Piano 1.5.lmr", "Samples/A/Pad.lmr", "Samples/A/notes.txt",
            "Samples/A/deeper/Lost.lmr", "Samples/A/wav/&Kick.wav", "Samples/A/wav/Kick.wav",
            "Samples/A/wav/Pad/c3.wav", "Samples/A/wav/Choir/c3.wav", "Samples/B/Bass.lmr",
            "Samples/.cache/x.lmr", "Samples/stray.lmr", "User/Mine.sample",
            "User/Drums/Snare.sample"});
    scan();

    EXPECT_THAT(listed(expansions->getResults()), UnorderedElementsAre("A", "B"));
    EXPECT_THAT(listed(names.getNames("A")),
                UnorderedElementsAre("Piano 1.5", "Pad", "&Kick", "Choir"));
    EXPECT_THAT(listed(names.getNames("User Samples")), UnorderedElementsAre("Mine", "Snare"));
    EXPECT_TRUE(names.hasMarkerEntry("A"));
    EXPECT_FALSE(names.hasMarkerEntry("B"));

    create({"Samples/B/Later.lmr", "Samples/C/New.lmr", "User/Later.sample"});
    scan();
    EXPECT_THAT(listed(expansions->getResults()), UnorderedElementsAre("A", "B", "C"));
    // A second scan keeps the list of B as first read, while the user folder is read again and
    // grows from 2 to 3.
    EXPECT_THAT(listed(names.getNames("B")), ElementsAre("Bass"));
    EXPECT_EQ(names.getNames("User Samples").size(), 3);

    names.forgetExpansions();
    names.scan();
    EXPECT_THAT(listed(names.getNames("C")), ElementsAre("New"));
}

TEST_F(ContentNames, WorksWithoutAContentFolder) {
    create({"User/ Spaced.sample"});
    // Must exist before the scan, whose error message it collects.
    const test::LogCapture log;
    scan();

    EXPECT_THAT(listed(names.getNames("User Samples")), ElementsAre(" Spaced"));
    EXPECT_THAT(log.errors(), ElementsAre("Sample \"User Samples:  Spaced\" starts or ends with a "
                                          "space. Please rename sample"));
    EXPECT_EQ(names.getNames("OSC").size(), 10);
    EXPECT_EQ(names.getNames("OSC")[2], "BASIC_SINE");
    // Bank names are matched with their case: OSC has ten entries, osc none.
    EXPECT_TRUE(names.getNames("osc").isEmpty());
}

TEST_F(ContentNames, CorrectsTheCaseOfAFileAndItsExpansion) {
    // Twin and TWIN are two files only where the file system tells case apart.
    create({"Samples/Keys/Grand Piano.lmr", "Samples/Keys/Twin.lmr", "Samples/Keys/TWIN.lmr"});
    // Folder, name and extension are all corrected. An exact match wins over one that differs in
    // case, and a path with no match comes back as asked.
    const std::pair<juce::String, const char*> cases[] = {
        {"Keys/grand piano.lmr", "Keys/Grand Piano.lmr"},
        {"KEYS/Grand Piano.LMR", "Keys/Grand Piano.lmr"},
        {"Keys/Twin.lmr", "Keys/Twin.lmr"},
        {"Keys/TWIN.lmr", "Keys/TWIN.lmr"},
        {"Keys/absent.lmr", "Keys/absent.lmr"},
        {"Other/grand piano.lmr", "Other/grand piano.lmr"},
    };
    for (const auto& [asked, found] : cases)
        EXPECT_EQ(names.getCaseCorrectName(samples.getChildFile(asked)),
                  samples.getChildFile(found))
            << asked;
}

} // namespace
} // namespace Kivo
