/*
 * Builds the modulation page and keeps it live. The constructor makes the controls and ties them
 * to the preset image, or for the locks to the instance's records, through `bindings`; `resized`
 * then places them from layout files. Once the page sits in the front panel, it hooks itself to
 * the modulation manager, whose request for a destination opens the pop-up. A timer step feeds the
 * matrix depths, the layer meters and the LFO dots. The dots also run alone while the page rests,
 * and their result says when the next step is due.
 */
#include "ui/pages/modulation/ModulationPage.h"

#include "engine/OS.h"
#include "model/preset/Queries.h"
#include "ui/editor/EditorContext.h"
#include "ui/editor/LiveLfoDot.h"
#include "ui/editor/PageFactories.h"
#include "ui/editor/edits/StructuralEdits.h"
#include "ui/editor/modulation/Front_ModulationManager.h"
#include "ui/graphics/icons/InlineIcons.h"
#include "ui/skin/SkinSupport.h"
#include "ui/widgets/dials/DialLabels.h"
#include "ui/widgets/envelopes/GUI_LFODisplay.h"

#include <array>
#include <span>
#include <utility>

namespace {

constexpr const char* portamentoModes = "poly | retrigger | legato";
constexpr double detentWidth = 0.15;
constexpr int bendLimit = 48, mostVoices = 100, velocityLimit = 127;

/// Whether `shown` and every component between it and `page` is visible.
bool showsWithin(const juce::Component& shown, const juce::Component& page) {
    // Climbs from `shown` and stops at `page`, whose own visibility is not tested. Reaching the
    // top without meeting the page counts as not shown.
    for (auto* component = &shown; component != &page; component = component->getParentComponent())
        if (component == nullptr || !component->isVisible())
            return false;
    return true;
}

/// The preset's LFOs are shared by all voices, and run in the first.
constexpr int presetLfoVoice = 0;

// The panels and dots are arrays of the page's own count but are indexed like the preset's LFOs,
// so the two counts must agree.
static_assert(GUI_Modulation::numLfos == OS_PRESET::numLfos);

} // namespace

// Three runs of eight entries, each starting with "instant", with a "^" between them. The adjacent
// literals join into one string, so a piece that is followed by another has to end with its
// separator or in the middle of an entry.
const char* const GUI_Modulation::portamentoSpeeds =
    "instant | 1/64 | 1/32 | 1/16 | 1/8 | 1/4 | 1/2 | 1/1 | ^ | instant | 1/64T | 1/32T | 1/16T | "
    "1/8T | 1/4T | 1/2T | 1/1T | ^ | instant | 1/64D | 1/32D | 1/16D | 1/8D | 1/4D | 1/2D | 1/1D";

std::unique_ptr<FrontPage> makeModulationPage(EditorContext& editor) {
    return std::make_unique<GUI_Modulation>(editor);
}

GUI_Modulation::Section::Section(const juce::String& groupName, const juce::String& titleText,
                                 const juce::String& disablerName)
    : group(groupName), title(titleText, titleText, Kivo::Colour::text, Kivo::FontStyle::card,
                              juce::Justification::centredLeft),
      lock(Kivo::Icons::lock, Kivo::Icons::lock), disabler(disablerName) {
    power.setClickingTogglesState(true);
    power.setTitle(titleText + " on");
    lock.setName("lock");
    lock.setTitle(titleText + " lock");
    lock.setTooltip("Keep when a preset is loaded");
    // The disabler lies in front of the switch and the lock. Clicks on its empty parts fall
    // through to them, while the controls inside it still get theirs.
    disabler.setInterceptsMouseClicks(false, true);
}

GUI_Modulation::GUI_Modulation(EditorContext& context)
    : GUI_Page("modulation"), editor(context), header(context, LayerTab::Style::meters),
      matrix(context), bindings(context) {
    buildHeader();
    buildSections();

    for (int index = 0; index < numLfos; ++index) {
        auto& panel = lfos[size_t(index)];
        panel = std::make_unique<GUI_mod_LFO>(editor, index);
        const auto name = "LFO" + juce::String(index + 1);
        auto& title = lfoTitles[size_t(index)];
        title = std::make_unique<Kivo::GUI_Label>("title", name, Kivo::Colour::text,
                                                  Kivo::FontStyle::card,
                                                  juce::Justification::centredLeft);
        // Index 0 puts the title behind the panel's other children.
        panel->addAndMakeVisible(*title, 0);
        panel->setTitle(name.toLowerCase());
        panel->setDescription(name.toLowerCase());
        panel->setFocusContainerType(FocusContainerType::focusContainer);
        addAndMakeVisible(*panel);
    }
    matrix.setTitle("mod matrix");
    matrix.setDescription("mod matrix");
    matrix.setFocusContainerType(FocusContainerType::focusContainer);
    addAndMakeVisible(matrix);

    // Indices 0 and 1 put the frames behind everything added so far, the outer one at the very
    // back. Assistive tools skip them, as they are decoration.
    addAndMakeVisible(outerFrame, 0);
    addAndMakeVisible(innerFrame, 1);
    outerFrame.setAccessible(false);
    innerFrame.setAccessible(false);
    addAndMakeVisible(header);
    Kivo::applyShortDialLabels(*this);
}

GUI_Modulation::~GUI_Modulation() {
    // The pop-up goes first, while the manager and the page it refers to are still there. The
    // manager's callback holds `this`, so it must be cleared before the page is gone.
    popup.reset();
    if (manager != nullptr)
        manager->onShowPopup = nullptr;
}

void GUI_Modulation::parentHierarchyChanged() {
    GUI_Page::parentHierarchyChanged();
    // Juce calls this when any ancestor changes, so it often finds the same manager and has
    // nothing to do. When the page is taken out of the panel the result may be null; the old
    // manager then loses its callback and no new one is hooked up.
    auto* found = dynamic_cast<Front_ModulationManager*>(Kivo::GUI_ModulationMapping::find(*this));
    if (found == manager)
        return;
    if (manager != nullptr)
        manager->onShowPopup = nullptr;
    manager = found;
    if (manager != nullptr)
        manager->onShowPopup = [this](int destination) { showModulationPopup(destination); };
}

void GUI_Modulation::showModulationPopup(int destination) {
    // The pop-up is placed in the nearest ancestor of the manager that is a `SkinSupport`, not in
    // this page, so it can reach beyond the page's bounds. Without a manager the cast gives null
    // and the request is ignored.
    auto* panel = dynamic_cast<juce::Component*>(manager);
    auto* content =
        panel != nullptr ? panel->findParentComponentOfClass<Kivo::SkinSupport>() : nullptr;
    if (content == nullptr)
        return;
    // The new one is made before the old one goes.
    auto next = std::make_unique<GUI_ModPopup>(editor, *manager, destination, *content,
                                               [this] { closeModulationPopup(); });
    // The assignment deletes the pop-up that was open before, if there was one.
    popup = std::move(next);
}

void GUI_Modulation::closeModulationPopup() {
    // Deletes the pop-up that calls this through its `close`, so the pop-up must not touch itself
    // afterwards.
    popup.reset();
}

void GUI_Modulation::buildHeader() {
    auto& os = editor.getOS();
    header.setName("header");
    // Layers count from 0 but their tabs from 1: layer 2 has tab 3. Tab 0 stands for no layer and
    // is hidden below.
    header.getVisibleTabs = [&os] {
        std::vector<int> tabs;
        for (const int layer : OSHelpers::Layer::getLayerList(os.image()))
            tabs.push_back(layer + 1);
        return tabs;
    };
    // Every layer's tab is wired now, so that a layer added later works at once.
    for (int layer = 0; layer < Kivo::numLayers; ++layer) {
        auto& tab = header.getTab(layer + 1);
        tab.setClickingTogglesState(true);
        // The click has no action of its own; the toggle state is tied to the layer's `layerOff`
        // field, so a tab that is on means a layer that is off.
        tab.onClick = [] {};
        bindings.bind(tab,
                      Kivo::BoundField::onOff(os.image().featureMatrix[size_t(layer)].layerOff));
        bindings.watch(Kivo::BoundField::onOff(os.image().featureMatrix[size_t(layer)].layerOff),
                       [&tab] { tab.updateAlpha(); });
        tab.onDelete = [this, layer] { OSHelpers::Layer::deleteLayer(editor, layer); };
        // A layer added or deleted anywhere, also from these tabs, shows or hides its tab at once.
        bindings.watch(Kivo::BoundField::onOff(os.image().layers[size_t(layer)].properties.enabled),
                       [this] { header.refresh(); });
        // The last remaining layer cannot be deleted. This is asked of the image each time, since
        // the number of layers changes while the page lives.
        tab.canDelete = [&os] { return OSHelpers::Layer::getSortedLayers(os.image()).size() >= 2; };
    }
    header.getTab(0).setVisible(false);
}

void GUI_Modulation::buildSections() {
    auto& os = editor.getOS();
    auto& preset = os.image();
    // The locks live in the instance's records and not in the preset image, so they are not part
    // of what a preset brings with it.
    auto& locks = os.instanceRecords().sound;

    const auto assemble = [this](Section& section, std::initializer_list<juce::Component*> inside,
                                 const juce::String& accessibleName) {
        auto& group = section.group;
        // Switch, title and lock go straight into the group, so they stay usable while the section
        // is off. Only what is in `inside` greys with the disabler. Its order is the drawing
        // order, which is why a card comes first: it lies behind the controls.
        group.addAndMakeVisible(section.power);
        group.addAndMakeVisible(section.title);
        group.addAndMakeVisible(section.lock);
        group.addAndMakeVisible(section.disabler);
        for (auto* child : inside)
            section.disabler.addAndMakeVisible(child);
        group.setTitle(accessibleName);
        group.setDescription(accessibleName);
        group.setFocusContainerType(FocusContainerType::focusContainer);
        addAndMakeVisible(group);
    };

    vibrato.power.setName("vibToggle");
    pitchBend.power.setName("pbToggle");
    portamento.power.setName("portToggle");

    // The lock keeps the section across loads; the switch greys its controls while off.
    const auto switchable = [this](Section& section, uint8_t& lock, uint8_t& enabled) {
        // The bindings work on the fields themselves, so both references must point to storage
        // that outlives the page's `bindings`. The switch and the disabler share one field, which
        // keeps them in step.
        bindings.bind(section.lock, Kivo::BoundField::onOff(lock));
        bindings.bind(section.power, Kivo::BoundField::onOff(enabled));
        section.disabler.watch(bindings, Kivo::BoundField::onOff(enabled));
    };

    // Vibrato.
    vibratoSource.addTokenItems({{"modwheel", 0},
                                 {"aftertouch", 1},
                                 {"mw + at", 2},
                                 {"-", -1},
                                 {"macro1", 3},
                                 {"macro2", 4},
                                 {"macro3", 5},
                                 {"macro4", 6}});
    // Each source item above carries its own number, independent of its place in the menu: "-"
    // stands fourth with -1, and "macro1" follows it with 3.
    switchable(vibrato, locks.vibratoLock, preset.vibrato.enabled);
    bindings.bind(vibratoSource, Kivo::BoundField(preset.vibrato.source));
    bindings.bind(vibratoSpeed, Kivo::BoundField(preset.vibrato.speed));
    bindings.bind(vibratoDepth, Kivo::BoundField(preset.vibrato.depth));
    assemble(vibrato, {&vibratoCard, &vibratoSource, &vibratoSpeed, &vibratoDepth}, "vibrato");
    // The group owns the caption, but it is shown in the disabler and so greys with the menu it
    // names. Its component name becomes "SourceL", which is the id the layout has to use.
    vibrato.group.addLabel("Source", &vibrato.disabler);

    // Pitch bend.
    for (auto* range : {&bendMax, &bendMin}) {
        // Both ends take the full span from -48 to 48, so neither is tied to one direction. The
        // ranges are set before binding, as a juce slider clips values to its range.
        range->setRange(-bendLimit, bendLimit, 1.0);
        range->setDefaultValue(0.0, detentWidth);
    }
    switchable(pitchBend, locks.pitchBendLock, preset.pitchBend.enabled);
    bindings.bind(bendMin, Kivo::BoundField(preset.pitchBend.rangeDown));
    bindings.bind(bendMax, Kivo::BoundField(preset.pitchBend.rangeUp));
    bindings.bind(bendSpeed, Kivo::BoundField(preset.pitchBend.speed));
    assemble(pitchBend,
             {&pitchBendCard, &bendMax, &bendMin, &bendMinLabel, &bendMaxLabel, &bendSpeed},
             "pitch bend");

    // Portamento.
    portamentoMode.addItems(portamentoModes);
    portamentoSpeed.addItems(portamentoSpeeds);
    switchable(portamento, locks.portamentoLock, preset.portamento.enabled);
    bindings.bind(portamentoMode, Kivo::BoundField(preset.portamento.mode));
    bindings.bind(portamentoSpeed, Kivo::BoundField(preset.portamento.speed));
    assemble(portamento, {&portamentoMode, &portamentoSpeed}, "portamento");
    portamento.group.addLabel("Mode", &portamento.disabler);
    portamento.group.addLabel("Speed", &portamento.disabler);

    // The voice settings have no switch.
    voices.setRange(1, mostVoices, 1.0);
    voices.setDefaultValue(32.0, detentWidth);
    velocityVolume.setRange(-velocityLimit, velocityLimit, 1.0);
    velocityVolume.setDefaultValue(0.0, detentWidth);
    velocityVolume.setCentreValue(0.0);
    volumeBoost.setDefaultValue(64.0, detentWidth);
    // This section uses only the group, title and lock of its `Section`. Its switch and disabler
    // are not added, so its controls go directly into the group.
    bindings.bind(misc.lock, Kivo::BoundField::onOff(locks.voicesLock));
    bindings.bind(voices, Kivo::BoundField(preset.properties.polyphony));
    bindings.bind(velocityVolume, Kivo::BoundField(preset.properties.velocityToVolume));
    bindings.bind(volumeBoost, Kivo::BoundField(preset.properties.volumeBoost));
    auto& group = misc.group;
    for (juce::Component* child : std::initializer_list<juce::Component*>{
             &miscCard1, &miscCard2, &misc.title, &misc.lock, &voices, &voicesLabel,
             &velocityVolume, &volumeBoost})
        group.addAndMakeVisible(child);
    group.setTitle("misc");
    group.setDescription("misc");
    group.setFocusContainerType(FocusContainerType::focusContainer);
    addAndMakeVisible(group);
}

void GUI_Modulation::resized() {
    // Both files are passed together, the shared constants ahead of the page's own layout.
    layout.setLayout({"constants.json", "page_modulation.json"});
    // Juce calls a child's `resized` only when its size changes, so the matrix is asked directly
    // to lay itself out even if its bounds came out the same.
    matrix.resized();
}

void GUI_Modulation::skinChanged() {
    using namespace Kivo::Colour;
    // The button colours are mixed from the group's background and text colours, so they follow
    // any skin. A proportion of 0.1 stays near the background: a channel of 30 in the background
    // and 230 in the text gives about 50.
    const auto c5 = findColour(groupBackground, true), c6 = findColour(groupText, true);
    setColour(tint, findColour(purple, true));
    setColour(pathButtonIcon, c5.interpolatedWith(c6, 0.33f));
    setColour(pathButtonIconHover, c5.interpolatedWith(c6, 0.5f));
    setColour(pathButtonBackground, c5.interpolatedWith(c6, 0.1f));
    setColour(pathButtonBackgroundHover, c5.interpolatedWith(c6, 0.2f));
    // The on state swaps the roles: the icon takes the background colour and the area behind it
    // the text colour. Hovering moves that area a quarter of the way back.
    setColour(pathButtonIconOn, c5);
    setColour(pathButtonIconOnHover, c5);
    setColour(pathButtonBackgroundOn, c6);
    setColour(pathButtonBackgroundOnHover, c6.interpolatedWith(c5, 0.25f));
}

void GUI_Modulation::refresh() {
    header.refresh();
    for (auto& lfo : lfos)
        lfo->showSpeedForSync();
    // Maps marked stale while the page was hidden are rebuilt here, before the matrix refreshes
    // its rows.
    if (matrix.areDestinationMapsStale())
        matrix.rebuildDestinationMaps();
    matrix.refresh();
}

void GUI_Modulation::refreshMatrix() {
    // The mark is set even when the page is hidden. The rebuild is then left to the next
    // `refresh`, which saves the work while nobody sees the matrix.
    matrix.markDestinationMapsStale();
    if (isShowing())
        matrix.rebuildDestinationMaps();
}

void GUI_Modulation::updateLiveValues() {
    auto& os = editor.getOS();
    const bool settled = os.isModulationSettled();
    // Rows that are switched off are skipped, and before the modulation has settled no depth is
    // touched. The row number doubles as the index of the global route.
    if (settled)
        for (int row = 0; row < GUI_mod_Matrix::numRows; ++row)
            if (auto* entry = matrix.getList().getEntry(row); entry->enabled.getToggleState())
                entry->depth.setModulatedValue(os.getGlobalRouteOutput(row));
    header.updateMeters();
    updateLfoDots();
}

FrontPage::RestDue GUI_Modulation::updateLfoDots() {
    auto& os = editor.getOS();
    if (!os.isModulationSettled())
        return nextFrame;
    // Filled from the front, with entries for the displays that show and no others. If just LFOs 0
    // and 2 show, their times land in places 0 and 1 and `moving` is 2.
    std::array<double, numLfos> untilMoves{};
    size_t moving = 0;
    // Whether the page shows asks the window system whether its window is minimised, a round trip
    // to the display server: it is asked once here, and of each display only whether it shows
    // within the page.
    const bool pageShowing = isShowing();
    for (int index = 0; index < numLfos; ++index) {
        // The display and its dot are indexed by LFO, unlike the packed times, so each dot keeps
        // following the same LFO when others are hidden.
        auto& display = lfos[size_t(index)]->vis;
        if (!pageShowing || !showsWithin(display, *this))
            LiveLfoDot::hide(display);
        else
            untilMoves[moving++] =
                dots[size_t(index)].follow(display, os.getPresetLfo(index), presetLfoVoice);
    }
    // Only the filled part is passed on; the zeros behind it are not times of any LFO and must not
    // take part in the choice.
    return LiveLfoDot::soonest(std::span(untilMoves).first(moving));
}
