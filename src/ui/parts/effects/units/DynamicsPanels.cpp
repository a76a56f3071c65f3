/*
 * Wires up three panels and feeds their live pictures from the engine's effect objects.
 * Constructors bind the dials to the chain's records and look up the effect, which may be null, in
 * which case the live part stays idle. Display ticks then refresh the pictures, and DisplayShare
 * members tell the follower and the boost whether anyone is watching. Visibility changes withdraw
 * that request, since a hidden panel has no use for the data.
 */
#include "ui/parts/effects/units/DynamicsPanels.h"
#include "engine/OS.h"

#include "dsp/effects/units/Follower.h"
#include "dsp/effects/units/eq/BandBoost.h"
#include "ui/editor/EditorContext.h"
#include "ui/parts/effects/ValueTexts.h"

namespace {

constexpr int maxShape = 127;
/// The length holds at its default over this share of the dial's travel.
constexpr double lengthDetentWidth = 0.15;
constexpr float traceAlpha = 0.3f;
/// The spectrum lies behind the boost's curve, a little fainter than the curve's fill.
constexpr float spectrumAlpha = 0.8f;

} // namespace

GUI_FX_Ducker::GUI_FX_Ducker(EditorContext& editorContext, PageId page, int group)
    : GUI_FX_Base(editorContext, page, FXId::ducker, group, "ducker", Kivo::Colour::fx4),
      visualizer(groupEngine().effect<Kivo::fx::Ducker>(FXId::ducker)) {
    auto& record = chain().ducker;
    addControls({
        {.control = &depth, .name = "Depth", .field = record.depth},
        {.control = &length, .name = "Length", .field = record.length},
        {.control = &shape,
         .name = "Shape",
         .field = record.shape,
         .minimum = -maxShape,
         .maximum = maxShape},
    });
    // The value where the dial holds and the one a double-click restores are set separately; both
    // must stay defaultLength.
    length.setDefaultValue(defaultLength, lengthDetentWidth);
    length.setDoubleClickReturnValue(true, defaultLength);
    addVisualizer(visualizer);
}

void GUI_FX_Ducker::updateDisplay() {
    visualizer.refresh();
    auto* ducker = groupEngine().effect<Kivo::fx::Ducker>(FXId::ducker);
    // The null test comes first because the next line calls the ducker on the strength of this
    // flag. With no voice sounding, or the unit off, the dot is removed rather than left at its
    // last place.
    const bool playing = ducker != nullptr && os().getVoiceCount() >= 1 && isUnitEnabled();
    visualizer.setDotPosition(playing ? ducker->getEnvelope() : Kivo::DuckerVisualizer::noDot);
}

GUI_FX_EnvFollower::GUI_FX_EnvFollower(EditorContext& editorContext, PageId page, int group)
    : GUI_FX_Base(editorContext, page, FXId::follower, group, "follower", Kivo::Colour::fx4) {
    auto& record = chain().follower;
    // The delay's range ends at numFollowerDelays - 1, so counting from 0 there is one value for
    // each delay.
    addControls({
        {.control = &gain, .name = "Gain", .field = record.gain},
        {.control = &attack, .name = "Attack", .field = record.attack},
        {.control = &release, .name = "Release", .field = record.release},
        {.control = &delay,
         .name = "Delay",
         .field = record.delay,
         .maximum = numFollowerDelays - 1,
         .reapplies = true},
    });
    for (auto* time : {&attack, &release}) {
        time->textFromValueFunction = getFollowerTimeText;
        time->valueFromTextFunction = getFollowerTimeFromText;
    }
    delay.textFromValueFunction = getFollowerDelayText;
    delay.valueFromTextFunction = getFollowerDelayFromText;
    // The dials were bound before they got these functions, so their texts are made again.
    for (auto* dial : {&attack, &release, &delay})
        dial->updateText();

    input.setName("vis1");
    envelope.setName("vis2");
    // The traces are handed pointers to taps inside the follower, which must therefore outlive
    // them. Without a follower they get no source and the share stays at its default.
    if (auto* follower = groupEngine().effect<Kivo::fx::Follower>(FXId::follower)) {
        input.setSource(&follower->inputTap, true, getAccentColourId(), traceAlpha, 0.0f);
        envelope.setSource(&follower->envelopeTap, false, getAccentColourId(), traceAlpha, 0.0f);
        traces = DisplayShare(follower->display, true, false);
    }
    addDecoration(input);
    addDecoration(envelope);
}

// Asks on each tick whether or not the unit is on; the header's visibility handler withdraws it
// when the panel stops showing.
void GUI_FX_EnvFollower::updateDisplay() {
    traces.want(true);
    input.refresh();
    envelope.refresh();
}

GUI_FX_BBoost::GUI_FX_BBoost(EditorContext& editorContext, PageId page, int group)
    : GUI_FX_Base(editorContext, page, FXId::boost, group, "boost", Kivo::Colour::fx4),
      visualizer(groupEngine().effect(FXId::boost)) {
    auto& record = chain().boost;
    addControls({
        {.control = &low, .name = "Low", .field = record.low},
        {.control = &mid, .name = "Mid", .field = record.mid},
        {.control = &frequency, .name = "Freq", .field = record.frequency},
        {.control = &high, .name = "High", .field = record.high},
    });
    analyser.setName("visSpectrum");
    addDecoration(analyser);
    addVisualizer(visualizer);
    // Looked up once and used on later ticks, so the effect must live as long as the panel.
    boost = groupEngine().effect<Kivo::fx::LMH_Equalizer>(FXId::boost);
    if (boost != nullptr)
        spectrumShare = DisplayShare(boost->tapEnabled, true, false);
}

// Keeps the request to the engine and the analyser's visibility together, so the tap is not
// requested for a hidden spectrum.
void GUI_FX_BBoost::showSpectrum(bool shown) {
    spectrumShare.want(shown);
    analyser.setVisible(shown);
}

// The boost shapes the sound whether or not it is switched on, so its displays do not ask.
void GUI_FX_BBoost::updateDisplay() {
    visualizer.refresh();
    showSpectrum(true);
    if (boost != nullptr)
        analyser.update(boost->tap);
}

// The curve goes on following the dials while the spectrum, the costlier moving part, is put away.
void GUI_FX_BBoost::updateDisplayLimited() {
    visualizer.refresh();
    showSpectrum(false);
}

void GUI_FX_BBoost::afterLayout() {
    // The spectrum lies behind the curve, on its bounds.
    analyser.setBounds(visualizer.getBounds());
}

void GUI_FX_BBoost::skinChanged() {
    // The base runs first, so the spectrum's colours are set after its own work on the skin.
    GUI_FX_Base::skinChanged();
    colourSpectrum(analyser, visualizer, spectrumAlpha);
}

// Does nothing on becoming visible: the next unlimited tick brings the spectrum back.
void GUI_FX_BBoost::componentVisibilityChanged() {
    if (!isShowing())
        showSpectrum(false);
}
