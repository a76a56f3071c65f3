// The pages of the insert types, each in an insert slot's panel. The first five play in the main
// group's slots under a held chord; the others lie in group 4's slots, switched on but silent.

#include "engine/LumarAudioProcessor.h"
#include "gallery/PanelContext.h"
#include "gallery/Sheet.h"
#include "gallery/sheets/LivePlayback.h"
#include "model/effects/ChainEditing.h"
#include "ui/pages/effects/EffectPanelFrame.h"
#include "ui/pages/effects/EffectPanels.h"
#include "ui/pages/effects/GUI_FX_Base.h"

#include <vector>

namespace Kivo::gallery {
namespace {

using OSHelpers::FX::FXId;

// Shows real effect panels that are bound to a running engine. place() assigns a range of insert
// types to slots and screen positions, and that one list then drives both the engine setup and the
// layout document, so the panels and the slots they edit agree. The sheet builds the panels on the
// prepared engine, plays a held chord through it and refreshes the displays from a timer.
constexpr int chord[] = {48, 55, 60, 64, 67};
constexpr int velocity = 90;
// Groups count from 0 here, so 3 is the one headed "Group 4".
constexpr int silentGroup = 3;
constexpr int columnX[] = {56, 580};
constexpr int firstRowY = 80, rowGap = 22;

/// How high each type's panel is, to stack them.
int heightOf(InsertType type) {
    using enum InsertType;
    // Types without a case of their own get 104 pixels. A new type with a taller panel needs a
    // case, or it would overlap the next one in its column.
    switch (type) {
    case wahWah:
        return 155;
    case rotary:
        return 161;
    case analogChorus:
        return 168;
    case analogEnsemble2:
    case analogPhaser2:
    case analogCompressor:
    case analyzer:
        return 151;
    case tool:
    case puncher:
        return 30;
    default:
        return 104;
    }
}

/// Where the n-th panel of a sheet goes, and in which slot it plays.
struct Placed {
    InsertType type;
    int group, slot;
    juce::Rectangle<int> bounds;
};

// Panels alternate between the left and right column, and each column keeps its own running y. A
// panel of 104 at the top, y = 80, puts the next in that column at 80 + 104 + 22 = 206. The first
// numInsertSlots panels go to the main group and the rest start again from slot 0 in the silent
// group, so a count above twice numInsertSlots would use a slot twice.
std::vector<Placed> place(int first, int count) {
    std::vector<Placed> placed;
    int y[2] = {firstRowY, firstRowY};
    for (int i = 0; i < count; ++i) {
        const auto type = InsertType(first + i);
        const int column = i % 2;
        const bool playing = i < numInsertSlots;
        placed.push_back({type,
                          playing ? mainFxGroup : silentGroup,
                          i % numInsertSlots,
                          {columnX[column], y[column], 434, heightOf(type)}});
        y[column] += heightOf(type) + rowGap;
    }
    return placed;
}

// Names the panels "panel0", "panel1" and so on, the ids that the sheet's constructor builds again
// when it adopts them.
juce::String documentFor(const std::vector<Placed>& placed) {
    juce::String entries;
    for (size_t i = 0; i < placed.size(); ++i) {
        const auto& b = placed[i].bounds;
        entries << "{ \"id\": \"panel" << int(i) << "\", \"x\": " << b.getX()
                << ", \"y\": " << b.getY() << ", \"w\": " << b.getWidth()
                << ", \"h\": " << b.getHeight() << " },\n";
    }
    // The two headings come last, so every panel entry can end with a comma and the JSON stays
    // valid. They stand above the first panel of each column, which takes at least two panels.
    entries << R"json({ "id": "playing", "macro": "above(panel0)" },
{ "id": "silent", "macro": "above(panel1)" })json";
    return "{ \"components\": [\n" + entries + "\n] }";
}

// Sets up the processor and its slots before any panel exists.
struct Engine {
    explicit Engine(const std::vector<Placed>& placed) {
        processor->prepareToPlay(LivePlayback::sampleRate, LivePlayback::blockSize);
        auto& image = processor->getEngine().preset;
        for (const auto& panel : placed) {
            auto& chain = image.fxGroups[size_t(fxGroupIndex(panel.group))].chain;
            auto& slot = chain.inserts[size_t(panel.slot)];
            slot.properties.enabled = 1;
            slot.properties.type = panel.type;
            OSHelpers::FX::addToChain(chain, OSHelpers::FX::insertIds[size_t(panel.slot)]);
        }
        // Called once after all slots are written, so the engine takes up the finished chains.
        processor->getEngine().update();
    }

    std::unique_ptr<LumarAudioProcessor> processor = std::make_unique<LumarAudioProcessor>(false);
    // Has to stay below processor, which it is initialised from; members are built in the order of
    // declaration.
    PanelContext context{*processor};
};

// Engine comes first among the bases so that it is built before the sheet and destroyed after it.
// The panels refer to its context and would otherwise outlive it.
class InsertsSheet : private Engine, public Sheet, private juce::Timer {
public:
    explicit InsertsSheet(const std::vector<Placed>& placed)
        : Engine(placed), Sheet(documentFor(placed)), playback(*processor, chord, velocity) {
        addHeading("playing", "Main effects, playing");
        addHeading("silent", "Group 4");
        for (size_t i = 0; i < placed.size(); ++i) {
            auto panel = createEffectPanel(context, PageId::routing,
                                           OSHelpers::FX::insertIds[size_t(placed[i].slot)],
                                           placed[i].group, placed[i].slot);
            // The sheet takes over the frame; frames keeps only a plain pointer for the timer.
            frames.push_back(&adopt("panel" + juce::String(int(i)),
                                    std::make_unique<EffectPanelFrame>(std::move(panel))));
        }
        startTimerHz(refreshHz);
    }

    // Stops the callbacks before the members go, as timerCallback() walks frames.
    ~InsertsSheet() override { stopTimer(); }

private:
    static constexpr int refreshHz = 30;

    void timerCallback() override {
        for (auto* frame : frames)
            frame->getPanel().updateDisplay();
    }

    LivePlayback playback;
    std::vector<EffectPanelFrame*> frames;
};

} // namespace

// The four sheets take consecutive ranges of the type numbers, 0 to 9, 10 to 19, 20 to 25 and 26
// to 30, so a changed count shifts the start of the next one.
std::unique_ptr<Sheet> makeInsertEffects1Sheet() {
    return std::make_unique<InsertsSheet>(place(0, 10));
}

std::unique_ptr<Sheet> makeInsertEffects2Sheet() {
    return std::make_unique<InsertsSheet>(place(10, 10));
}

std::unique_ptr<Sheet> makeInsertEffects3Sheet() {
    return std::make_unique<InsertsSheet>(place(20, 6));
}

std::unique_ptr<Sheet> makeInsertEffects4Sheet() {
    return std::make_unique<InsertsSheet>(place(26, 5));
}

} // namespace Kivo::gallery
