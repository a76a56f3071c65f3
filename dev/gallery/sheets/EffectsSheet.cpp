// The effect panels of the main group and of group 4, bound to an engine that plays a held chord:
// what a control changes is heard. The main group's units are switched on, group 4's are off.

#include "engine/LumarAudioProcessor.h"
#include "gallery/PanelContext.h"
#include "gallery/Sheet.h"
#include "gallery/sheets/LivePlayback.h"
#include "model/effects/ChainEditing.h"
#include "ui/pages/effects/EffectPanelFrame.h"
#include "ui/pages/effects/EffectPanels.h"
#include "ui/pages/effects/GUI_FX_Base.h"

#include <span>
#include <vector>

namespace Kivo::gallery {
namespace {

using OSHelpers::FX::FXId;

constexpr int chord[] = {48, 55, 60, 64, 67};
constexpr int velocity = 90;
constexpr int otherGroup = 3;

/// One panel of a sheet, placed by the sheet's document under `id`.
struct Shown {
    const char* id;
    FXId unit;
    int group;
};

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

constexpr Shown delays[] = {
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

constexpr Shown dynamics[] = {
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

constexpr Shown equalisers[] = {
    {"mainEq1", FXId::eq1, mainFxGroup},       {"groupEq1", FXId::eq1, otherGroup},
    {"mainEq2", FXId::eq2, mainFxGroup},       {"mainEq3", FXId::eq3, mainFxGroup},
    {"mainFilter", FXId::filter, mainFxGroup}, {"groupFilter", FXId::filter, otherGroup},
};

struct Engine {
    explicit Engine(std::span<const Shown> shown) {
        processor->prepareToPlay(LivePlayback::sampleRate, LivePlayback::blockSize);
        auto& image = processor->getEngine().preset;
        for (const auto& panel : shown)
            if (panel.group == mainFxGroup)
                OSHelpers::FX::addToChain(image.mainGroup().chain, panel.unit);
        image.mainGroup().chain.reverb.shimmer = 1;
        processor->getEngine().update();
    }

    std::unique_ptr<LumarAudioProcessor> processor = std::make_unique<LumarAudioProcessor>(false);
    PanelContext context{*processor};
};

class EffectsSheet : private Engine, public Sheet, private juce::Timer {
public:
    EffectsSheet(const char* document, std::span<const Shown> shown)
        : Engine(shown), Sheet(document), playback(*processor, chord, velocity) {
        addHeading("playing", "Main effects, playing");
        addHeading("off", "Group 4, switched off");
        for (const auto& panel : shown)
            frames.push_back(&adopt(panel.id, std::make_unique<EffectPanelFrame>(
                                                  createEffectPanel(context, PageId::routing,
                                                                    panel.unit, panel.group, 0),
                                                  getEffectLayoutDocument(panel.unit))));
        startTimerHz(refreshHz);
    }

    ~EffectsSheet() override { stopTimer(); }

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
