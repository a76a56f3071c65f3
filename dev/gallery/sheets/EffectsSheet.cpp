// The effect panels of the main group and of group 4, bound to an engine that plays a held chord:
// what a control changes is heard. The main group's units are switched on, group 4's are off. The
// insert sheets show every insert type's page, the first five playing in the main group's slots,
// the others in group 4's, switched on but silent.

#include "engine/LumarAudioProcessor.h"
#include "gallery/PanelContext.h"
#include "gallery/Sheet.h"
#include "gallery/sheets/LivePlayback.h"
#include "model/effects/ChainEditing.h"
#include "ui/parts/effects/EffectPanelFrame.h"
#include "ui/parts/effects/EffectPanels.h"
#include "ui/parts/effects/GUI_FX_Base.h"
#include "ui/widgets/visuals/DisplayFlagClaim.h"

#include <optional>
#include <vector>

namespace Kivo::gallery {
namespace {

using OSHelpers::FX::FXId;

constexpr int chord[] = {48, 55, 60, 64, 67};
constexpr int velocity = 90;
// Groups count from 0, so this is the one that the headings call group 4.
constexpr int otherGroup = 3;

/// One panel of a sheet, placed by the sheet's document under `id`; an insert slot plays `type`.
struct Shown {
    juce::String id;
    // For an insert this is the id of the slot, and the effect playing in it comes from `type`.
    FXId unit;
    int group;
    // Empty for the fixed units. Engine uses this to choose between filling an insert slot and
    // adding a unit to the chain.
    std::optional<InsertType> type = {};
    // Handed to createEffectPanel; insertPanels sets it to the slot's index.
    int position = 0;
};

// The ids must match those in the list that follows. Main group panels stand at x 56 and group 4's
// at x 580, and each heading is placed above the first panel of its column.
constexpr char delaysDocument[] = R"json({ "components": [
    { "id": "mainReverb", "x": 56, "y": 80, "w": 434, "h": 202 },
    { "id": "groupReverb", "x": 580, "y": 80, "w": 434, "h": 202 },
    { "id": "mainDelay", "x": 56, "y": 300, "w": 434, "h": 151 },
    { "id": "groupDelay", "x": 580, "y": 300, "w": 434, "h": 151 },
    { "id": "mainBbd", "x": 56, "y": 470, "w": 434, "h": 104 },
    { "id": "groupBbd", "x": 580, "y": 470, "w": 434, "h": 104 },
    { "id": "playing", "macro": "above(mainReverb)" },
    { "id": "off", "macro": "above(groupReverb)" }
] })json";

// Engine walks this list from the front, so the main group's units are added to the chain in the
// order given here. Group 4's entries are shown without being added.
const std::vector<Shown> delays = {
    {"mainReverb", FXId::reverb, mainFxGroup},   {"groupReverb", FXId::reverb, otherGroup},
    {"mainDelay", FXId::delay, mainFxGroup},     {"groupDelay", FXId::delay, otherGroup},
    {"mainBbd", FXId::bucketDelay, mainFxGroup}, {"groupBbd", FXId::bucketDelay, otherGroup},
};

constexpr char dynamicsDocument[] = R"json({ "components": [
    { "id": "mainDucker", "x": 56, "y": 80, "w": 434, "h": 151 },
    { "id": "groupDucker", "x": 580, "y": 80, "w": 434, "h": 151 },
    { "id": "mainFollower", "x": 56, "y": 250, "w": 434, "h": 151 },
    { "id": "groupFollower", "x": 580, "y": 250, "w": 434, "h": 151 },
    { "id": "mainBoost", "x": 56, "y": 420, "w": 434, "h": 151 },
    { "id": "groupBoost", "x": 580, "y": 420, "w": 434, "h": 151 },
    { "id": "playing", "macro": "above(mainDucker)" },
    { "id": "off", "macro": "above(groupDucker)" }
] })json";

const std::vector<Shown> dynamics = {
    {"mainDucker", FXId::ducker, mainFxGroup},     {"groupDucker", FXId::ducker, otherGroup},
    {"mainFollower", FXId::follower, mainFxGroup}, {"groupFollower", FXId::follower, otherGroup},
    {"mainBoost", FXId::boost, mainFxGroup},       {"groupBoost", FXId::boost, otherGroup},
};

constexpr char equaliserDocument[] = R"json({ "components": [
    { "id": "mainEq1", "x": 56, "y": 80, "w": 434, "h": 151 },
    { "id": "groupEq1", "x": 580, "y": 80, "w": 434, "h": 151 },
    { "id": "mainEq2", "x": 56, "y": 250, "w": 434, "h": 151 },
    { "id": "mainEq3", "x": 580, "y": 250, "w": 434, "h": 151 },
    { "id": "mainFilter", "x": 56, "y": 420, "w": 434, "h": 104 },
    { "id": "groupFilter", "x": 580, "y": 420, "w": 434, "h": 104 },
    { "id": "playing", "macro": "above(mainEq1)" },
    { "id": "off", "macro": "above(groupEq1)" }
] })json";

// Here the main group has three equalisers and group 4 one, so mainEq3 takes the second row on the
// right.
const std::vector<Shown> equalisers = {
    {"mainEq1", FXId::eq1, mainFxGroup},       {"groupEq1", FXId::eq1, otherGroup},
    {"mainEq2", FXId::eq2, mainFxGroup},       {"mainEq3", FXId::eq3, mainFxGroup},
    {"mainFilter", FXId::filter, mainFxGroup}, {"groupFilter", FXId::filter, otherGroup},
};

constexpr char unitsDocument[] = R"json({ "components": [
    { "id": "otter", "x": 56, "y": 80, "w": 434, "h": 207 },
    { "id": "vinylizer", "x": 56, "y": 320, "w": 434, "h": 253 },
    { "id": "particle", "x": 580, "y": 80, "w": 434, "h": 151 },
    { "id": "trancegate", "x": 580, "y": 252, "w": 434, "h": 202 },
    { "id": "vowel", "x": 580, "y": 476, "w": 434, "h": 151 },
    { "id": "playing", "macro": "above(otter)" },
    { "id": "off", "macro": "above(particle)" }
] })json";

// All five belong to the main group, which is why makeUnitEffectsSheet passes a second heading of
// its own.
const std::vector<Shown> units = {
    {"otter", FXId::otter, mainFxGroup},       {"vinylizer", FXId::vinylizer, mainFxGroup},
    {"particle", FXId::particle, mainFxGroup}, {"trancegate", FXId::tranceGate, mainFxGroup},
    {"vowel", FXId::vowelFilter, mainFxGroup},
};

constexpr char drawnDocument[] = R"json({ "components": [
    { "id": "mainGlitch", "x": 56, "y": 80, "w": 434, "h": 202 },
    { "id": "groupGlitch", "x": 580, "y": 80, "w": 434, "h": 202 },
    { "id": "mainImpulse", "x": 56, "y": 330, "w": 434, "h": 202 },
    { "id": "groupImpulse", "x": 580, "y": 330, "w": 434, "h": 202 },
    { "id": "playing", "macro": "above(mainGlitch)" },
    { "id": "off", "macro": "above(groupGlitch)" }
] })json";

const std::vector<Shown> drawn = {
    {"mainGlitch", FXId::glitch, mainFxGroup},
    {"groupGlitch", FXId::glitch, otherGroup},
    {"mainImpulse", FXId::impulse, mainFxGroup},
    {"groupImpulse", FXId::impulse, otherGroup},
};

constexpr int silentGroup = 3;
// The same columns, first row and width as in the written documents, so generated sheets line up
// with them.
constexpr int columnX[] = {56, 580};
constexpr int firstRowY = 80, rowGap = 22, panelWidth = 434;

/// How high each type's panel is, to stack them.
int heightOf(InsertType type) {
    using enum InsertType;
    switch (type) {
    case wahWah:
        return 155;
    case rotary:
        return 161;
    case analogChorus:
        return 168;
    case analogPhaser:
    case analogEnsemble2:
    case analogPhaser2:
    case analogCompressor:
    case analyzer:
        return 151;
    case tool:
    case puncher:
        return 30;
    // A type that is taller than this needs a case of its own. Otherwise insertDocument reserves
    // too little height and the next panel in the column overlaps it.
    default:
        return 104;
    }
}

/// `count` insert types from `first`, in two columns: each in a slot of its own.
std::vector<Shown> insertPanels(int first, int count) {
    std::vector<Shown> shown;
    for (int i = 0; i < count; ++i) {
        // The slot number starts again at 0 after the main group's slots are used up, and the
        // later panels go to group 4. With five slots, i = 7 lands in slot 2 of group 4. A count
        // above twice the number of slots would put two types in one slot, where the later one
        // wins.
        const int slot = i % numInsertSlots;
        shown.push_back({"panel" + juce::String(i), OSHelpers::FX::insertIds[size_t(slot)],
                         i < numInsertSlots ? mainFxGroup : silentGroup, InsertType(first + i),
                         slot});
    }
    return shown;
}

// Needs at least two panels, as the headings refer to panel0 and panel1, and a type in each, as
// the height is read from it.
juce::String insertDocument(const std::vector<Shown>& shown) {
    juce::String entries;
    // The next free y of each column. Panel 0 goes left, since a tie picks column 0, and panel 1
    // goes right, since the left has grown by then. If they are 155 and 104 high, the columns
    // continue at 257 and 206, so panel 2 goes right.
    int y[2] = {firstRowY, firstRowY};
    for (size_t i = 0; i < shown.size(); ++i) {
        // Each panel goes below the shorter column, so that the taller pages fit the sheet.
        const size_t column = y[1] < y[0] ? 1 : 0;
        const int height = heightOf(*shown[i].type);
        entries << "{ \"id\": \"" << shown[i].id << "\", \"x\": " << columnX[column]
                << ", \"y\": " << y[column] << ", \"w\": " << panelWidth << ", \"h\": " << height
                << " },\n";
        y[column] += height + rowGap;
    }
    // The panel entries each end in a comma, so the headings have to follow them to keep the JSON
    // valid.
    entries << R"json({ "id": "playing", "macro": "above(panel0)" },
{ "id": "off", "macro": "above(panel1)" })json";
    return "{ \"components\": [\n" + entries + "\n] }";
}

// Prepares the processor, writes the shown effects into its image and then updates the engine. It
// is a base class of the sheet so that all of this is done before a panel is created.
struct Engine {
    explicit Engine(const std::vector<Shown>& shown) {
        processor->prepareToPlay(LivePlayback::sampleRate, LivePlayback::blockSize);
        auto& image = processor->getEngine().image();
        for (const auto& panel : shown) {
            auto& chain = image.fxGroups[size_t(fxGroupIndex(panel.group))].chain;
            // An insert needs its slot filled as well as its place in the chain, and gets both in
            // either group. Of the other units only the main group's are added, which is what
            // leaves group 4's switched off.
            if (panel.type) {
                auto& slot = chain.inserts[size_t(OSHelpers::FX::getInsertIndex(panel.unit))];
                slot.properties = {.enabled = 1, .type = *panel.type};
                OSHelpers::FX::addToChain(chain, panel.unit);
            } else if (panel.group == mainFxGroup) {
                OSHelpers::FX::addToChain(chain, panel.unit);
            }
        }
        // Set for each sheet, including those that show neither reverb nor impulse; only the main
        // group is changed.
        image.mainGroup().chain.reverb.shimmer = 1;
        image.mainGroup().chain.impulse.envelopeOn = 1;
        // Comes after the last change to the image, so that the engine takes over all of them
        // together.
        processor->getEngine().update();
        // The pictures follow the levels along the chain, as in the routing inspector.
        for (const int group : {mainFxGroup, otherGroup})
            metering[group == mainFxGroup ? 0 : 1].claim(
                processor->getEngine().getFxGroupForDisplay(group).meters.metering);
    }

    // The order of these members matters. The context refers to the processor and is built after
    // it, and the metering claims are destroyed first, while the processor they were made on still
    // exists.
    std::unique_ptr<LumarAudioProcessor> processor = std::make_unique<LumarAudioProcessor>(false);
    PanelContext context{*processor};
    std::array<DisplayFlagClaim, 2> metering;
};

// Engine comes first among the bases, so the processor and context exist before the sheet and the
// playback, and outlast the panels that the sheet has adopted.
class EffectsSheet : private Engine, public Sheet, private juce::Timer {
public:
    EffectsSheet(const juce::String& document, const std::vector<Shown>& shown,
                 const juce::String& offHeading = "Group 4, switched off")
        : Engine(shown), Sheet(document), playback(*processor, chord, velocity) {
        addHeading("playing", "Main effects, playing");
        addHeading("off", offHeading);
        for (const auto& panel : shown)
            frames.push_back(&adopt(
                panel.id, std::make_unique<EffectPanelFrame>(createEffectPanel(
                              context, PageId::routing, panel.unit, panel.group, panel.position))));
        // Started last, when the list of frames is complete.
        startTimerHz(refreshHz);
    }

    /// Every insert type's page from `first` on.
    EffectsSheet(int first, int count) : EffectsSheet(insertPanels(first, count)) {}
    // The generated list and document are temporaries that last until the construction is over;
    // the panels are built from them in that time and the sheet keeps no reference to the list.
    explicit EffectsSheet(const std::vector<Shown>& shown)
        : EffectsSheet(insertDocument(shown), shown, "Group 4, switched on") {}

    // Ends the callbacks before the members that they use are destroyed.
    ~EffectsSheet() override { stopTimer(); }

private:
    static constexpr int refreshHz = 30;

    // Runs 30 times a second on the message thread and has each panel fetch its display state,
    // including those of group 4.
    void timerCallback() override {
        for (auto* frame : frames)
            frame->getPanel().updateDisplay();
    }

    LivePlayback playback;
    // Plain pointers for the timer; the frames themselves were handed over to the sheet through
    // adopt.
    std::vector<EffectPanelFrame*> frames;
};

} // namespace

std::unique_ptr<Sheet> makeDrawnEffectsSheet() {
    return std::make_unique<EffectsSheet>(drawnDocument, drawn);
}

std::unique_ptr<Sheet> makeUnitEffectsSheet() {
    return std::make_unique<EffectsSheet>(unitsDocument, units, "Main effects, playing");
}

// The arguments are the first type and the count. The four insert sheets continue one another: 0
// to 8, 9 to 18, 19 to 25 and 26 to 30. A change to one range has to be carried into the next, and
// each sum of first and i must be a value of InsertType.
std::unique_ptr<Sheet> makeInsertEffects1Sheet() {
    return std::make_unique<EffectsSheet>(0, 9);
}

std::unique_ptr<Sheet> makeInsertEffects2Sheet() {
    return std::make_unique<EffectsSheet>(9, 10);
}

std::unique_ptr<Sheet> makeInsertEffects3Sheet() {
    return std::make_unique<EffectsSheet>(19, 7);
}

std::unique_ptr<Sheet> makeInsertEffects4Sheet() {
    return std::make_unique<EffectsSheet>(26, 5);
}

std::unique_ptr<Sheet> makeDelayEffectsSheet() {
    return std::make_unique<EffectsSheet>(delaysDocument, delays);
}

std::unique_ptr<Sheet> makeEqualiserEffectsSheet() {
    return std::make_unique<EffectsSheet>(equaliserDocument, equalisers);
}

std::unique_ptr<Sheet> makeDynamicEffectsSheet() {
    return std::make_unique<EffectsSheet>(dynamicsDocument, dynamics);
}

} // namespace Kivo::gallery
