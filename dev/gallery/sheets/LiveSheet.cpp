// The kit bound to a real engine that plays a held chord: what the controls change is heard, and
// the host parameters follow. Without an audio device the engine is run at the pace of the clock.

#include "engine/LumarAudioProcessor.h"
#include "framework/parameters/HostParameters.h"
#include "gallery/KitContext.h"
#include "gallery/Sheet.h"
#include "gallery/sheets/LivePerformance.h"
#include "ui/widgets/dials/GUI_Dial.h"
#include "ui/widgets/groups/GUI_ComponentGroup.h"
#include "ui/widgets/headers/GUI_SectionHeader.h"
#include "ui/widgets/midi/MidiLearnHighlighter.h"

#include <juce_audio_utils/juce_audio_utils.h>

namespace Kivo::gallery {
namespace {

constexpr char liveDocument[] = R"json({ "components": [
    { "id": "main", "x": 56, "y": 80, "w": 480, "h": 150, "components": [
        { "id": "header", "x": 12, "y": 8, "w": 300, "h": 24 },
        { "id": "Cutoff", "x": 24, "y": 60, "w": 38, "h": 38 },
        { "id": "Resonance", "x": "prevR + 40", "y": "prevY", "w": 38, "h": 38 },
        { "id": "Delay", "x": "prevR + 40", "y": "prevY", "w": 38, "h": 38 },
        { "id": "Space", "x": "prevR + 40", "y": "prevY", "w": 38, "h": 38 },
        { "id": "Volume", "x": "prevR + 40", "y": "prevY", "w": 38, "h": 38 }
    ] },
    { "id": "macros", "x": 580, "y": 80, "w": 460, "h": 150, "components": [
        { "id": "header", "x": 12, "y": 8, "w": 300, "h": 24 },
        { "id": "Macro1", "x": 24, "y": 60, "w": 38, "h": 38 },
        { "id": "Macro[2..4]", "x": "prevR + 40", "y": "prevY", "w": 38, "h": 38 }
    ] },
    { "id": "layer", "x": 56, "y": 300, "w": 480, "h": 150, "components": [
        { "id": "header", "x": 12, "y": 8, "w": 300, "h": 24 },
        { "id": "page1", "x": 0, "y": 40, "w": "parW", "h": "parH - 40", "components": [
            { "id": "Vol", "x": 24, "y": 20, "w": 38, "h": 38 },
            { "id": "Pan", "x": "prevR + 40", "y": "prevY", "w": 38, "h": 38 },
            { "id": "Attack", "x": "prevR + 40", "y": "prevY", "w": 38, "h": 38 },
            { "id": "Decay", "x": "prevR + 40", "y": "prevY", "w": 38, "h": 38 },
            { "id": "Sustain", "x": "prevR + 40", "y": "prevY", "w": 38, "h": 38 },
            { "id": "Release", "x": "prevR + 40", "y": "prevY", "w": 38, "h": 38 }
        ] }
    ] },
    { "id": "hostView", "x": 580, "y": 300, "w": 460, "h": 150 },
    { "id": "performancePanel", "x": 56, "y": 510, "w": 984, "h": 170 },
    { "id": "keysAndOutput", "macro": "above(performancePanel)" },
    { "id": "playing", "macro": "above(main)" },
    { "id": "performance", "macro": "above(macros)" },
    { "id": "firstLayer", "macro": "above(layer)" },
    { "id": "host", "macro": "above(hostView)" }
] })json";

constexpr int chord[] = {48, 55, 60, 64, 67};
constexpr int velocity = 90;

/// Edits are committed to the engine as the editor does.
class LiveContext : public KitContext {
public:
    explicit LiveContext(LumarAudioProcessor& played) : processor(played) {
        binder.addAutoParameters(processor);
    }
    void commit() override { processor.getEngine().update(); }
    Mora* getEngine() override { return &processor.getEngine(); }

private:
    LumarAudioProcessor& processor;
};

struct Engine {
    std::unique_ptr<LumarAudioProcessor> processor = std::make_unique<LumarAudioProcessor>(false);
    LiveContext context{*processor};
};

class LiveSheet : private Engine, public Sheet, private juce::Timer {
public:
    LiveSheet() : Sheet(liveDocument), playback(*processor, chord, velocity) {
        addHeading("playing", "Main effects, playing");
        addHeading("performance", "Macros");
        addHeading("firstLayer", "Layer 1 amplifier");
        addHeading("host", "What the host sees");
        addHeading("keysAndOutput", "Keyboard, wheels and output");
        add<LivePerformance>("performancePanel", *processor, playback, context);

        auto& image = processor->getEngine().image();
        auto& effects = image.mainGroup().chain;
        auto& main = adopt("main", makeGroup("Main filter", true));
        main.addControls({
            {.control = &main.getHeader(),
             .name = "power",
             .field = BoundField::onOff(effects.filter.enabled),
             .captioned = false},
            {.control = &dials[0], .name = "Cutoff", .field = effects.filter.cutoff},
            {.control = &dials[1], .name = "Resonance", .field = effects.filter.resonance},
            {.control = &dials[2], .name = "Delay", .field = effects.delay.mix},
            {.control = &dials[3], .name = "Space", .field = effects.reverb.mix},
            {.control = &dials[4], .name = "Volume", .field = image.properties.outputLevel},
        });

        auto& macros = adopt("macros", makeGroup("Macros", false));
        for (int i = 0; i < 4; ++i)
            macros.addControls(
                {{.control = &macroDials[static_cast<size_t>(i)],
                  .name = "Macro" + juce::String(i + 1),
                  .field = BoundField::proportion(image.macros[static_cast<size_t>(i)].value)}});

        auto& amp = image.layers[0].amp;
        auto& layer = adopt("layer", makeGroup("Amplifier", false));
        layer.addControls({
            {.control = &ampDials[0], .name = "Vol", .field = amp.volume, .page = 0},
            {.control = &ampDials[1],
             .name = "Pan",
             .field = amp.pan,
             .minimum = -64,
             .maximum = 63,
             .page = 0},
            {.control = &ampDials[2], .name = "Attack", .field = amp.attack, .page = 0},
            {.control = &ampDials[3], .name = "Decay", .field = amp.decay, .page = 0},
            {.control = &ampDials[4], .name = "Sustain", .field = amp.sustain, .page = 0},
            {.control = &ampDials[5], .name = "Release", .field = amp.release, .page = 0},
        });

        addPicture("hostView",
                   [this](juce::Graphics& g, juce::Component& view) { paintHostView(g, view); });
        startTimerHz(refreshHz);

        // The cutoff waits for a controller, as after "start learning" in its menu.
        dials[0].setMidiLearnTarget(&processor->getEngine(),
                                    &processor->getEngine().instanceRecords().midiLearn.mainCutoff);
        learning.setContainer(this);
        onShown = [this] { learning.highlight(&dials[0], MidiLearnHighlighter::Mode::learning); };
    }

    ~LiveSheet() override {
        stopTimer();
        learning.highlight(nullptr, MidiLearnHighlighter::Mode::hidden);
        unbindSections(*this);
    }

private:
    static constexpr int refreshHz = 15;

    std::unique_ptr<GUI_ComponentGroup> makeGroup(const juce::String& name, bool power) {
        auto group = std::make_unique<GUI_ComponentGroup>(context, 0, name, power, 0);
        group->getHeader().setVisible(true);
        return group;
    }

    void paintHostView(juce::Graphics& g, juce::Component& view) const {
        g.setFont(getFontFor(view, FontWeight::regular, 13.0f));
        auto area = view.getLocalBounds();
        for (const int index :
             {HostParam::mainCutoff, HostParam::mainResonance, HostParam::delayMix,
              HostParam::reverbMix, HostParam::output, HostParam::macro1}) {
            const auto* parameter = processor->getParameters()[index];
            auto row = area.removeFromTop(22);
            g.setColour(view.findColour(Colour::textSecondary));
            g.drawText(parameter->getName(40), row.removeFromLeft(220),
                       juce::Justification::centredLeft);
            g.setColour(view.findColour(Colour::text));
            g.drawText(parameter->getCurrentValueAsText(), row, juce::Justification::centredLeft);
        }
    }

    void timerCallback() override {
        for (auto* child : getChildren())
            if (child->getProperties()["layoutID"] == "hostView")
                child->repaint();
    }

    LivePlayback playback;
    std::array<GUI_Dial, 5> dials;
    std::array<GUI_Dial, 4> macroDials;
    std::array<GUI_Dial, 6> ampDials;
    MidiLearnHighlighter learning;
};

} // namespace

std::unique_ptr<Sheet> makeLiveSheet() {
    return std::make_unique<LiveSheet>();
}

} // namespace Kivo::gallery
