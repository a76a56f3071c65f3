/*
 * Builds the panels of five effect units on the same pattern: the constructor binds each control
 * to a field of the group's record, and updateDisplay() moves the picture on at each tick. The
 * pictures read the engine's effect, its meters or both, not only the record. Most of them stand
 * still while their unit is off; the gate's playhead goes by voices and level instead. Two of the
 * panels also recolour parts of their own once the base class has handled a change of skin.
 */
#include "ui/parts/effects/units/UnitPanels.h"
#include "engine/OS.h"

#include "dsp/filters/formants/VowelFilterCore.h"
#include "engine/effects/FXGroupEffects.h"
#include "modulation/DestIndex.h"
#include "services/images/SvgIcons.h"
#include "ui/editor/EditorContext.h"
#include "ui/parts/effects/ValueTexts.h"
#include "ui/parts/effects/visualizers/InsertPictures.h"
#include "ui/widgets/binding/MoraDirectMemory.h"
#include "ui/widgets/visuals/VisualizerGain.h"

namespace {

constexpr int maxGain = 127;
constexpr int maxDensity = 64, maxRange = 2;
constexpr int minGateLength = 2, maxGateLength = 32;
constexpr int allCorners = 15;

// Splits at spaces, so a single option cannot contain one.
juce::StringArray words(const char* text) {
    return juce::StringArray::fromTokens(text, " ", "");
}

/// A dial that shows its value as one of `names`, by index.
void showNames(Kivo::GUI_Dial& dial, const juce::StringArray& names) {
    // One step for each name: a list of five gives the values 0 to 4. The list must not be empty.
    dial.setRange(0.0, double(names.size() - 1), 1.0);
    // The dial keeps a reference to the list, not a copy, so the list has to outlive the dial. The
    // index is limited, so a value of 7 in a list of five shows the last name.
    dial.textFromValueFunction = [&names](double value) {
        return names[juce::jlimit(0, names.size() - 1, int(value))];
    };
    dial.updateText();
}

} // namespace

// The picture is given the effect, the record and the meters at once, because it shows the bands'
// levels and also holds their switches, which are bound further down.
GUI_FX_Otter::GUI_FX_Otter(EditorContext& editorContext, PageId page, int group)
    : GUI_FX_Base(editorContext, page, FXId::otter, group, "otter", Kivo::Colour::fx4),
      lowLabel("LowL", "Low", Kivo::Colour::text, Kivo::FontStyle::fxText,
               juce::Justification::centred),
      midLabel("MidL", "Mid", Kivo::Colour::text, Kivo::FontStyle::fxText,
               juce::Justification::centred),
      highLabel("HighL", "High", Kivo::Colour::text, Kivo::FontStyle::fxText,
                juce::Justification::centred),
      visualizer(groupEngine().effect(FXId::otter), chain().otter,
                 groupEngine().meters.otterMeters()) {
    // This refers to the record inside the chain. The watches below capture it by reference and so
    // reach the record itself, not a local that ends with the constructor.
    auto& record = chain().otter;
    // The parts have different types, so each is cast to the common base to fit into one list.
    for (auto* part :
         {static_cast<juce::Component*>(&dialBack1), static_cast<juce::Component*>(&dialBack2),
          static_cast<juce::Component*>(&lowLabel), static_cast<juce::Component*>(&midLabel),
          static_cast<juce::Component*>(&highLabel)})
        addDecoration(*part);
    addControls({
        {.control = &dry, .name = "Dry", .field = record.dry},
        {.control = &wet, .name = "Wet", .field = record.wet},
        {.control = &envelopeScale, .name = "Env-Scale", .field = record.envelopeScale},
        {.control = &lowGain, .name = "Low-Gain", .field = record.lowGain, .minimum = -maxGain},
        {.control = &lowThreshold, .name = "Low-Threshold", .field = record.lowThreshold},
        {.control = &lowRatio, .name = "Low-Ratio", .field = record.lowRatio},
        {.control = &highGain, .name = "High-Gain", .field = record.highGain, .minimum = -maxGain},
        {.control = &highThreshold, .name = "High-Threshold", .field = record.highThreshold},
        {.control = &highRatio, .name = "High-Ratio", .field = record.highRatio},
        {.control = &midGain, .name = "Mid-Gain", .field = record.midGain, .minimum = -maxGain},
        {.control = &midThreshold, .name = "Mid-Threshold", .field = record.midThreshold},
        {.control = &midRatio, .name = "Mid-Ratio", .field = record.midRatio},
        {.control = &lowSplit, .name = "Low-Split", .field = record.lowSplit},
        {.control = &highSplit, .name = "High-Split", .field = record.highSplit},
    });
    addVisualizer(visualizer);
    // A click on a column edits its band's switch as a control would.
    for (int band = 0; band < 3; ++band)
        bind(visualizer.getSwitch(band), Kivo::BoundField::onOff(visualizer.switchOf(band)));
    // Short captions for the narrow dials; the full names given above still identify the controls.
    for (auto [dial, caption] : {std::pair{&midThreshold, "Thr"},
                                 {&lowThreshold, "Thr"},
                                 {&highThreshold, "Thr"},
                                 {&midRatio, "Ratio"},
                                 {&lowRatio, "Ratio"},
                                 {&highRatio, "Ratio"},
                                 {&lowSplit, "Split 1"},
                                 {&highSplit, "Split 2"},
                                 {&lowGain, "Gain"},
                                 {&midGain, "Gain"},
                                 {&highGain, "Gain"}})
        dial->getBackground().setText(caption);

    // The lower split never lies above the upper one, whoever moves either.
    watch(record.lowSplit, [this, &record] {
        // Raising the lower split to 60 while the upper one is at 40 moves the upper one to 60 as
        // well. The field is written directly, so its control has to be refreshed by hand.
        // Afterwards both are equal and neither strict comparison holds, so the two watches cannot
        // keep setting each other off.
        if (record.highSplit < record.lowSplit) {
            record.highSplit = record.lowSplit;
            context.getDirectMemory().refresh(&record.highSplit);
        }
    });
    watch(record.highSplit, [this, &record] {
        // The same in the other direction: lowering the upper split to 30 pulls a lower split of
        // 50 down to 30.
        if (record.lowSplit > record.highSplit) {
            record.lowSplit = record.highSplit;
            context.getDirectMemory().refresh(&record.lowSplit);
        }
    });
}

void GUI_FX_Otter::updateDisplay() {
    if (isUnitEnabled())
        visualizer.refresh();
}

// The base class goes first, so that the accent set here on the two split dials is not overwritten
// by its colours.
void GUI_FX_Otter::skinChanged() {
    GUI_FX_Base::skinChanged();
    const auto own = findColour(getAccentColourId(), true);
    for (auto* split : {&lowSplit, &highSplit})
        split->setColour(Kivo::Colour::dialValue, own);
}

// Density and lifetime start at 1, so their dials cannot store a zero. The two ranges run from -2
// to 2 and are independent of each other here: nothing keeps the low one below the high one.
GUI_FX_Particle::GUI_FX_Particle(EditorContext& editorContext, PageId page, int group)
    : GUI_FX_Base(editorContext, page, FXId::particle, group, "particle", Kivo::Colour::fx4),
      visualizer(groupEngine().effect(FXId::particle), groupEngine().meters.particleTaps()) {
    auto& r = chain().particle;
    addControls({
        {.control = &mix, .name = "Mix", .field = r.mix},
        {.control = &density,
         .name = "Density",
         .field = r.density,
         .minimum = 1,
         .maximum = maxDensity},
        {.control = &lifetime, .name = "Lifetime", .field = r.lifetime, .minimum = 1},
        {.control = &feedback, .name = "Feedback", .field = r.feedback},
        {.control = &width, .name = "Width", .field = r.width},
        {.control = &lowRange,
         .name = "Low-Range",
         .field = r.lowRange,
         .minimum = -maxRange,
         .maximum = maxRange},
        {.control = &highRange,
         .name = "High-Range",
         .field = r.highRange,
         .minimum = -maxRange,
         .maximum = maxRange},
        {.control = &lowCut, .name = "Low-Cut", .field = r.lowCut},
        {.control = &highCut, .name = "High-Cut", .field = r.highCut},
        {.control = &noise, .name = "Noise", .field = r.noise},
        {.control = &motion, .name = "Motion", .field = r.motion},
        {.control = &space, .name = "Space", .field = r.space},
        {.control = &variation, .name = "Variation", .field = r.variation},
        {.control = &preDelay, .name = "Pre-Delay", .field = r.preDelay},
    });
    addVisualizer(visualizer);
}

void GUI_FX_Particle::updateDisplay() {
    if (isUnitEnabled())
        visualizer.refresh();
}

// The pattern editor works on the same record as the dials, so the steps and the length belong to
// one gate. The length dial allows 2 to 32.
GUI_FX_Trancegate::GUI_FX_Trancegate(EditorContext& editorContext, PageId page, int group)
    : GUI_FX_Base(editorContext, page, FXId::tranceGate, group, "trancegate", Kivo::Colour::fx5),
      pattern(editorContext, chain().tranceGate) {
    auto& r = chain().tranceGate;
    // The panel scrolls with the wheel; the steps' levels are dragged.
    pattern.getGrid().wheelEditsLevels = false;
    // The gate's destinations are the instance's, whichever group shows it.
    addControls({
        {.control = &speed, .name = "Speed", .field = r.speed},
        {.control = &stereo, .name = "Stereo", .field = Kivo::BoundField::onOff(r.stereo)},
        {.control = &length,
         .name = "Length",
         .field = r.length,
         .minimum = minGateLength,
         .maximum = maxGateLength},
        {.control = &mix, .name = "Mix", .field = r.mix},
        {.control = &contour, .name = "Contour", .field = r.contour},
        {.control = &width, .name = "Width", .field = r.width},
        {.control = &delay, .name = "Delay", .field = r.delay},
        {.control = &fadeIn, .name = "FadeIn", .field = r.fadeIn},
        {.control = &shuffle, .name = "Shuffle", .field = r.shuffle},
    });
    stereo.setButtonText("STEREO");
    // These calls come after the binding, because they replace the dial's range with one that fits
    // the number of names. Delay and fade-in share one list.
    showNames(speed, getTranceGateSpeedNames());
    showNames(delay, getTranceGateDelayNames());
    showNames(fadeIn, getTranceGateDelayNames());
    addVisualizer(pattern);
}

// Decides at each tick whether the playhead runs. It follows the gate while at least one voice
// sounds or the unit's level is above the threshold, so it keeps moving through a tail after the
// last voice has ended. Without meters the level stays 0 and the voices alone decide.
void GUI_FX_Trancegate::updateDisplay() {
    constexpr float levelDecay = 0.1f; ///< of the level, per tick
    constexpr float soundingLevel = 0.01f;
    auto* levels = Kivo::levelsOfUnit(groupEngine().meters, chain(), FXId::tranceGate);
    float level = 0.0f;
    if (levels != nullptr) {
        // The louder channel counts, so a sound on one side is enough. It is read before this
        // tick's decay is applied.
        level = std::max(levels->left.get(), levels->right.get());
        OSHelpers::smoothVisualizerValue(*levels, levelDecay);
    }
    if (os().getVoiceCount() >= 1 || level > soundingLevel)
        pattern.followGate(Kivo::fxGroupIndex(getGroup()));
    else
        pattern.setPlayPosition(-1.0f);
}

// Every colour of the pattern but the background and the marker text derives from the panel's
// accent, so it has to be worked out again whenever the skin changes.
void GUI_FX_Trancegate::skinChanged() {
    GUI_FX_Base::skinChanged();
    using namespace Kivo::Colour;
    const auto own = findColour(getAccentColourId(), true);
    const auto background = juce::Colour::fromRGB(33, 36, 40);
    // A turn of 0.55 of the colour circle, about 198 degrees, lands nearly opposite the accent and
    // keeps the playhead distinct from the steps. An accent hue of 0.10 gives 0.65.
    const auto playhead = own.withRotatedHue(0.55f).withMultipliedSaturation(0.8f);
    const std::pair<int, juce::Colour> colours[] = {
        {eventGridBlack, background},
        {event, own},
        {eventOutline, own.interpolatedWith(juce::Colours::black, 0.4f)},
        {eventPlaying, own.interpolatedWith(juce::Colours::white, 0.2f)},
        {eventPlayhead, playhead},
        {eventMarkerBackground, background},
        {eventMarkerText, juce::Colours::white.withAlpha(0.5f)},
        {eventMarkerLoop, playhead.withMultipliedAlpha(0.2f)},
    };
    for (const auto& [id, colour] : colours)
        pattern.setColour(id, colour);
}

// The selectors get their option names here and all run up to 127, like the bytes they store,
// whether they offer two options or four. The picture reads the unit's own levels besides the
// effect.
GUI_FX_Vinylizer::GUI_FX_Vinylizer(EditorContext& editorContext, PageId page, int group)
    : GUI_FX_Base(editorContext, page, FXId::vinylizer, group, "vinylizer", Kivo::Colour::fx4),
      circle("Circle", Kivo::Colour::display, Kivo::Corner::pill, allCorners, 1.0f),
      autoGate("auto", words("On Auto"), true, 127.0),
      input("input", words("Line Phono"), false, 127.0),
      humType("h-typ", words("50hz 60hz"), true, 127.0),
      scratchType("s-typ", words("Scuff Skip Pop Swipe"), true, 127.0),
      crackleType("c-typ", words("Warm Dusty Snap Static"), true, 127.0),
      engineSpeed("e-spd", words("33rpm 45rpm 78rpm"), true, 127.0),
      rumbleType("r-typ", words("Heavy Soft"), true, 127.0),
      visualizer(groupEngine().effect(FXId::vinylizer),
                 Kivo::levelsOfUnit(groupEngine().meters, chain(), FXId::vinylizer)) {
    auto& r = chain().vinylizer;
    addDecoration(circle);
    // Selectors store the byte between whole steps, which the binding truncates.
    addControls({
        {.control = &mix, .name = "Mix", .field = r.mix},
        {.control = &autoGate, .name = "Auto", .field = r.autoGate, .step = 0},
        {.control = &input, .name = "Input", .field = r.input, .step = 0},
        {.control = &hum, .name = "Hum", .field = r.hum},
        {.control = &humType, .name = "H-typ", .field = r.humType, .step = 0},
        {.control = &scratch, .name = "Scra", .field = r.scratch},
        {.control = &scratchCut, .name = "S-cut", .field = r.scratchCut},
        {.control = &scratchType, .name = "S-typ", .field = r.scratchType, .step = 0},
        {.control = &crackle, .name = "Crkl", .field = r.crackle},
        {.control = &crackleCut, .name = "C-cut", .field = r.crackleCut},
        {.control = &crackleType, .name = "C-typ", .field = r.crackleType, .step = 0},
        {.control = &tone, .name = "Tone", .field = r.tone},
        {.control = &toneHorn, .name = "T-hrn", .field = r.toneHorn},
        {.control = &distortion, .name = "Dist", .field = r.distortion},
        {.control = &vintage, .name = "Vint", .field = r.vintage},
        {.control = &noise, .name = "Nois", .field = r.noise},
        {.control = &noiseType, .name = "N-typ", .field = r.noiseType},
        {.control = &engine, .name = "Eng", .field = r.engine},
        {.control = &engineSpeed, .name = "E-spd", .field = r.engineSpeed, .step = 0},
        {.control = &age, .name = "Age", .field = r.age},
        {.control = &ageOffset, .name = "A-off", .field = r.ageOffset},
        {.control = &rumble, .name = "Rmbl", .field = r.rumble},
        {.control = &rumbleType, .name = "R-typ", .field = r.rumbleType, .step = 0},
    });
    addVisualizer(visualizer);
}

// The running flag is set at each tick, even while the unit is off; only the refresh depends on
// the unit.
void GUI_FX_Vinylizer::updateDisplay() {
    visualizer.running = true;
    if (isUnitEnabled())
        visualizer.refresh();
}

// JUCE draws later children over earlier ones, so the background is added first, then the picture,
// and the connector, dashed line and divider after it.
GUI_FX_Vowel::GUI_FX_Vowel(EditorContext& editorContext, PageId page, int group)
    : GUI_FX_Base(editorContext, page, FXId::vowelFilter, group, "vowel", Kivo::Colour::fx4),
      visBack("visBack", Kivo::Colour::display, Kivo::Corner::fxVis, allCorners, 1.0f),
      connector("connector", Kivo::Colour::green, Kivo::Corner::square, allCorners, 1.0f),
      divider("divider", Kivo::Colour::green, Kivo::Corner::square, allCorners, 0.3f),
      visualizer(groupEngine().effect(FXId::vowelFilter),
                 Kivo::levelsOfUnit(groupEngine().meters, chain(), FXId::vowelFilter)) {
    auto& r = chain().vowelFilter;
    addDecoration(visBack);
    addVisualizer(visualizer);
    addDecoration(connector);
    addDecoration(dashedLine);
    addDecoration(divider);
    // The record has five separate fields instead of an array. This list gives them an index, so
    // its order and length must match the selectors: index 0 is the control "Vowel1" on the first
    // field.
    int8_t* fields[] = {&r.vowel1, &r.vowel2, &r.vowel3, &r.vowel4, &r.vowel5};
    for (size_t i = 0; i < vowels.size(); ++i) {
        const auto name = "Vowel" + juce::String(int(i) + 1);
        vowels[i] = std::make_unique<Kivo::GUI_VowelSelector>(name.toLowerCase());
        addControls({{.control = vowels[i].get(), .name = name, .field = *fields[i], .step = 0}});
    }
    addControls({
        {.control = &fader, .name = "Fader", .field = r.fader},
        {.control = &mix, .name = "Mix", .field = r.mix},
        {.control = &gainOut, .name = "GainOut", .field = r.gainOut},
        {.control = &brightness, .name = "Brightness", .field = r.brightness},
    });
}

// The position is asked for after the refresh, so marker and picture belong to the same tick. With
// the unit off both stay where they were.
void GUI_FX_Vowel::updateDisplay() {
    if (!isUnitEnabled())
        return;
    visualizer.refresh();
    showPosition(visualizer.getFaderPosition());
}

// The comparison is with the position last drawn, not the last one received, so a slow drift adds
// up and still shows. With a dead band of 0.01, going from 0.500 to 0.506 draws nothing, but a
// further step to 0.512 does.
void GUI_FX_Vowel::showPosition(float position) {
    if (std::abs(position - dashedLine.position) <= markerDeadBand)
        return;
    dashedLine.position = position;
    dashedLine.repaint();
}

// The line lies over other parts of the panel, so clicks have to pass through it.
GUI_FX_Vowel::GUI_VowelDashed::GUI_VowelDashed() : Component("vizDashed") {
    setInterceptsMouseClicks(false, false);
}

// The dashes depend only on the size, so they are built here once and paint() merely fills them.
// The outline is stretched to the bounds without keeping its proportions.
void GUI_FX_Vowel::GUI_VowelDashed::resized() {
    const auto& outline = Kivo::getAssetSvgIcon(
        "fx/vowel-dotted-path", juce::RectanglePlacement::stretchToFit, getLocalBounds().toFloat());
    // Two units drawn, two left out. JUCE needs an even number of lengths, and the last argument
    // of the call must match this array.
    constexpr float dashes[] = {2.0f, 2.0f};
    dashed.clear();
    juce::PathStrokeType(1.0f).createDashedStroke(dashed, outline, dashes, 2);
}

// Draws the outline faintly and, on its bottom edge, a marker in the full accent colour. The
// marker's left edge lies at the position's share of the width: a share of 0.5 in a width of 200
// fills 100 to 112.
void GUI_FX_Vowel::GUI_VowelDashed::paint(juce::Graphics& g) {
    const auto colour = findColour(Kivo::Colour::accent, true);
    g.setColour(colour.withMultipliedAlpha(0.3f));
    g.fillPath(dashed);
    const auto bounds = getLocalBounds().toFloat();
    constexpr float markerWidth = 12.0f;
    // At most one unit high, and less if the component itself is lower, so the marker never
    // reaches above the top.
    const float height = std::min(bounds.getHeight(), 1.0f);
    g.setColour(colour);
    g.fillRect(bounds.getX() + markerShare(position) * bounds.getWidth(),
               bounds.getBottom() - height, markerWidth, height);
}
