/*
 * Edits one band's record through three views at once: the dials, the shape menu and a handle over
 * the curve. The constructor picks the record and the engine's band from the unit's id and binds
 * all three views to the same fields, with watches that move the handle when a field changes
 * elsewhere. Display ticks redraw the curve, add up the frequency's modulation and feed the
 * spectrum, the last two only while the unit is on.
 */
#include "ui/parts/effects/units/GUI_FX_Equalizer.h"
#include "engine/OS.h"

#include "dsp/effects/units/eq/Equalizer.h"
#include "engine/effects/units/UnitBindings.h"
#include "modulation/RouteQueries.h"
#include "ui/editor/EditorContext.h"
#include "ui/parts/effects/ValueTexts.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

namespace {

constexpr int lowestHz = 20, highestHz = 18000;
// The gain is stored in tenths of a decibel, so 240 is 24 dB.
constexpr int maxGainTenths = 240;
constexpr int maxQ = 1024;
/// Spreads the dial's travel over the octaves rather than the hertz.
constexpr double frequencySkew = 0.2;

/// The spectrum lies behind the curve, a little fainter than the curve's fill.
constexpr float spectrumAlpha = 0.7f;

// Each item carries its own number, so moving a line changes the menu's order but not the number
// tied to a shape.
constexpr Kivo::GUI_DropdownMenu::TokenItem shapeItems[] = {
    {"Low-pass", 0}, {"High-pass", 1}, {"Band-pass", 2}, {"Band-pass2", 3},
    {"Notch", 4},    {"Peak", 5},      {"Low-shelf", 6}, {"High-shelf", 7},
};

} // namespace

GUI_FX_Equalizer::GUI_FX_Equalizer(EditorContext& editorContext, PageId page, FXId unit, int group)
    : GUI_FX_Base(editorContext, page, unit, group, OSHelpers::FX::getSlotId(unit),
                  Kivo::Colour::fx3),
      handle(editorContext) {
    // A negative index would become a huge size_t on the next line; -1 is raised to 0, the first
    // band.
    const int index = std::max(OSHelpers::FX::getEqBandIndex(unit), 0);
    auto& record = chain().eq[size_t(index)];
    const int g = Kivo::fxGroupIndex(group);
    // Both destinations are found by the field's address within the chain, so record has to be a
    // reference and not a copy.
    legacyFrequencyDest = Kivo::legacyFrequencyDestinationOf(chain(), g, &record.frequency);
    frequencyDest = Kivo::unitDestinationOf(chain(), g, &record.frequency);
    addControls({
        {.control = &frequency,
         .name = "Freq",
         .field = record.frequency,
         .minimum = lowestHz,
         .maximum = highestHz},
        {.control = &gain,
         .name = "Gain",
         .field = record.gain,
         .minimum = -maxGainTenths,
         .maximum = maxGainTenths},
        {.control = &q, .name = "Q", .field = record.q, .maximum = maxQ},
    });
    // The dial shows what both of the band's frequency destinations add, which the panel works
    // out on its tick; a drop on it still writes a row.
    context.setModulationTargetEnabled(frequencyDest, Kivo::ModulationPage(int(page)), false);
    // The skew raises the travel to the power of 1 / 0.2 = 5: halfway gives 0.5^5 = 0.03125 of the
    // 17980 Hz range, about 582 Hz.
    frequency.setSkewFactor(frequencySkew);
    q.setSkewFactor(frequencySkew);
    frequency.textFromValueFunction = [](double hz) {
        return juce::String(juce::roundToInt(hz)) + " Hz";
    };
    gain.textFromValueFunction = getTenthsDecibelText;
    gain.valueFromTextFunction = getTenthsDecibelFromText;
    // Both dials were bound before their text functions were set.
    for (auto* dial : {&frequency, &gain})
        dial->updateText();

    shape.setName("type");
    shape.setTitle("type");
    shape.addTokenItems(shapeItems);
    // Keeps a turn of the wheel over the menu from changing the shape.
    shape.setScrollWheelEnabled(false);
    shape.fontStyle = Kivo::FontStyle::fxDropDown;
    addAndMakeVisible(shape);
    bind(shape, record.shape);

    analyser.setName("visSpectrum");
    addDecoration(analyser);
    addVisualizer(visualizer);
    band = groupEngine().effect<Kivo::fx::Equalizer>(unit);
    visualizer.setBand(band);
    visualizer.setRecord(&record, index);
    // Set here and on each tick, so the visualizer follows the unit's switch.
    visualizer.showRecord(!isUnitEnabled());
    if (band != nullptr)
        spectrumShare = DisplayShare(band->tapEnabled, true, false);
    handle.setName("handle");
    addDecoration(handle);
    handle.setAccessible(true);
    handle.setTitle("band handle");
    // Binds the record as one block, because a handle stands for several of its fields at once.
    bind(handle, Kivo::BoundField::block(record));
    // The handle follows the dials, the menu and the host.
    for (auto field : {Kivo::BoundField(record.shape), Kivo::BoundField(record.frequency),
                       Kivo::BoundField(record.gain), Kivo::BoundField(record.q)})
        watch(field, [this] { context.getDirectMemory().mapToDisplay(handle); });
}

void GUI_FX_Equalizer::showSpectrum(bool shown) {
    spectrumShare.want(shown);
    analyser.setVisible(shown);
}

void GUI_FX_Equalizer::componentVisibilityChanged() {
    if (!isShowing())
        showSpectrum(false);
}

void GUI_FX_Equalizer::showFrequencyModulation() {
    // Until the modulation has settled the dial keeps the value it last showed.
    if (!os().isModulationSettled())
        return;
    // Both amounts come from one snapshot, so the sum does not mix two moments.
    const auto live = os().getLiveModulation();
    frequency.setModulationValue(Kivo::getModValue(live, legacyFrequencyDest) +
                                 Kivo::getModValue(live, frequencyDest));
}

void GUI_FX_Equalizer::updateDisplay() {
    // Comes before the refresh, so the redraw already uses the right source.
    visualizer.showRecord(!isUnitEnabled());
    visualizer.refresh();
    if (!isUnitEnabled()) {
        // A unit switched off gives up its tap on the next tick, without waiting for the panel to
        // hide.
        showSpectrum(false);
        return;
    }
    showFrequencyModulation();
    showSpectrum(true);
    if (band != nullptr)
        analyser.update(band->tap);
}

// Limited animation still shows the curve and the frequency's modulation; the spectrum goes even
// when the unit is on.
void GUI_FX_Equalizer::updateDisplayLimited() {
    visualizer.showRecord(!isUnitEnabled());
    visualizer.refresh();
    if (isUnitEnabled())
        showFrequencyModulation();
    showSpectrum(false);
}

void GUI_FX_Equalizer::skinChanged() {
    GUI_FX_Base::skinChanged();
    colourSpectrum(analyser, visualizer, spectrumAlpha);
}
