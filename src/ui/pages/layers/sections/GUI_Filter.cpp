/*
 * Shows a layer's two filters as tabbed pages with a routing control that belongs to neither page.
 * Both pages are built by the same method from the filter's index, which also picks the record,
 * the tab and the envelope to use. Dial edits reach the record through the group's bindings, and
 * watches on type, cutoff, resonance and drive redraw the response picture. The routing control
 * has bindings of its own and tells the engine itself when an edit has to take effect. Voice marks
 * come from the live readout each time updateEnvelopeMarks() is called.
 */
#include "ui/pages/layers/sections/GUI_Filter.h"

#include "engine/OS.h"
#include "services/DisplayTexts.h"
#include "ui/editor/EditorContext.h"
#include "ui/graphics/LookAndFeel.h"
#include "ui/pages/layers/sections/EnvelopeMarks.h"
#include "ui/pages/layers/sections/TimeDials.h"
#include "ui/widgets/headers/GUI_SectionHeader.h"

namespace {

constexpr int bipolar = -127;
constexpr double mixDetentWidth = 0.15;
constexpr int numLines = 6;
constexpr float ringAlpha = 0.1f;

} // namespace

// The bindings are created with their own commit, so an edit of the switch or the mix ends in
// applyEdit() and not in the usual commit.
GUI_FilterRouting::GUI_FilterRouting(EditorContext& context, int layerIndex)
    : Kivo::SkinnedComponent("routing"), editor(context),
      record(context.image().layers[size_t(layerIndex)].filterRouting), layer(layerIndex),
      bindings(context, Kivo::BindingSet::Commit::own, [this] { applyEdit(); }) {
    addAndMakeVisible(parallel);
    addAndMakeVisible(mix);
    mix.setRange(0, 127, 1);
    mix.setDefaultValue(centreMix, mixDetentWidth);
    mix.setCentreValue(centreMix);
    mix.getBackground().setText("mix");

    // In series there is nothing to mix, so the dial is usable only while the parallel flag is
    // set. The watch follows the record, so a load that changes the flag updates the dial as well.
    bindings.watch(
        Kivo::BoundField::onOff(record.parallel), [this] { mix.setEnabled(record.parallel != 0); },
        true);
    bindings.bind(parallel, Kivo::BoundField::onOff(record.parallel));
    bindings.bind(mix, Kivo::BoundField(record.mix));
}

// Runs after an edit of either control. The order matters: the filters take up the stored values
// first, then an undo snapshot is requested.
void GUI_FilterRouting::applyEdit() {
    // The binder has stored the edit; the layer's filters take it up.
    editor.getOS().updateLayerFilters(layer);
    editor.requestUndoSnapshot(false);
}

// Derives the dial's colours from those of the surroundings, so the mix dial blends into the
// section under any skin.
void GUI_FilterRouting::skinChanged() {
    // The colours read below belong to the project's own look and feel. Under another one, for
    // instance before the component has its final parent, there is nothing to derive them from.
    if (dynamic_cast<Kivo::LookAndFeel*>(&getLookAndFeel()) == nullptr)
        return;
    namespace Colour = Kivo::Colour;
    // The search includes the parents. The ids read here differ from the dial ids set below, so a
    // second skin change starts from the skin again and not from the result of the first.
    const auto base = juce::Component::findColour(Colour::containerFG, true);
    const auto ring =
        juce::Component::findColour(Colour::text, true).withMultipliedAlpha(ringAlpha);
    // Halfway between the face and the faint ring. With opaque skin colours the ring has an alpha
    // of 0.1, which makes this about 0.55.
    const auto middle = base.interpolatedWith(ring, 0.5f);
    const std::pair<int, juce::Colour> colours[] = {
        {Colour::dialRing, ring},
        {Colour::dialTop, base},
        {Colour::dialBottom, base},
        {Colour::dialTopHighlight, middle},
        {Colour::dialTopShadow, middle},
        {Colour::dialTopMiddle, middle},
        {Colour::dialValue, juce::Component::findColour(Colour::tint, true)},
    };
    for (const auto& [id, colour] : colours)
        setColour(id, colour);
}

GUI_LayerItem::GUI_Filter::FilterPage::FilterPage(EditorContext& editor,
                                                  const FILTER_PRESET& record)
    : envelope(editor, Kivo::GUI_ADSRVisualizer::filterEnvelope), response(record) {}

GUI_LayerItem::GUI_Filter::GUI_Filter(int layer, EditorContext& owner)
    : GUI_ComponentGroup(owner, 0, "Filter 1", false, layer), editor(owner), routing(owner, layer),
      filter1(owner, owner.image().layers[size_t(layer)].filters[0]),
      filter2(owner, owner.image().layers[size_t(layer)].filters[1]) {
    describeLayerFields(owner.image(), owner.instanceRecords().midiLearn, layer);
    tabs.colourId = Kivo::Colour::containerBG;
    // A negative index means that no tab is chosen, and the current page then stays.
    selector.onChange = [this](int index) {
        if (index >= 0)
            setPage(index);
    };
    addControls({
        {.control = &tabs, .name = "tabs", .maximum = 1, .captioned = false},
        {.control = &selector, .name = "buttons", .maximum = 1, .captioned = false},
    });
    // The frame draws around the selector's own tab buttons, so both work on the same objects and
    // the selector must outlive their use in the frame.
    for (int tab = 0; tab < selector.getNumTabs(); ++tab)
        tabs.addTab(selector.getTab(tab));

    // Page numbers equal filter indices: page 0 edits filters[0] and page 1 edits filters[1].
    for (int index = 0; index < LAY_PRESET::numFilters; ++index)
        addFilterPage(index);

    auto& record = editor.image().layers[size_t(layer)];
    // Routing names no page, like the tabs and the selector, so it stays in view on both pages.
    addControls({{.control = &routing, .name = "Routing", .maximum = 0}});
    watch(Kivo::BoundField::onOff(record.filterRouting.parallel),
          [this] { updatePageVisibility(); });
    watchPages(record.properties.enabled);
    // Brings the tab buttons in line with the first page once all controls exist. Called from the
    // constructor, this runs this class's own version.
    updatePageVisibility();
}

// Fills one page. The index has to be 0 or 1, since getFilterPage() answers any other number with
// the second page while the record is looked up by the index itself.
void GUI_LayerItem::GUI_Filter::addFilterPage(int index) {
    auto& filter = editor.image().layers[size_t(getLayerIndex())].filters[size_t(index)];
    auto& page = getFilterPage(index);

    page.type.addItems(Kivo::filterTypeMenu);
    // The switch sits in the tab, not on the page, so a filter can be turned on or off while the
    // other one's page is open. It is bound below without a page for that reason.
    auto& power = selector.getTab(index).power;
    power.setName("enable");
    power.setClickingTogglesState(true);
    power.setVisible(true);
    page.envelope.set(&filter.attack, &filter.hold, &filter.decay, &filter.sustain,
                      &filter.release);
    // Tells the picture which layer and which filter it draws; the amp section passes -1 where
    // this passes the filter's index.
    page.envelope.setRange(getLayerIndex(), index);

    addControls({
        {.control = &power,
         .name = "enable",
         .field = Kivo::BoundField::onOff(filter.enabled),
         .maximum = 1},
        {.control = &page.envelope,
         .name = "envelope",
         .maximum = 0,
         .page = index,
         .captioned = false},
        {.control = &page.response, .name = "vis", .maximum = 0, .page = index, .captioned = false},
        {.control = &page.card1, .name = "card1", .maximum = 0, .page = index, .captioned = false},
        {.control = &page.card2, .name = "card2", .maximum = 0, .page = index, .captioned = false},
        {.control = &page.highlight1,
         .name = "bk1",
         .maximum = 0,
         .page = index,
         .captioned = false},
        {.control = &page.highlight2,
         .name = "bk2",
         .maximum = 0,
         .page = index,
         .captioned = false},
        {.control = &page.highlight3,
         .name = "bk3",
         .maximum = 0,
         .page = index,
         .captioned = false},
        {.control = &page.highlight4,
         .name = "bk4",
         .maximum = 0,
         .page = index,
         .captioned = false},
        {.control = &page.type, .name = "Type", .field = filter.type, .page = index},
        {.control = &page.cutoff, .name = "Cut", .field = filter.cutoff, .page = index},
        {.control = &page.resonance, .name = "Res", .field = filter.resonance, .page = index},
        {.control = &page.drive, .name = "Drive", .field = filter.drive, .page = index},
        {.control = &page.envelopeAmount,
         .name = "Env",
         .field = filter.envelopeAmount,
         .minimum = bipolar,
         .page = index},
        {.control = &page.velocityTracking,
         .name = "Vtrk",
         .field = filter.velocityTracking,
         .minimum = bipolar,
         .page = index},
        {.control = &page.keyTracking,
         .name = "Ktrk",
         .field = filter.keyTracking,
         .minimum = bipolar,
         .page = index},
        {.control = &page.random,
         .name = "Rnd",
         .field = filter.random,
         .minimum = bipolar,
         .page = index},
        {.control = &page.velocityToEnvelope,
         .name = "Evtrk",
         .field = filter.velocityToEnvelope,
         .minimum = bipolar,
         .page = index},
        {.control = &page.velocityToResonance,
         .name = "Rvtrk",
         .field = filter.velocityToResonance,
         .minimum = bipolar,
         .page = index},
        {.control = &page.delay, .name = "Del", .field = filter.delay, .page = index},
        {.control = &page.attack, .name = "Atk", .field = filter.attack, .page = index},
        {.control = &page.hold, .name = "Hld", .field = filter.hold, .page = index},
        {.control = &page.decay, .name = "Dcy", .field = filter.decay, .page = index},
        {.control = &page.sustain,
         .name = "Stn",
         .field = filter.sustain,
         .defaultValue = 127,
         .page = index},
        {.control = &page.release,
         .name = "Rls",
         .field = filter.release,
         .defaultValue = 64,
         .page = index},
    });
    addLines(numLines, index);
    showAsEnvelopeTimes({&page.attack, &page.hold, &page.decay, &page.release});
    // The picture follows the controls it draws, also while the page is hidden.
    for (const auto field : {Kivo::BoundField(filter.type), Kivo::BoundField(filter.cutoff),
                             Kivo::BoundField(filter.resonance), Kivo::BoundField(filter.drive)})
        watch(field, [&page] { page.response.refresh(); }, true);
}

GUI_LayerItem::GUI_Filter::~GUI_Filter() {
    // Must run here: the pages with their controls are destroyed before the base class is.
    unbindControls();
}

void GUI_LayerItem::GUI_Filter::refreshControls() {
    GUI_ComponentGroup::refreshControls();
    // The base refreshes the values; the tab buttons are not bound to the page number and have to
    // be set again separately.
    updatePageVisibility();
}

void GUI_LayerItem::GUI_Filter::refreshResponses() {
    filter1.response.refresh();
    filter2.response.refresh();
}

void GUI_LayerItem::GUI_Filter::updateEnvelopeMarks() {
    const auto readout = editor.getOS().getLiveReadout();
    if (!readout)
        return;
    // The order matches the filter indices, so the loop can use one index for both the page and
    // the envelope.
    const Kivo::LayerEnvelope envelopes[] = {Kivo::LayerEnvelope::filter1,
                                             Kivo::LayerEnvelope::filter2};
    for (int index = 0; index < LAY_PRESET::numFilters; ++index)
        getFilterPage(index).envelope.updateVoicePositions(
            envelopeVoiceStates(readout->envelopeVoices(getLayerIndex(), envelopes[index])));
}

void GUI_LayerItem::GUI_Filter::updatePageVisibility() {
    GUI_ComponentGroup::updatePageVisibility();
    // Exactly the tab of the current page is lit. No notification is sent, since the page has
    // already changed and the selector must not ask for it again.
    for (int tab = 0; tab < selector.getNumTabs(); ++tab)
        selector.getTab(tab).setToggleState(tab == getCurrentPage(), juce::dontSendNotification);
}
