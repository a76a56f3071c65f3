/*
 * Binds four envelope pages to one layer's records and keeps the drawn curves in step with them. A
 * drag in a curve goes through that page's Delegate straight into the record, while dials and
 * switches write through their bound fields. Changes that the curve cannot see for itself, such as
 * a new grid, a loop point, a menu action or a loaded preset, end in refreshPoints, which makes it
 * read the record again. The pages must exist before any control is added or refreshed, because
 * those steps reach into them.
 */
#include "ui/pages/layers/modulators/GUI_ModEnvelope.h"

#include "engine/OS.h"
#include "engine/edits/PartPresets.h"
#include "modulation/Sources.h"
#include "ui/editor/EditorContext.h"
#include "ui/pages/layers/modulators/ModulatorTexts.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

#include <cmath>

namespace {

// Indexed by envelope, so it needs an entry for each of numEnvelopes.
constexpr Kivo::LayerSource sources[] = {Kivo::LayerSource::env1, Kivo::LayerSource::env2,
                                         Kivo::LayerSource::env3, Kivo::LayerSource::env4};

constexpr int maxGridX = 32, maxGridY = 24;
constexpr float inactiveDragger = 0.5f;
constexpr float maxBend = Kivo::envelope::maxBend;

// The menu shows these in table order, and the separators part them into three groups: length,
// quantizing and inverting.
const struct {
    const char* text;
    EnvelopeModify::Action action;
    bool separatorBefore;
} modifyItems[] = {
    {"Half", EnvelopeModify::Action::half, false},
    {"Double", EnvelopeModify::Action::twice, false},
    {"Quantize", EnvelopeModify::Action::quantize, true},
    {"Invert X", EnvelopeModify::Action::invertX, true},
    {"Invert Y", EnvelopeModify::Action::invertY, false},
};

// std::clamp hands a NaN back unchanged, so values that are not finite become 0 first. Infinity
// therefore gives 0 too, not the upper limit.
float within(float value, float low, float high) {
    return std::clamp(std::isfinite(value) ? value : 0.0f, low, high);
}

} // namespace

// The delegate ------------------------------------------------------------------------------------

Kivo::envelope::Points GUI_LayerItem::GUI_ModEnvelope::Delegate::getPoints() {
    // The stored count is a raw byte and may exceed the array, so it is capped before it serves as
    // a length.
    const size_t count = std::min<size_t>(record.numPoints, MULTISTAGE_ENV_PRESET::maxPoints);
    Kivo::envelope::Points points(record.points.begin(), record.points.begin() + long(count));
    // Only the copy is corrected; the record keeps its values until the next setPoints.
    for (auto& point : points)
        point = {within(point.time, 0, 1), within(point.level, 0, 1),
                 within(point.curve, -maxBend, maxBend)};
    return points;
}

void GUI_LayerItem::GUI_ModEnvelope::Delegate::setPoints(const Kivo::envelope::Points& points) {
    const size_t count = std::min<size_t>(points.size(), MULTISTAGE_ENV_PRESET::maxPoints);
    const size_t before = std::min<size_t>(record.numPoints, MULTISTAGE_ENV_PRESET::maxPoints);
    std::copy_n(points.begin(), count, record.points.begin());
    // Going from five points to three resets entries 3 and 4, so that no old points stay behind
    // the new end of the list.
    if (before > count)
        std::fill(record.points.begin() + long(count), record.points.begin() + long(before),
                  Kivo::EnvelopePoint{});
    record.numPoints = uint8_t(count);
    editor.requestUndoSnapshot(true);
}

void GUI_LayerItem::GUI_ModEnvelope::Delegate::editFinished() {
    // The voices read the points from the record as they play.
}

void GUI_LayerItem::GUI_ModEnvelope::Delegate::setLoopStart(int index) {
    // The limit is the record's room, not the number of points in use.
    record.loopStart = int8_t(std::clamp(index, 0, MULTISTAGE_ENV_PRESET::maxPoints - 1));
    editor.getDirectMemory().refresh(&record.loopStart);
    editor.requestUndoSnapshot(false);
}

void GUI_LayerItem::GUI_ModEnvelope::Delegate::setLoopEnd(int index) {
    record.loopEnd = int8_t(std::clamp(index, 0, MULTISTAGE_ENV_PRESET::maxPoints - 1));
    editor.getDirectMemory().refresh(&record.loopEnd);
    editor.requestUndoSnapshot(false);
}

juce::String GUI_LayerItem::GUI_ModEnvelope::Delegate::getTimeText(float position) {
    return ModulatorTexts::envelopeTime(position, record.speed,
                                        record.timeMode != Kivo::EnvelopeTimeMode::free);
}

// The section -------------------------------------------------------------------------------------

GUI_LayerItem::GUI_ModEnvelope::GUI_ModEnvelope(int layer, EditorContext& context)
    : GUI_ComponentGroup(context, 0, "ENV1", false, layer), editor(context),
      record(context.image().layers[size_t(layer)]), presets(context, ".env", "Env Presets") {
    describeLayerFields(context.image(), context.instanceRecords().midiLearn, layer);
    // A negative index is ignored and the current page stays.
    buttons.onChange = [this](int tab) {
        if (tab >= 0)
            setPage(tab);
    };
    // Each page lives on the heap, so its address stays fixed for the callbacks that capture it
    // and for the references its own members hold to one another.
    for (int e = 0; e < numEnvelopes; ++e) {
        envPages[size_t(e)] = std::make_unique<EnvPage>(editor, record.envelopes[size_t(e)]);
    }
    addControls({{.control = &tabs, .name = "tabs", .captioned = false},
                 {.control = &buttons, .name = "buttons", .captioned = false}});
    for (int tab = 0; tab < buttons.getNumTabs(); ++tab)
        tabs.addTab(buttons.getTab(tab));
    for (int e = 0; e < numEnvelopes; ++e)
        addEnvelopeControls(e);
    watchPages(record.properties.enabled);
    updatePageVisibility();
    refreshControls();
}

GUI_LayerItem::GUI_ModEnvelope::~GUI_ModEnvelope() {
    // Has to happen here: the pages and their controls are members of this class and are already
    // destroyed when the base destructor runs.
    unbindControls();
}

void GUI_LayerItem::GUI_ModEnvelope::addEnvelopeControls(int e) {
    auto& page = *envPages[size_t(e)];
    auto& env = record.envelopes[size_t(e)];
    const int layer = getLayerIndex();
    using Kivo::BoundField;
    // Entries with a page number belong to that envelope's page. The dragger has none and sits on
    // the tab button instead, so an envelope can be dragged as a source while another page is
    // open.
    addControls({
        {.control = &page.card, .name = "card", .page = e, .captioned = false},
        {.control = &page.preset, .name = "preset", .page = e, .captioned = false},
        {.control = &page.frame, .name = "Env", .page = e, .captioned = false},
        {.control = &page.modify, .name = "Modify", .page = e, .captioned = false},
        {.control = &page.sync, .name = "Sync", .field = env.timeMode, .maximum = 1, .page = e},
        {.control = &page.trigger,
         .name = "Trigger",
         .field = env.retrigger,
         .maximum = 1,
         .page = e},
        {.control = &page.legacy,
         .name = "Legacy",
         .field = env.legacyScaling,
         .maximum = 1,
         .page = e},
        {.control = &page.looped,
         .name = "Looped",
         .field = BoundField::onOff(env.looped),
         .maximum = 1,
         .page = e},
        {.control = &page.release,
         .name = "Release",
         .field = env.releaseLeavesLoop,
         .maximum = 1,
         .page = e},
        {.control = &page.speed, .name = "Speed", .field = env.speed, .maximum = 1, .page = e},
        {.control = &page.depth, .name = "Depth", .field = env.depth, .page = e},
        {.control = &page.gridX,
         .name = "X-Grid",
         .field = env.gridX,
         .minimum = 1,
         .maximum = maxGridX,
         .page = e},
        {.control = &page.gridY,
         .name = "Y-Grid",
         .field = env.gridY,
         .minimum = 1,
         .maximum = maxGridY,
         .page = e},
        {.control = &page.dragger, .name = "Mod", .parent = &buttons.getTab(e)},
    });
    addLines(1, e);
    page.dragger.setLayerSource(int(sources[e]), uint32_t(layer));
    page.envelope.setSnapToGrid(true);
    page.envelope.setLastPointFixed(0);
    page.envelope.setLoopMarkersVisible(true);
    page.envelope.setFramed(true);
    // The text depends on the time mode as well as on the value, so it reads the mode at each
    // call; the watch on timeMode below asks for new text when only the mode changes.
    page.speed.textFromValueFunction = [&env](double value) {
        return ModulatorTexts::envelopeSpeed(float(value),
                                             env.timeMode != Kivo::EnvelopeTimeMode::free);
    };
    // The button opens a menu and has no on state of its own to keep.
    page.modify.setClickingTogglesState(false);
    page.modify.arrow = true;
    page.modify.onClick = [this, e] { showModifyMenu(e); };
    page.preset.onClick = [this, e, &page] { showFXPresetsMenu(page.preset, e); };

    // None of these redraws the curve through its own control: the grid and loop points are shown
    // by the envelope, and the loop switch also decides whether Release can be used.
    for (auto field : {BoundField::onOff(env.looped), BoundField(env.releaseLeavesLoop),
                       BoundField(env.loopStart), BoundField(env.loopEnd), BoundField(env.gridX),
                       BoundField(env.gridY)})
        watch(field, [this] { refreshControls(); });
    // Both change the times that the envelope's labels show, although no point has moved.
    for (auto field : {BoundField(env.timeMode), BoundField(env.speed)})
        watch(field, [&page] {
            page.envelope.refreshPoints();
            page.speed.updateText();
        });
}

void GUI_LayerItem::GUI_ModEnvelope::refreshControls() {
    GUI_ComponentGroup::refreshControls();
    for (int e = 0; e < numEnvelopes; ++e) {
        auto& page = *envPages[size_t(e)];
        const auto& env = record.envelopes[size_t(e)];
        page.envelope.setGrid(env.gridX, env.gridY);
        page.envelope.refreshPoints();
        // Release says how a loop is left, so it is greyed out while there is no loop.
        page.release.setEnabled(env.looped != 0);
    }
}

void GUI_LayerItem::GUI_ModEnvelope::updatePageVisibility() {
    GUI_ComponentGroup::updatePageVisibility();
    // Tab numbers index envPages directly, so the names given to the tab selector must match
    // numEnvelopes.
    for (int tab = 0; tab < buttons.getNumTabs(); ++tab) {
        // No notification, so that marking the current tab is not taken for a user's choice.
        buttons.getTab(tab).setToggleState(tab == getCurrentPage(), juce::dontSendNotification);
        envPages[size_t(tab)]->dragger.setAlpha(tab == getCurrentPage() ? 1.0f : inactiveDragger);
    }
}

void GUI_LayerItem::GUI_ModEnvelope::skinChanged() {
    GUI_ComponentGroup::skinChanged();
    // The preset button: a bare icon in the text colour, whatever the state.
    Kivo::setTextEditorColourIds(*this, Kivo::Colour::text, Kivo::Colour::text, Kivo::Colour::text);
    const auto text = findColour(Kivo::Colour::text, true);
    // The curve colour is set rather than looked up, so it must be handed over again at each skin
    // change.
    for (auto& page : envPages)
        page->envelope.setCurveColour(text);
    setColour(juce::TextEditor::textColourId, text);
    setColour(juce::CaretComponent::caretColourId, text);
}

void GUI_LayerItem::GUI_ModEnvelope::resized() {
    layout.setLayout({"constants.json", "layer_modenv.json"});
}

void GUI_LayerItem::GUI_ModEnvelope::showModifyMenu(int e) {
    juce::PopupMenu menu;
    menu.setLookAndFeel(&getLookAndFeel());
    for (const auto& item : modifyItems) {
        if (item.separatorBefore)
            menu.addSeparator();
        // The action's own value is the item id. It must not be 0, which a menu returns when
        // nothing was chosen and which the callback drops.
        menu.addItem(int(item.action), item.text);
    }
    auto* parent = findParentComponentOfClass<juce::AudioProcessorEditor>();
    menu.showMenuAsync(juce::PopupMenu::Options()
                           .withTargetComponent(&envPages[size_t(e)]->modify)
                           .withParentComponent(parent),
                       [section = SafePointer<GUI_ModEnvelope>(this), e](int chosen) {
                           // The section may have been deleted while the menu was open.
                           if (section != nullptr && chosen > 0)
                               section->modify(e, chosen);
                       });
}

// The action is cast unchecked, so it must be a value of EnvelopeModify::Action. The change goes
// into the record without passing the Delegate, hence the explicit refresh of the curve.
void GUI_LayerItem::GUI_ModEnvelope::modify(int e, int action) {
    EnvelopeModify::apply(record.envelopes[size_t(e)], EnvelopeModify::Action(action));
    envPages[size_t(e)]->envelope.refreshPoints();
    editor.requestUndoSnapshot(false);
}

void GUI_LayerItem::GUI_ModEnvelope::showFXPresetsMenu(juce::Button& anchor, int e) {
    const int layer = getLayerIndex();
    auto& engine = editor.getOS();
    presets.toggle(
        anchor,
        [&engine, layer, e](const juce::File& file) {
            return Kivo::parts::writeEnvelopePreset(engine, layer, e, file);
        },
        [this, &engine, layer, e](const juce::File& file) {
            auto loaded = Kivo::parts::loadEnvelopePreset(engine, layer, e, file);
            // After a failed load the controls are left as they are. After a good one the bound
            // fields are refreshed over the whole record, and refreshControls then covers the
            // points, which no control is bound to.
            if (loaded) {
                editor.getDirectMemory().refreshRange(&record.envelopes[size_t(e)],
                                                      sizeof(MULTISTAGE_ENV_PRESET));
                refreshControls();
            }
            return loaded;
        });
}

void GUI_LayerItem::GUI_ModEnvelope::updateLiveValues() {
    auto& engine = editor.getOS();
    const bool still = editor.limitsAnimations();
    // A hidden section, or an editor that limits animations, does not ask the engine at all.
    // Otherwise one readout serves all four envelopes.
    const auto readout =
        isShowing() && !still ? engine.getLiveReadout() : std::optional<Kivo::LiveReadout>{};
    for (int e = 0; e < numEnvelopes; ++e) {
        const auto position =
            readout ? readout->envelopePosition(getLayerIndex(), e) : std::nullopt;
        // Called even without a position: -1 lies outside the curve's 0..1 and replaces the last
        // value, so that a playhead does not stay frozen where it was.
        envPages[size_t(e)]->envelope.setPlayPosition(position.value_or(-1.0f));
    }
}
