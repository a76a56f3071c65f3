// The effect panels of the main group and of group 4, bound to an engine that plays a held chord:
// what a control changes is heard. The first of each unit is switched on, the second off.

#include "engine/LumarAudioProcessor.h"
#include "gallery/PanelContext.h"
#include "gallery/Sheet.h"
#include "gallery/sheets/LivePlayback.h"
#include "model/effects/ChainEditing.h"
#include "ui/pages/effects/EffectPanelFrame.h"
#include "ui/pages/effects/EffectPanels.h"
#include "ui/pages/effects/GUI_FX_Base.h"

namespace Kivo::gallery {
namespace {

constexpr char effectsDocument[] = R"json({ "components": [
    { "id": "mainReverb", "x": 56, "y": 80, "w": 434, "h": 202 },
    { "id": "groupReverb", "x": 580, "y": 80, "w": 434, "h": 202 },
    { "id": "mainDelay", "x": 56, "y": 300, "w": 434, "h": 151 },
    { "id": "groupDelay", "x": 580, "y": 300, "w": 434, "h": 151 },
    { "id": "mainBbd", "x": 56, "y": 470, "w": 434, "h": 104 },
    { "id": "groupBbd", "x": 580, "y": 470, "w": 434, "h": 104 },
    { "id": "playing", "macro": "above(mainReverb)" },
    { "id": "off", "macro": "above(groupReverb)" }
] })json";

constexpr int chord[] = {48, 55, 60, 64, 67};
constexpr int velocity = 90;
constexpr int otherGroup = 3;

struct Engine {
    Engine() {
        processor->prepareToPlay(LivePlayback::sampleRate, LivePlayback::blockSize);
        auto& image = processor->getEngine().preset;
        for (const auto unit : {OSHelpers::FX::FXId::reverb, OSHelpers::FX::FXId::delay,
                                OSHelpers::FX::FXId::bucketDelay})
            OSHelpers::FX::addToChain(image.mainGroup().chain, unit);
        image.mainGroup().chain.reverb.shimmer = 1;
        processor->getEngine().update();
    }

    std::unique_ptr<LumarAudioProcessor> processor = std::make_unique<LumarAudioProcessor>(false);
    PanelContext context{*processor};
};

class EffectsSheet : private Engine, public Sheet, private juce::Timer {
public:
    EffectsSheet() : Sheet(effectsDocument), playback(*processor, chord, velocity) {
        addHeading("playing", "Main effects, playing");
        addHeading("off", "Group 4, switched off");
        using OSHelpers::FX::FXId;
        for (const auto& [id, unit, group] : {std::tuple{"mainReverb", FXId::reverb, mainFxGroup},
                                              {"groupReverb", FXId::reverb, otherGroup},
                                              {"mainDelay", FXId::delay, mainFxGroup},
                                              {"groupDelay", FXId::delay, otherGroup},
                                              {"mainBbd", FXId::bucketDelay, mainFxGroup},
                                              {"groupBbd", FXId::bucketDelay, otherGroup}})
            frames.push_back(
                &adopt(id, std::make_unique<EffectPanelFrame>(
                               createEffectPanel(context, PageId::routing, unit, group, 0),
                               getEffectLayoutDocument(unit))));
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

std::unique_ptr<Sheet> makeEffectsSheet() {
    return std::make_unique<EffectsSheet>();
}

} // namespace Kivo::gallery
