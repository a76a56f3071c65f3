/*
 * Builds the controls of four pages, ties them to the fields of one layer's record and keeps the
 * tabs, pictures and draggers in step with that record. The constructor creates the page objects
 * first, then registers their controls, then sets the first visibility state. After that, work
 * arrives through callbacks: tab clicks, watches on record fields, preset loads and the regular
 * call to updateLiveValues. The section edits the layer record in the editor's image through a
 * reference, so a change that bypasses the bound controls must be followed by refreshControls.
 */
#include "ui/pages/layers/modulators/GUI_StepLFO.h"

#include "engine/OS.h"
#include "engine/edits/PartPresets.h"
#include "modulation/FieldDests.h"
#include "modulation/RouteQueries.h"
#include "modulation/Sources.h"
#include "ui/editor/EditorContext.h"
#include "ui/graphics/Drawing.h"
#include "ui/graphics/icons/Icons.h"
#include "ui/pages/layers/modulators/ModulatorTexts.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

namespace {

// Indexed by the LFO or step number of a page, so the order here decides which modulation source
// that page's dragger carries.
constexpr Kivo::LayerSource lfoSources[] = {Kivo::LayerSource::lfo1, Kivo::LayerSource::lfo2};
constexpr Kivo::LayerSource stepSources[] = {Kivo::LayerSource::step1, Kivo::LayerSource::step2};

// Page numbers double as tab indexes: the LFOs take 0 and 1, the steps 2 and 3, matching the order
// of the names given to the tab selector. STEP 2, for example, is step 1 and so page 3.
constexpr int lfoPageOf(int lfo) {
    return lfo;
}
constexpr int stepPageOf(int step) {
    return 2 + step;
}

constexpr int minLength = 2, maxLength = STEPSEQUENCER_PRESET::maxSteps, defaultLength = 8;
constexpr float inactiveDragger = 0.5f;
constexpr float settingsCorner = 3.0f, settingsIcon = 11.75f;

} // namespace

// Both state flags are ignored, so the tab looks the same when hovered, pressed or toggled. Its
// colours are looked up through the parents, which lets a skin set further up reach it.
void GUI_LFOSettings::paintButton(juce::Graphics& g, bool, bool) {
    const float r = float(getWidth()), b = float(getHeight());
    juce::Path tab;
    tab.startNewSubPath(0, 3);
    tab.lineTo(r, 3);
    tab.lineTo(r, -3);
    tab.lineTo(r, b + 3);
    tab.lineTo(r, b - 3);
    tab.lineTo(0, b - 3);
    tab.closeSubPath();
    g.setColour(findColour(Kivo::Colour::containerBG, true));
    g.fillPath(tab.createPathWithRoundedCorners(settingsCorner));
    g.setColour(findColour(Kivo::Colour::text, true));
    g.fillPath(Kivo::getIconImage(Kivo::Icons::random, 0,
                                  juce::Rectangle<float>(settingsIcon, settingsIcon)
                                      .withCentre(getLocalBounds().toFloat().getCentre())));
}

GUI_LayerItem::GUI_StepLFO::LFOPage::LFOPage(EditorContext& context, LFO_PRESET& lfo, int index)
    : display("disp", context, lfo) {
    (void)index;
}

// The record is bound as a reference into the context's image, and the pages and callbacks below
// hold on to parts of it. The image's layer must therefore outlive this section.
GUI_LayerItem::GUI_StepLFO::GUI_StepLFO(int layer, EditorContext& context)
    : GUI_ComponentGroup(context, 0, "LFO 1", false, layer), editor(context),
      record(context.image().layers[size_t(layer)]), presets(context, ".step", "Step Presets") {
    describeLayerFields(context.image(), context.instanceRecords().midiLearn, layer);
    tabs.colourId = Kivo::Colour::containerBG;
    // A negative index is ignored, so a selector that reports no tab leaves the current page open.
    buttons.onChange = [this](int tab) {
        if (tab >= 0)
            setPage(tab);
    };
    // The page objects must exist before addLFOControls and addStepControls run, since both
    // dereference these pointers. They live on the heap, so the addresses handed to the bindings
    // and lambdas stay fixed.
    for (int step = 0; step < numSteps; ++step)
        stepPages[size_t(step)] =
            std::make_unique<StepPage>(editor, record.stepModulators[size_t(step)]);
    for (int lfo = 0; lfo < numLfos; ++lfo)
        lfoPages[size_t(lfo)] = std::make_unique<LFOPage>(editor, record.lfos[size_t(lfo)], lfo);

    addControls({{.control = &tabs, .name = "tabs", .captioned = false},
                 {.control = &buttons, .name = "buttons", .captioned = false}});
    for (int tab = 0; tab < buttons.getNumTabs(); ++tab)
        tabs.addTab(buttons.getTab(tab));

    for (int lfo = 0; lfo < numLfos; ++lfo)
        addLFOControls(lfo);
    for (int step = 0; step < numSteps; ++step)
        addStepControls(step);

    // Comes after the controls have been added, so that the first pass over the tabs and draggers
    // finds them in place. Called from a constructor, updatePageVisibility resolves to the version
    // in this class.
    watchPages(record.properties.enabled);
    updatePageVisibility();
}

// The bound controls are members of the pages, and members are destroyed before the base class is.
// Unbinding here lets go of them while they still exist.
GUI_LayerItem::GUI_StepLFO::~GUI_StepLFO() {
    unbindControls();
}

// Gathers the controls of one LFO page in a single list, each with its record field and page
// number, and registers them together. What depends on registered controls, such as the dragger's
// source and the choice of view, follows.
void GUI_LayerItem::GUI_StepLFO::addLFOControls(int index) {
    auto& page = *lfoPages[size_t(index)];
    auto& lfo = record.lfos[size_t(index)];
    const int layer = getLayerIndex(), on = lfoPageOf(index);

    page.display.onChange = [this, layer] {
        editor.getOS().rebuildLayerModMatrix(layer);
        editor.requestUndoSnapshot(true);
    };
    // The numbers are the values of the shape field, not row positions: "User" is the eighth row,
    // index 7, but stands for 8. A new row needs its explicit value.
    page.shape.addTokenItems({{"Sine", 0},
                              {"Tri", 1},
                              {"Saw", 2},
                              {"Ramp", 3},
                              {"Sqr", 4},
                              {"One", 5},
                              {"Chaos", 6},
                              {"User", 8}});
    watch(Kivo::BoundField(lfo.trigger), [this, index] { followTrigger(index); }, true);

    std::vector<Control> controls{
        {.control = &page.card, .name = "card", .page = on, .captioned = false},
        {.control = &page.display, .name = "disp", .page = on, .captioned = false},
    };
    for (size_t bk = 0; bk < page.backgrounds.size(); ++bk)
        controls.push_back({.control = &page.backgrounds[bk],
                            .name = "bk" + juce::String(int(bk) + 1),
                            .page = on,
                            .captioned = false});
    // Shortens the entries for dials on this page. The lower end is 0 unless given; the two
    // envelope level dials pass -127 because their amounts can be negative.
    const auto dial = [&](Kivo::GUI_Dial& control, const char* name, int8_t& field,
                          double minimum = 0) {
        controls.push_back(
            {.control = &control, .name = name, .field = field, .minimum = minimum, .page = on});
    };
    controls.push_back({.control = &page.shape, .name = "Shape", .field = lfo.shape, .page = on});
    dial(page.speed, "Spd", lfo.speed);
    dial(page.granularity, "Gran", lfo.granularity);
    dial(page.smoothing, "Smth", lfo.smoothing);
    dial(page.offset, "Off", lfo.startPhase);
    dial(page.depth, "Depth", lfo.depth);
    controls.push_back(
        {.control = &page.sync, .name = "Sync", .field = lfo.tempoSync, .maximum = 1, .page = on});
    // The maximum of 2 fits the three choices of the selector, 0 to 2. Adding a choice means
    // raising it too.
    controls.push_back({.control = &page.trigger,
                        .name = "Trigger",
                        .field = lfo.trigger,
                        .maximum = 2,
                        .page = on});
    dial(page.volume, "Vol", lfo.toVolume);
    dial(page.depthDelay, "DDly", lfo.depthEnvelope.delay);
    dial(page.depthAttack, "DAtt", lfo.depthEnvelope.attack);
    dial(page.depthLevel, "DLvl", lfo.depthEnvelope.level, -127);
    dial(page.speedDelay, "SDly", lfo.speedEnvelope.delay);
    dial(page.speedAttack, "SAtt", lfo.speedEnvelope.attack);
    dial(page.speedLevel, "SLvl", lfo.speedEnvelope.level, -127);
    dial(page.pan, "Pan", lfo.toPan);
    controls.push_back(
        {.control = &page.settings, .name = "settings", .page = on, .captioned = false});
    // The dragger's parent is the tab button and not the page, so it stays within reach while
    // another page is open. updatePageVisibility dims it then.
    controls.push_back({.control = &page.dragger, .name = "Mod", .parent = &buttons.getTab(on)});
    addControls(controls);

    page.backgrounds[0].setRoundedCorners(Kivo::CornerMask::left);
    page.backgrounds[1].setRoundedCorners(Kivo::CornerMask::right);
    page.dragger.setLayerSource(int(lfoSources[index]), uint32_t(layer));
    addLines(1, on);
    // Reads the sync flag from the record on each call, so the same dial value can give two texts:
    // 64 reads "25.4 Hz" when free and "1/2T" when synced.
    page.speed.textFromValueFunction = [&lfo](double value) {
        return ModulatorTexts::lfoSpeed(int(value), lfo.tempoSync != 0);
    };
    // Switching sync leaves the speed value as it is, so the dial has no change of its own to
    // react to. Without this watch it would keep showing the old unit.
    watch(Kivo::BoundField(lfo.tempoSync), [&page] { page.speed.updateText(); });
    // The button toggles itself before onClick runs, so the state read here is already the new
    // one.
    page.settings.onClick = [this, index, &page] {
        showLFOSettings(index, page.settings.getToggleState());
    };
    // Starts on the main view. Until this call the controls of both views have been added to the
    // same page, one set over the other.
    showLFOSettings(index, false);
}

// The step counterpart of addLFOControls. There is no second view here, so one list of controls is
// enough.
void GUI_LayerItem::GUI_StepLFO::addStepControls(int index) {
    auto& page = *stepPages[size_t(index)];
    auto& step = record.stepModulators[size_t(index)];
    const int layer = getLayerIndex(), on = stepPageOf(index);

    // Speed runs from 0 to 1 as a share of the note table that stepSpeed reads, while the same
    // maximum on Trigger makes it an on/off value. Length is held to the constants at the top of
    // the file, and Contour goes below zero.
    addControls({
        {.control = &page.steps, .name = "step", .page = on, .captioned = false},
        {.control = &page.card, .name = "card", .page = on, .captioned = false},
        {.control = &page.preset, .name = "preset", .page = on, .captioned = false},
        {.control = &page.trigger,
         .name = "Trigger",
         .field = step.retrigger,
         .maximum = 1,
         .page = on},
        {.control = &page.speed, .name = "Speed", .field = step.speed, .maximum = 1, .page = on},
        {.control = &page.depth, .name = "Depth", .field = step.depth, .page = on},
        {.control = &page.length,
         .name = "Length",
         .field = step.numSteps,
         .minimum = minLength,
         .maximum = maxLength,
         .defaultValue = defaultLength,
         .page = on},
        {.control = &page.contour,
         .name = "Contour",
         .field = step.contour,
         .minimum = -127,
         .page = on},
        {.control = &page.dragger, .name = "Mod", .parent = &buttons.getTab(on)},
    });
    page.dragger.setLayerSource(int(stepSources[index]), uint32_t(layer));
    page.speed.textFromValueFunction = [](double value) {
        return ModulatorTexts::stepSpeed(float(value));
    };
    page.preset.onClick = [this, index, &page] { showFXPresetsMenu(page.preset, index); };
    // Either field can change which steps are in use, so both lead to a full refresh, whoever
    // changed them. Speed, below, changes nothing in that structure and needs only a repaint.
    for (auto field : {Kivo::BoundField(step.loopStart), Kivo::BoundField(step.numSteps)})
        watch(field, [this] { refreshControls(); });
    watch(Kivo::BoundField(step.speed), [&page] { page.steps.repaint(); });
}

// The offset dial edits the start phase and is enabled only while a trigger mode is chosen. The
// picture is repainted as well.
void GUI_LayerItem::GUI_StepLFO::followTrigger(int lfo) {
    auto& page = *lfoPages[size_t(lfo)];
    page.offset.setEnabled(record.lfos[size_t(lfo)].trigger != Kivo::LfoTrigger::none);
    page.display.repaint();
}

// Swaps two fixed sets of controls on the same page. The card, the display, the settings button
// and the dragger are in neither set and stay visible. A new control has to be added to one of the
// lists, or it will show in both views.
void GUI_LayerItem::GUI_StepLFO::showLFOSettings(int lfo, bool settings) {
    auto& page = *lfoPages[size_t(lfo)];
    for (juce::Component* main : std::initializer_list<juce::Component*>{
             &page.shape, &page.sync, &page.trigger, &page.backgrounds[0], &page.backgrounds[1],
             &page.backgrounds[2], &page.speed, &page.granularity, &page.smoothing, &page.offset,
             &page.depth})
        main->setVisible(!settings);
    // The separator lines have no member in the page struct, so they are found by name among the
    // page's children. Renaming them would leave them visible behind the second view.
    if (auto* container = getPage(lfoPageOf(lfo)))
        for (auto* child : container->getChildren())
            if (child->getName() == "line1")
                child->setVisible(!settings);
    for (juce::Component* second : std::initializer_list<juce::Component*>{
             &page.backgrounds[3], &page.backgrounds[4], &page.backgrounds[5], &page.volume,
             &page.depthDelay, &page.depthAttack, &page.depthLevel, &page.speedDelay,
             &page.speedAttack, &page.speedLevel, &page.pan})
        second->setVisible(settings);
    // Keeps the button right when the view is changed from code and not by a click. No
    // notification is sent, as that would run onClick and come back here.
    if (page.settings.getToggleState() != settings)
        page.settings.setToggleState(settings, juce::dontSendNotification);
}

// Reached from the length and loop watches and after a preset load. It isn't told which step
// record changed, so both step editors are rebuilt.
void GUI_LayerItem::GUI_StepLFO::refreshControls() {
    GUI_ComponentGroup::refreshControls();
    // The length and loop start may have changed under the editors, and with them what fits.
    for (auto& page : stepPages) {
        page->steps.updateLength();
        page->steps.rebuild();
    }
    for (auto& page : lfoPages)
        page->display.repaint();
}

// The tab states are set without notification, because a notified change could be taken for a
// click and ask for a page again.
void GUI_LayerItem::GUI_StepLFO::updatePageVisibility() {
    GUI_ComponentGroup::updatePageVisibility();
    for (int tab = 0; tab < buttons.getNumTabs(); ++tab)
        buttons.getTab(tab).setToggleState(tab == getCurrentPage(), juce::dontSendNotification);
    // The draggers sit on the tab buttons, which stay on screen, so switching pages doesn't hide
    // them. The one for the open page is drawn in full and the others at half strength.
    for (int lfo = 0; lfo < numLfos; ++lfo)
        lfoPages[size_t(lfo)]->dragger.setAlpha(
            lfoPageOf(lfo) == getCurrentPage() ? 1.0f : inactiveDragger);
    for (int step = 0; step < numSteps; ++step)
        stepPages[size_t(step)]->dragger.setAlpha(
            stepPageOf(step) == getCurrentPage() ? 1.0f : inactiveDragger);
}

void GUI_LayerItem::GUI_StepLFO::skinChanged() {
    GUI_ComponentGroup::skinChanged();
    // The step pages' preset buttons: a bare icon in the text colour, whatever the state.
    Kivo::setTextEditorColourIds(*this, Kivo::Colour::text, Kivo::Colour::text, Kivo::Colour::text);
    const auto text = findColour(Kivo::Colour::text, true);
    setColour(juce::TextEditor::textColourId, text);
    setColour(juce::CaretComponent::caretColourId, text);
}

void GUI_LayerItem::GUI_StepLFO::resized() {
    layout.setLayout({"constants.json", "layer_steplfo.json"});
}

// Hands the list one function to write the step record and one to load it. They run after this
// method has returned, so layer and step are captured by value.
void GUI_LayerItem::GUI_StepLFO::showFXPresetsMenu(juce::Button& anchor, int step) {
    const int layer = getLayerIndex();
    auto& engine = editor.getOS();
    presets.toggle(
        anchor,
        [&engine, layer, step](const juce::File& file) {
            return Kivo::parts::writeStepPreset(engine, layer, step, file);
        },
        [this, &engine, layer, step](const juce::File& file) {
            auto loaded = Kivo::parts::loadStepPreset(engine, layer, step, file);
            if (loaded) {
                // The load goes through the engine and not through the bound controls, so exactly
                // this step's record is announced as changed before the controls are refreshed. A
                // failed load skips both, and its error goes back to the preset list, which
                // reports it.
                editor.getDirectMemory().refreshRange(&record.stepModulators[size_t(step)],
                                                      sizeof(STEPSEQUENCER_PRESET));
                refreshControls();
            }
            return loaded;
        });
}

// The readout is fetched only while the section is on screen and animations aren't limited.
// Otherwise it stays empty and takes the same path as a layer with nothing to report: positions
// and phases become -1 and the depth offset 0, which replaces the last live values.
void GUI_LayerItem::GUI_StepLFO::updateLiveValues() {
    auto& engine = editor.getOS();
    const bool still = editor.limitsAnimations();
    const auto readout =
        isShowing() && !still ? engine.getLiveReadout() : std::optional<Kivo::LiveReadout>{};
    const int layer = getLayerIndex();
    for (int step = 0; step < numSteps; ++step) {
        const auto position = readout ? readout->stepPosition(layer, step) : std::nullopt;
        stepPages[size_t(step)]->steps.setPlayPosition(position.value_or(-1.0f));
    }
    // Fetched once, so both LFO pictures use the same set of modulation values.
    const auto live = engine.getLiveModulation();
    for (int lfo = 0; lfo < numLfos; ++lfo) {
        auto& display = lfoPages[size_t(lfo)]->display;
        const auto state = readout ? readout->layerLfo(layer, lfo) : std::nullopt;
        display.setLivePhase(state ? state->phase : -1.0f);
        display.setLiveValue(state ? state->value : -1.0f);
        // The destination is found from the address of the depth field within the image. It has to
        // be the field of the record itself; the address of a copy would not identify it.
        const int depth =
            Kivo::layerDestinationOf(editor.image(), layer, &record.lfos[size_t(lfo)].depth);
        display.setLiveDepthOffset(state ? Kivo::getModValue(live, depth) : 0.0f);
    }
}
