/*
 * Creates a processor with its editor, puts the effect units into the main group's chain and times
 * their panels in passes. Each pass builds and paints the panels, ticks their displays after a
 * played chord, then times one insert slot alone and the analyzer's panel. The passes share one
 * chain, so a pass has to set the first slot's type back before it times it. Sums gather over the
 * passes and become means at the end.
 */
#include "EffectPanelCost.h"

#include "Measure.h"
#include "engine/LumarAudioProcessor.h"
#include "model/effects/ChainEditing.h"
#include "ui/editor/LumarEditor.h"
#include "ui/parts/effects/EffectPanelFrame.h"
#include "ui/parts/effects/EffectPanels.h"
#include "ui/parts/effects/GUI_FX_Base.h"

#include <memory>
#include <vector>

namespace Kivo::bench {
namespace {

constexpr int blockSize = 512;
/// Ticks that one measurement averages over.
constexpr int ticks = 200;

// Null comes back when no panel can be created for the unit, so that the build loop leaves the
// unit out of its frames and its count.
std::unique_ptr<EffectPanelFrame> framed(LumarEditor& editor, OSHelpers::FX::FXId unit,
                                         int position) {
    auto panel = createEffectPanel(editor, PageId::routing, unit, mainFxGroup, position);
    if (panel == nullptr)
        return nullptr;
    auto frame = std::make_unique<EffectPanelFrame>(std::move(panel));
    frame->layOut();
    return frame;
}

void paintOnce(juce::Component& component) {
    // The size is held to at least 1 by 1, since an image without pixels gives JUCE nothing to
    // draw on.
    juce::Image image(juce::Image::ARGB, std::max(component.getWidth(), 1),
                      std::max(component.getHeight(), 1), true);
    juce::Graphics g(image);
    component.paintEntireComponent(g, false);
}

/// Plays a chord through the main group for a moment, so that the displays have something.
void play(LumarAudioProcessor& processor) {
    juce::AudioBuffer<float> block(2, blockSize);
    juce::MidiBuffer midi;
    for (const int note : {48, 55, 60, 64})
        midi.addEvent(juce::MidiMessage::noteOn(1, note, uint8_t{100}), 0);
    for (int i = 0; i < 8; ++i) {
        processor.processBlock(block, midi);
        // Without this the buffer would still hold the note-ons for each of the 8 blocks; no
        // note-off follows, so the chord stays held.
        midi.clear();
    }
}

} // namespace

EffectPanelCost measureEffectPanels(int repeats) {
    LumarAudioProcessor processor(
        false, [](LumarAudioProcessor& owner) { return new LumarEditor(owner); });
    processor.prepareToPlay(benchRate, blockSize);
    // Declared after the processor, so that the editor is destroyed first, as JUCE requires.
    std::unique_ptr<LumarEditor> editor(dynamic_cast<LumarEditor*>(processor.createEditor()));
    auto& chain = processor.getEngine().image().mainGroup().chain;
    for (const auto unit : OSHelpers::FX::getAllFXIds())
        OSHelpers::FX::addToChain(chain, unit);
    for (auto& slot : chain.inserts)
        slot.properties.enabled = 1;
    // Index 4 is the slot that the last part of each pass opens as insert5 at position 4.
    chain.inserts[4].properties.type = InsertType::analyzer;
    processor.getEngine().update();

    EffectPanelCost cost;
    const auto& ids = OSHelpers::FX::getAllFXIds();
    double build = 0.0, insert = 0.0, change = 0.0, chainTick = 0.0, analyzerTick = 0.0;
    for (int i = 0; i < repeats; ++i) {
        double start = threadSeconds();
        std::vector<std::unique_ptr<EffectPanelFrame>> frames;
        for (size_t position = 0; position < ids.size(); ++position)
            if (auto frame = framed(*editor, ids[position], int(position))) {
                paintOnce(*frame);
                frames.push_back(std::move(frame));
            }
        cost.panels = int(frames.size());
        build += threadSeconds() - start;

        play(processor);
        start = threadSeconds();
        for (int tick = 0; tick < ticks; ++tick)
            for (auto& frame : frames)
                frame->getPanel().updateDisplay();
        chainTick += (threadSeconds() - start) / ticks;
        frames.clear();

        // The pass before left this slot on rotary; from there the timed change below would change
        // nothing.
        chain.inserts[0].properties.type = InsertType::chorus;
        start = threadSeconds();
        auto slot = framed(*editor, OSHelpers::FX::FXId::insert1, 0);
        insert += threadSeconds() - start;
        start = threadSeconds();
        chain.inserts[0].properties.type = InsertType::rotary;
        editor->getDirectMemory().refresh(&chain.inserts[0].properties.type);
        change += threadSeconds() - start;
        slot.reset();

        auto analyzer = framed(*editor, OSHelpers::FX::FXId::insert5, 4);
        analyzer->setVisible(true);
        play(processor);
        start = threadSeconds();
        analyzer->getPanel().updateDisplay();
        analyzerTick += threadSeconds() - start;
    }
    // With 0 repeats the results stay 0 instead of becoming the NaN of 0 / 0.
    const double runs = std::max(repeats, 1);
    cost.buildMs = build / runs * 1e3;
    cost.insertBuildMs = insert / runs * 1e3;
    cost.typeChangeMs = change / runs * 1e3;
    cost.chainTickUs = chainTick / runs * 1e6;
    cost.analyzerTickUs = analyzerTick / runs * 1e6;
    return cost;
}

} // namespace Kivo::bench
