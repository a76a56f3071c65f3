/*
 * Shows one zone of the slot's multisample and keeps the pickers, the info strip and the waveform
 * in step with it. Each change of the shown variation or sample goes through select, whether it
 * comes from a picker, a new name, a reload or the playing voice. The waveform is made lazily:
 * changes just clear the renderer, and its callback before painting shapes the zone again.
 * updateFromVoice is the periodic step that fades the highlight, catches up on reloads, follows
 * the voice and hands over its positions. The last set seen is kept, so the picture survives a
 * moment when the slot cannot be read.
 */
#include "ui/parts/oscillators/viewers/GUI_SampleViewer.h"

#include "ui/editor/EditorContext.h"
#include "ui/graphics/Colours.h"
#include "ui/parts/oscillators/viewers/Previews.h"
#include "ui/parts/oscillators/viewers/ViewerGeometry.h"

namespace {

constexpr int pickerHeight = 16, infoHeight = 25;
// At this step a full fade takes 13 updates: twelve reach 0.96 and the last is clamped to 1.
constexpr float highlightStep = 0.08f;

bool isReversed(Kivo::SampleDirection direction) {
    return direction == Kivo::SampleDirection::reverseLoop ||
           direction == Kivo::SampleDirection::reverseOnce;
}

/// The variation and index of a zone of the set, found by its address.
std::optional<std::pair<int, int>> locate(const Kivo::Multisample& samples,
                                          const Kivo::Zone* zone) {
    // Zones are compared by address, not content, so the zone must come from this very set object;
    // a zone of a set loaded earlier is not found.
    for (int v = 0; v < samples.getNumVariations(); ++v) {
        const auto zones = samples.getZones(v);
        for (size_t i = 0; i < zones.size(); ++i)
            if (&zones[i] == zone)
                return std::pair(v, int(i));
    }
    return std::nullopt;
}

} // namespace

GUI_SampleViewer::GUI_SampleViewer(EditorContext& context, int slot)
    : GUI_OscViewerBase(context, slot, noBackground, 0), info(context, slot), watches(context) {
    setOpaque(false);
    variationPicker.cellColourId = Kivo::Colour::containerFG;
    variationPicker.backgroundColourId = noBackground;
    variationPicker.onChange = [this] { select(variationPicker.getValue(), 0); };
    samplePicker.onChange = [this] { select(variation, samplePicker.getValue()); };
    for (auto* child :
         std::initializer_list<juce::Component*>{&variationPicker, &samplePicker, &info, &renderer})
        addAndMakeVisible(child);
    // Rendering waits for a paint, so several changes in a row cost one shaping of the sample.
    renderer.beforePaint = [this] { renderSample(); };
    watchSlot();
    context.getHostStateBroadcaster().addActionListener(this);
}

GUI_SampleViewer::~GUI_SampleViewer() {
    context.getHostStateBroadcaster().removeActionListener(this);
}

void GUI_SampleViewer::watchSlot() {
    auto& osc = record();
    // Drive, asymmetry and fold are baked into the rendered buffer, so a change has to drop it.
    // The start phase below is painted over it, and a repaint will do, needed just while the
    // highlight can be seen.
    watches.watch({osc.drive, osc.asymmetry, osc.fold}, [this] { renderer.clear(); }, true);
    watches.watch(
        {osc.startPhaseMin, osc.startPhaseMax},
        [this] {
            if (highlightAlpha > 0.0f)
                repaint();
        },
        true);
}

void GUI_SampleViewer::setOscIndex(int newSlot) {
    if (newSlot == slot)
        return;
    // The watches refer to the old slot's fields and must go before new ones are set. The old set
    // is dropped too, or currentSamples could fall back on it for the new slot.
    watches.clear();
    slot = newSlot;
    samples = nullptr;
    watchSlot();
    info.setOscillator(slot);
    renderer.clear();
}

void GUI_SampleViewer::setShowDetails(bool shown) {
    showsDetails = shown;
    resized();
}

void GUI_SampleViewer::setHighlight(bool on) {
    highlightOn = on;
    // Fading in starts from nothing each time. Switching off leaves the alpha where it is, for
    // updateFromVoice to count down.
    if (on)
        highlightAlpha = 0.0f;
    repaint();
}

void GUI_SampleViewer::setText(const juce::String& text) {
    // Play positions belong to the sample shown so far, so they go even when the name is
    // unchanged. The same name still selects the first sample again if the voice had led the view
    // to another.
    renderer.setData({});
    if (text == shownName && variation == 0 && sample == 0)
        return;
    renderer.clear();
    shownName = text;
    info.setText(text);
    select(0, 0);
}

void GUI_SampleViewer::actionListenerCallback(const juce::String& message) {
    if (tellsOfReload(message))
        reload();
}

void GUI_SampleViewer::reload() {
    // Without this the set from before the reload would stay in use whenever the slot cannot be
    // read.
    samples = nullptr;
    select(0, 0);
}

// A successful read replaces the kept set even when the slot has none; a failed read leaves it as
// it was.
Kivo::Multisample::Ptr GUI_SampleViewer::currentSamples() {
    if (const auto readout = readSlot())
        samples = readout->multisample;
    return samples;
}

// With three zones the samples 0 to 2 fit; -1 or 3 gives null.
const Kivo::Zone* GUI_SampleViewer::shownZone(const Kivo::Multisample& set) const {
    const auto zones = set.getZones(variation);
    return sample >= 0 && sample < int(zones.size()) ? &zones[size_t(sample)] : nullptr;
}

// The order matters: refreshPickers reads the new indices and fetches the current set, and resized
// then lays out by that set. Equal indices are not skipped, since a reload needs the same sample
// drawn afresh.
void GUI_SampleViewer::select(int newVariation, int newSample) {
    renderer.clear();
    variation = newVariation;
    sample = newSample;
    refreshPickers();
    resized();
    info.setIndices(variation, sample);
    if (onSampleChanged)
        onSampleChanged(variation, sample);
}

void GUI_SampleViewer::refreshPickers() {
    // This reference keeps the set alive while the span of its zones is in use below.
    const auto set = currentSamples();
    const int variations = set ? set->getNumVariations() : 0;
    variationPicker.setVisible(variations >= 2);
    if (variations >= 2) {
        juce::StringArray labels;
        // Labels count from 1 while the picker's value counts from 0, so variation 0 is shown as
        // "1".
        for (int v = 1; v <= variations; ++v)
            labels.add(juce::String(v));
        variationPicker.setItems(labels.joinIntoString("|"));
        variationPicker.setValue(variation, false);
    }
    const auto zones = set ? set->getZones(variation) : std::span<const Kivo::Zone>();
    samplePicker.setVisible(!zones.empty() && sample >= 0);
    if (samplePicker.isVisible()) {
        juce::StringArray labels;
        for (const auto& zone : zones)
            labels.add(context.getNoteName(zone.rootKey));
        samplePicker.setItems(labels.joinIntoString("|"));
        samplePicker.setValue(sample, false);
    }
}

void GUI_SampleViewer::resized() {
    auto area = getLocalBounds();
    const auto set = samples;
    const bool hasSamples = set && !set->getZones(variation).empty();
    const bool manyVariations = set && set->getNumVariations() >= 2;
    // Each strip takes its height from what the ones before it left, and a hidden one takes
    // nothing. With all three shown in a height of 100, the pickers take 16 each and the info 25,
    // leaving 43 for the waveform.
    const auto strip = [&](bool shown, auto take) {
        return shown ? take(std::min(area.getHeight(), pickerHeight)) : juce::Rectangle<int>();
    };
    variationPicker.setBounds(strip(showsDetails && hasSamples && manyVariations,
                                    [&](int h) { return area.removeFromTop(h); }));
    samplePicker.setBounds(
        strip(showsDetails && hasSamples, [&](int h) { return area.removeFromTop(h); }));
    info.setBounds(showsDetails ? area.removeFromBottom(std::min(area.getHeight(), infoHeight))
                                : juce::Rectangle<int>());
    renderer.setBounds(area);
    renderer.clear();
}

void GUI_SampleViewer::renderSample() {
    // This runs before each paint of the renderer, so a buffer that is already there ends it at
    // once.
    if (renderer.getNumSamples() > 0 || record().type == Kivo::OscillatorType::virtualAnalog)
        return;
    const auto set = currentSamples();
    if (!set)
        return;
    const auto* zone = shownZone(*set);
    if (!zone || zone->length <= 0)
        return;
    renderer.setDisplayMode(showsLoop && zone->looped ? zone->loopStart
                                                      : Kivo::BufferRenderer::noRegion);
    renderer.setBuffer(OSHelpers::OSC::shapeZone(*zone, record()));
}

void GUI_SampleViewer::updateFromVoice() {
    // The fade comes before the visibility check, so it also runs on while the viewer is hidden.
    if (!highlightOn && highlightAlpha > 0.0f) {
        highlightAlpha = std::max(0.0f, highlightAlpha - highlightStep);
        repaint();
    } else if (highlightOn && highlightAlpha < 1.0f) {
        highlightAlpha = std::min(1.0f, highlightAlpha + highlightStep);
        repaint();
    }
    if (!isShowing())
        return;
    if (heldBackReload())
        reload();
    const auto readout = readSlot();
    if (!readout)
        return;
    samples = readout->multisample;
    const auto* generator = readout->generators.get<Kivo::SampleGeneratorBase>();
    if (!generator || !samples)
        return;

    const auto* cloud = dynamic_cast<const Kivo::CloudGenerator*>(generator);
    const bool draws = showsLivePlayback && !limitsAnimations();
    // With no sounding voice the old dots or positions are emptied, so none stay behind on the
    // picture.
    if (!readout->voice || !generator->isVoiceActive(*readout->voice)) {
        if (cloud)
            renderer.copyData({});
        else
            renderer.setData({});
        return;
    }
    const int voice = *readout->voice;
    const auto playing = locate(*samples, generator->getVoiceSample(voice));
    if (!playing)
        return;
    // The voice plays another zone, so the view moves there first; its positions follow at the
    // next update. This happens even when live playback is not drawn.
    if (*playing != std::pair(variation, sample)) {
        select(playing->first, playing->second);
        return;
    }
    if (!draws)
        return;
    if (cloud) {
        std::vector<Kivo::BufferRenderer::Dot> dots;
        for (const auto& grain : cloud->getGrainPositions(voice))
            dots.push_back({grain.frame, grain.envelope, grain.pan});
        renderer.copyData(dots);
    } else {
        renderer.setData(generator->getPlayPositions(voice));
    }
}

void GUI_SampleViewer::paintOverChildren(juce::Graphics& g) {
    if (highlightAlpha <= 0.0f)
        return;
    const auto colour = findColour(Kivo::Colour::dialValue, true).withAlpha(highlightAlpha);
    const auto area = renderer.getBounds().toFloat();
    const auto& osc = record();
    // For a reversed direction the start may lie to the right of the end, hence the minimum and
    // maximum below. The gradient still runs from start to end, from a quarter to half of the
    // highlight's alpha.
    const auto [from, to] = OSHelpers::OSC::startPhaseRange(
        area, osc.startPhaseMin, osc.startPhaseMax, isReversed(osc.direction));
    g.setGradientFill(juce::ColourGradient(colour.withMultipliedAlpha(0.25f), from, 0.0f,
                                           colour.withMultipliedAlpha(0.5f), to, 0.0f, false));
    g.fillRect(juce::Rectangle<float>::leftTopRightBottom(std::min(from, to), area.getY(),
                                                          std::max(from, to), area.getBottom()));
    g.setColour(colour);
    // Both edges are lines two pixels wide, centred on their position.
    for (const float x : {from, to})
        g.fillRect(x - 1.0f, area.getY(), 2.0f, area.getHeight());
}
