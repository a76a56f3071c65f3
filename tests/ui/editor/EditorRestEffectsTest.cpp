// Every effect picture in its panel, in the main effects beside the librarian, after the editor
// has rested a minute: a note shows in it within a frame of when it shows in an editor that never
// rested, and it then shows what that editor's does. The same when the note before the rest played
// while another page was shown, so that the picture holds its level until it is shown again.

#include "model/effects/ChainEditing.h"
#include "model/effects/InsertTypes.h"
#include "ui/editor/EditorRestFixture.h"
#include "ui/parts/effects/GUI_FX_Base.h"

#include <cctype>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace Kivo::test {
namespace {

using OSHelpers::FX::FXId;

/// What the main effects hold: an insert type in the first slot, or a unit of its own.
struct Kind {
    std::string name;
    std::optional<InsertType> insert;
    FXId unit = FXId::insert1;
    /// Whether its animation moves at every drawing even at its floor: a sway, a scrolling wave,
    /// noise, a turning record. Its phase in an editor that never rested has moved on by every
    /// drawing of the rest, so only what it shows of the level compares.
    bool movesByItself = false;
};

void PrintTo(const Kind& kind, std::ostream* out) {
    *out << kind.name;
}

std::vector<Kind> everyKind() {
    // Their pages show dials alone.
    const std::set<std::string> withoutPicture{"achorus",  "aensemble1",  "aensemble2",
                                               "aflanger", "aphaser2",    "tool",
                                               "puncher",  "bucket delay"};
    const std::set<std::string> moving{"chorus",    "flanger",    "ensemble",  "aphaser",
                                       "degrader",  "distortion", "ringmod",   "talkbox",
                                       "overdrive", "noise",      "razor",     "magnetic",
                                       "fuzzer",    "tube",       "vinylizer", "vowel filter"};
    std::vector<Kind> kinds;
    for (const auto& row : insertTypes)
        kinds.push_back({.name = row.id, .insert = row.type});
    for (int id = 0; id < OSHelpers::FX::numFXIds; ++id)
        if (const auto unit = FXId(id); !OSHelpers::FX::isInsert(unit))
            kinds.push_back({.name = std::string(OSHelpers::FX::getSlotId(unit)), .unit = unit});
    std::erase_if(kinds, [&](const Kind& kind) { return withoutPicture.contains(kind.name); });
    for (auto& kind : kinds)
        kind.movesByItself = moving.contains(kind.name);
    return kinds;
}

/// How long the first note plays: long enough for its tail to ring in every picture.
constexpr int notesFrames = 30;
/// The frames watched after the note: long enough for every picture to have shown it, the
/// particles' sparks included, which come only once a grain has read the note.
constexpr int framesAfterNote = 150;
/// How far the share of a moving picture that is drawn may differ from the editor awake's: two
/// phases of a sway differ by up to 9 %, a level at its floor from one a note shows by several
/// times.
constexpr double coverageTolerance = 0.2;

/// A picture of the panel as its window shows it: painted again only where something asked for
/// it, as a window does, so that what shows is what the user sees.
struct Shown {
    juce::Component* picture;
    juce::Image image;
};

/// The pictures that the panel's ticks draw, and the level histories.
std::vector<Shown> picturesIn(juce::Component& panel) {
    std::vector<Shown> shown;
    const juce::StringArray names{"vis",   "vis1",     "vis2",        "histogram",
                                  "scope", "spectrum", "spectrogram", "vector"};
    const std::function<void(juce::Component&)> visit = [&](juce::Component& component) {
        if (names.contains(component.getName()) && component.isShowing() &&
            !component.getBounds().isEmpty())
            shown.push_back({&component, {}});
        for (auto* child : component.getChildren())
            visit(*child);
    };
    visit(panel);
    return shown;
}

/// Paints what the last frame asked the window to paint of the pictures.
void paintAsked(Instance& instance, std::vector<Shown>& pictures) {
    auto& window = instance.window;
    for (auto& [picture, image] : pictures) {
        const auto area = window.getLocalArea(picture, picture->getLocalBounds());
        if (image.isValid() && std::ranges::none_of(window.repaints, [&](auto repainted) {
                return repainted.intersects(area);
            }))
            continue;
        image = juce::Image(juce::Image::ARGB, picture->getWidth(), picture->getHeight(), true,
                            juce::SoftwareImageType());
        juce::Graphics g(image);
        picture->paintEntireComponent(g, false);
    }
    window.repaints.clear();
}

/// The share of the picture that is drawn: the sum of its pixels' opacity, in whole pixels. Two
/// drawings of one level at different phases of their animation cover about as much.
double coverage(const juce::Image& image) {
    double covered = 0.0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            covered += image.getPixelAt(x, y).getFloatAlpha();
    return covered;
}

/// How the editors live through the note before the rest.
enum class Scene {
    shown,   ///< its picture shown
    limited, ///< the same with "Limit animations" on
    /// another page shown, and the picture's only once the editor has rested
    hiddenDuringNote,
};

std::string sceneName(Scene scene) {
    switch (scene) {
    case Scene::shown:
        return "";
    case Scene::limited:
        return "Limited";
    case Scene::hiddenDuringNote:
        return "HiddenDuringNote";
    }
    return "";
}

struct EditorRestEffects : testing::TestWithParam<std::tuple<Kind, Scene>> {};

TEST_P(EditorRestEffects, ANoteAfterAMinuteShowsInThePictureWithinAFrameAsInAnEditorAwake) {
    const auto& [kind, scene] = GetParam();
    const bool limited = scene == Scene::limited, hidden = scene == Scene::hiddenDuringNote;
    Instance resting, awake;
    const juce::ScopedValueSetter<bool> limitResting(
        resting.engine().getSharedSettings().limitAnimations, limited);
    const juce::ScopedValueSetter<bool> limitAwake(
        awake.engine().getSharedSettings().limitAnimations, limited);
    const FrameClock clock;
    Instance* const instances[] = {&resting, &awake};
    std::vector<Shown> pictures[std::size(instances)];
    for (auto* instance : instances) {
        auto& chain = instance->engine().image().fxGroups[size_t(fxGroupIndex(mainFxGroup))].chain;
        if (kind.insert) {
            chain.inserts[0].properties.type = *kind.insert;
            chain.inserts[0].properties.enabled = 1;
        }
        OSHelpers::FX::addToChain(chain, kind.unit);
        instance->engine().update();
        instance->front().refreshAll();
        instance->front().showPage(PageId::librarian);
        FrameClock::give(*instance->editor);
    }
    // The panels are made again as their page is shown.
    const auto findPictures = [&] {
        pumpMessages(100); // the commits that the showing queued
        for (size_t i = 0; i < std::size(instances); ++i) {
            auto* panel = findShowing<GUI_FX_Base>(instances[i]->page(PageId::librarian));
            ASSERT_NE(panel, nullptr) << kind.name;
            pictures[i] = picturesIn(*panel);
            ASSERT_FALSE(pictures[i].empty()) << kind.name << " shows no picture";
        }
    };
    findPictures();
    if (HasFatalFailure())
        return;
    const auto frames = [&](int count, juce::MidiBuffer midi = {}, bool asItsClocks = false) {
        for (int i = 0; i < count; ++i) {
            framesSideBySide(resting, awake, 1, i == 0 ? midi : juce::MidiBuffer{}, asItsClocks);
            for (size_t each = 0; each < std::size(instances); ++each)
                paintAsked(*instances[each], pictures[each]);
        }
    };
    const auto named = [&](size_t p) {
        return kind.name + " " + pictures[0][p].picture->getName().toStdString();
    };

    // A note and its tail, then a minute of rest, which has let every picture fall to its floor
    // before the editor rested; a picture hidden meanwhile falls once it is shown again.
    const auto showEach = [&](PageId page) {
        for (auto* instance : instances)
            instance->front().showPage(page);
    };
    if (hidden) {
        showEach(PageId::layers);
        for (auto& shown : pictures)
            shown.clear();
    }
    frames(notesFrames, noteOn());
    frames(1, allNotesOff());
    frames(ticksPerMinute, {}, true);
    if (hidden) {
        ASSERT_TRUE(resting.front().isAsleep()) << kind.name;
        showEach(PageId::librarian);
        findPictures();
        if (HasFatalFailure())
            return;
        frames(ticksPerMinute, {}, true);
    }
    ASSERT_TRUE(resting.front().isAsleep()) << kind.name;
    std::vector<juce::Image> atRest[std::size(instances)];
    for (size_t i = 0; i < std::size(instances); ++i)
        for (auto& shown : pictures[i])
            atRest[i].push_back(shown.image);
    // What shows of a picture as in the editor awake: the same pixels, or for one that moves by
    // itself as much of it drawn.
    const auto expectAsAwake = [&](size_t p, const juce::Image& shown, const juce::Image& never,
                                   const std::string& when) {
        if (!kind.movesByItself) {
            EXPECT_LE(differingPixels(shown, never), clockPixels)
                << named(p) << " " << when << " at " << whereDiffering(shown, never).toString();
            return;
        }
        const double covered = coverage(shown), coveredNever = coverage(never);
        EXPECT_NEAR(covered, coveredNever, coverageTolerance * std::max(covered, coveredNever))
            << named(p) << " " << when << ": as much drawn as in the editor awake";
    };
    for (size_t p = 0; p < pictures[0].size(); ++p)
        expectAsAwake(p, atRest[0][p], atRest[1][p], "at rest");

    std::vector<std::optional<int>> shownAt[std::size(instances)];
    for (auto& each : shownAt)
        each.resize(pictures[0].size());
    for (int frame = 0; frame < framesAfterNote; ++frame) {
        frames(1, frame == 0 ? noteOn() : juce::MidiBuffer{});
        for (size_t i = 0; i < std::size(instances); ++i)
            for (size_t p = 0; p < pictures[i].size(); ++p)
                if (!shownAt[i][p] &&
                    differingPixels(atRest[i][p], pictures[i][p].image) > clockPixels)
                    shownAt[i][p] = frame;
        for (size_t p = 0; p < pictures[0].size(); ++p)
            expectAsAwake(p, pictures[0][p].image, pictures[1][p].image,
                          "at frame " + std::to_string(frame));
    }
    for (size_t p = 0; p < pictures[0].size(); ++p) {
        if (!shownAt[1][p])
            continue;
        ASSERT_TRUE(shownAt[0][p]) << named(p) << " never showed the note after the rest";
        EXPECT_LE(*shownAt[0][p], *shownAt[1][p] + 1)
            << named(p) << " showed the note at frame " << *shownAt[0][p]
            << ", the editor awake at frame " << *shownAt[1][p];
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPicture, EditorRestEffects,
                         testing::Combine(testing::ValuesIn(everyKind()),
                                          testing::Values(Scene::shown, Scene::limited,
                                                          Scene::hiddenDuringNote)),
                         [](const auto& info) {
                             auto name = std::get<0>(info.param).name;
                             std::erase_if(name, [](char c) { return !std::isalnum(c); });
                             return name + sceneName(std::get<1>(info.param));
                         });

} // namespace
} // namespace Kivo::test
