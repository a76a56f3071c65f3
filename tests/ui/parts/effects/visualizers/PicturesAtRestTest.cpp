// Every effect picture that its panel's tick draws, in its panel over a playing engine: a note
// makes it repaint, and once the sound has fallen silent and the picture stands, further ticks
// repaint nothing, neither it nor what lies beneath it; the next note makes it repaint again. A
// picture whose animation runs on in silence goes on repainting.

#include "ui/parts/effects/PanelFixture.h"
#include "ui/parts/effects/visualizers/InsertPictures.h"
#include "ui/widgets/ComponentSearch.h"
#include "ui/widgets/visuals/GUI_FX_Visualization.h"

#include <set>
#include <string>
#include <vector>

namespace Kivo::test {
namespace {

using OSHelpers::FX::FXId;

/// The ticks of the panel after a note until its picture stands: its level has fallen to the
/// floor well before, at a fiftieth a tick.
constexpr int ticksToStand = 600;
/// The ticks watched at rest: a second of the panel's ticks.
constexpr int ticksWatched = 60;
constexpr double tickSeconds = 1.0 / ticksWatched;
/// How long notes play before a picture must have shown them: a second, as the particles spark
/// only once grains of the note's level have started.
constexpr int ticksOfNotes = 60;

/// What is shown: an insert type in the first slot, or a unit of its own.
struct Shown {
    std::string name;
    std::optional<InsertType> insert;
    FXId unit = FXId::insert1;
    /// Whether the picture moves by itself in silence, as the turning record does.
    bool movesInSilence = false;
};

std::vector<Shown> everyTickedPicture() {
    // The pictures whose animations, by their drawing rules, move at every drawing even when the
    // level has fallen to its floor: a sway, a scrolling wave, noise, a turning record.
    const std::set<std::string> moving{"chorus",    "flanger",    "ensemble",  "aphaser",
                                       "degrader",  "distortion", "ringmod",   "talkbox",
                                       "overdrive", "noise",      "razor",     "magnetic",
                                       "fuzzer",    "tube",       "vinylizer", "vowelFilter"};
    // The phaser's picture repaints on its effect's news, not on the tick. The gate is left out:
    // the test's note leaves both its histories at 0.
    const std::set<std::string> notTicked{"phaser", "gate"};
    // The dynamics show their level and gain as histories.
    const std::set<std::string> histories{"compressor", "limiter", "acompressor"};
    std::vector<Shown> shown;
    for (const auto& row : insertTypes)
        if ((makeInsertPicture(row.type, nullptr, nullptr, nullptr).picture != nullptr ||
             histories.contains(row.id)) &&
            !notTicked.contains(row.id))
            shown.push_back({.name = row.id, .insert = row.type});
    for (const auto& [name, unit] : {std::pair("otter", FXId::otter),
                                     {"particle", FXId::particle},
                                     {"vinylizer", FXId::vinylizer},
                                     {"vowelFilter", FXId::vowelFilter},
                                     {"follower", FXId::follower}})
        shown.push_back({.name = name, .unit = unit});
    for (auto& each : shown)
        each.movesInSilence = moving.contains(each.name);
    return shown;
}

struct PictureAtRest : PanelTest, testing::WithParamInterface<Shown> {
    /// The pictures that the panel's tick draws: its pictures and level histories.
    static std::vector<juce::Component*> picturesOf(juce::Component& panel) {
        std::vector<juce::Component*> pictures;
        for (auto* child : findAllIn<juce::Component>(panel))
            if (juce::StringArray{"vis", "vis1", "vis2"}.contains(child->getName()) &&
                child->isVisible() && !child->getBounds().isEmpty())
                pictures.push_back(child);
        return pictures;
    }

    /// One tick of the panel, and the paint that the window would make of what it asked for.
    /// Whether it asked to paint any of the pictures again.
    bool tick() {
        skin.window.repaints.clear();
        panel->updateDisplay();
        bool asked = false;
        for (auto* picture : pictures) {
            const auto area = skin.window.getLocalArea(picture, picture->getLocalBounds());
            if (std::ranges::none_of(skin.window.repaints, [&](const auto& repainted) {
                    return repainted.intersects(area);
                }))
                continue;
            asked = true;
            juce::Image image(juce::Image::ARGB, picture->getWidth(), picture->getHeight(), true);
            juce::Graphics g(image);
            picture->paintEntireComponent(g, false);
        }
        return asked;
    }

    int ticksThatRepaint(int ticks) {
        int repainted = 0;
        for (int i = 0; i < ticks; ++i)
            repainted += tick() ? 1 : 0;
        return repainted;
    }

    GUI_FX_Base* panel = nullptr;
    std::vector<juce::Component*> pictures;
};

TEST_P(PictureAtRest, RepaintsNothingWhileItStandsAndAgainAtTheNextNote) {
    const auto& shown = GetParam();
    panel =
        shown.insert ? &showInsert(mainFxGroup, 0, *shown.insert) : &show(shown.unit, mainFxGroup);
    pictures = picturesOf(*panel);
    ASSERT_FALSE(pictures.empty());
    // As the inspector that shows the panel asks for them.
    engine().getFxGroupForDisplay(mainFxGroup).meters.metering = true;

    const auto expectRest = [&](const char* when) {
        ticksThatRepaint(ticksToStand);
        const int atRest = ticksThatRepaint(ticksWatched);
        if (shown.movesInSilence)
            EXPECT_GT(atRest, 0) << "it moves by itself " << when;
        else
            EXPECT_EQ(atRest, 0) << "it stands in silence " << when;
    };
    expectRest("before the first note");
    for (const char* note : {"the first note", "the next note"}) {
        // Notes a tick long, played as the ticks go by.
        int shownAt = -1;
        for (int i = 0; i < ticksOfNotes && shownAt < 0; ++i) {
            play(tickSeconds, tickSeconds);
            if (tick())
                shownAt = i;
        }
        EXPECT_GE(shownAt, 0) << note << " shows";
        play(10.0, 0.0);
        expectRest(note);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPicture, PictureAtRest, testing::ValuesIn(everyTickedPicture()),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace Kivo::test
