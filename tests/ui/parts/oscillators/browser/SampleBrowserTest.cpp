/*
 * Checks the text functions behind the sample browser, with no engine or window. A typed search is
 * split into source words and sample words, and that one result drives the filters of both lists.
 * The remaining cases cover the order in which sources are arranged and the names shown for
 * wavetables.
 */
#include "ui/parts/oscillators/browser/GUI_SampleBrowser.h"

#include <gtest/gtest.h>

namespace OSHelpers::Samples {
namespace {

const juce::StringArray sources{"All Samples", "---",  "User Samples", "---",
                                "Drums",       "Keys", "Pads"};
const juce::StringArray samples{"Drums/Kick", "Drums/Snare", "Keys/Rhodes", "Pads/Warm Keys",
                                "User Samples/My Kick"};

TEST(SampleSearch, SplitsSourceAndSampleWords) {
    struct Case {
        const char* text;
        const char* sources;
        const char* samples;
    };
    // Only a leading slash opens the source part, which ends at the first space. Without it the
    // whole text searches the samples, and a leading space is kept.
    for (const auto& c :
         {Case{"/", "", ""}, Case{"/dru", "dru", ""}, Case{"/dru ki", "dru", "ki"},
          Case{"kick", "", "kick"}, Case{" kick", "", " kick"}, Case{"/ keys", "", "keys"}}) {
        const auto search = parseSampleSearch(c.text);
        EXPECT_EQ(search.sources, c.sources) << c.text;
        EXPECT_EQ(search.samples, c.samples) << c.text;
    }
}

TEST(SampleSearch, FiltersBothLists) {
    struct Case {
        const char* text;
        juce::StringArray sources, samples;
    };
    // Sample words are compared with the part after the slash only: "keys" finds "Pads/Warm Keys"
    // but not "Keys/Rhodes". "All Samples" survives a source search that it doesn't match.
    const Case cases[] = {
        {"/", sources, samples},
        {"/dru", {"All Samples", "---", "Drums"}, {"Drums/Kick", "Drums/Snare"}},
        {"/dru sn", {"All Samples", "---", "Drums"}, {"Drums/Snare"}},
        {"kick", sources, {"Drums/Kick", "User Samples/My Kick"}},
        {"keys", sources, {"Pads/Warm Keys"}},
    };
    for (const auto& c : cases) {
        const auto search = parseSampleSearch(c.text);
        EXPECT_EQ(filterSourceEntries(sources, search), c.sources) << c.text;
        EXPECT_EQ(filterSampleEntries(samples, search), c.samples) << c.text;
    }
}

TEST(SampleSources, FavouritesComeFirstInTheirOwnGroup) {
    // Numbers in names sort by value, so 9 comes before 10. A favourite that matches no pack adds
    // neither a group nor a separator.
    EXPECT_EQ(arrangeSources({"Pads", "Drums 10", "Drums 9"}, {}),
              (juce::StringArray{"All Samples", "---", "User Samples", "---", "Drums 9", "Drums 10",
                                 "Pads"}));
    EXPECT_EQ(
        arrangeSources({"Pads", "Drums"}, {"pads"}),
        (juce::StringArray{"All Samples", "---", "User Samples", "---", "Pads", "---", "Drums"}));
    EXPECT_EQ(arrangeSources({}, {"pads"}),
              (juce::StringArray{"All Samples", "---", "User Samples"}));
}

TEST(SampleSources, WavetableNamesLoseTheirMarker) {
    // The first marker is dropped and the second becomes a colon and a space.
    EXPECT_EQ(wavetableShownName("&Basic&Saw"), "Basic: Saw");
    EXPECT_EQ(wavetableShownName("&"), "");
}

} // namespace
} // namespace OSHelpers::Samples
