/*
 * Keeps four views stacked in the same bounds and makes at most one visible, chosen by the slot's
 * oscillator type. The binder calls setOscMode when the type field is refreshed, and three of the
 * views are also bound to the slot's path text. Moving to another slot unbinds, changes the index
 * and binds again, in that order. Most setters pass their value on to the views concerned.
 */
#include "ui/pages/oscillators/viewers/GUI_OSCViewer.h"

#include "ui/editor/EditorContext.h"
#include "ui/graphics/Colours.h"
#include "ui/pages/oscillators/viewers/FMViews.h"
#include "ui/pages/oscillators/viewers/GUI_SampleViewer.h"
#include "ui/pages/oscillators/viewers/GUI_VirtualAnalogViewer.h"
#include "ui/pages/oscillators/viewers/GUI_WavetableViewer.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

namespace {

// A type indexes the table below: 3 gives the wavetable view and 6 the FM view. A value of 8 or
// more falls outside it and gives none, which hides all four.
enum class View { none, virtualAnalog, sample, wavetable, fm };

/// Which view each of the eight types shows.
constexpr View viewOfType[Kivo::numOscillatorTypes] = {
    View::virtualAnalog, View::sample, View::sample, View::wavetable,
    View::sample,        View::sample, View::fm,     View::sample};

View viewOf(Kivo::OscillatorType type) {
    const auto index = size_t(type);
    return index < std::size(viewOfType) ? viewOfType[index] : View::none;
}

} // namespace

GUI_OSCViewer::GUI_OSCViewer(EditorContext& context, int slot)
    : SkinnedComponent("osc"), GUI_SamplesTarget(context, slot), context(context), slot(slot),
      va(std::make_unique<GUI_VirtualAnalogViewer>(context, slot)),
      wt(std::make_unique<GUI_WavetableViewer>(context, slot)),
      smp(std::make_unique<GUI_SampleViewer>(context, slot)),
      fm(std::make_unique<GUI_FMWaveform>(context, slot)) {
    va->setName("va");
    wt->setName("wt");
    smp->setName("smp");
    // Views start hidden; setOscMode decides which one shows.
    for (GUI_OscViewerBase* view : views())
        addChildComponent(view);
    // The callback is looked up at each call, so an owner may set or replace onSampleSelected
    // after construction.
    smp->onSampleChanged = [this](int variation, int sample) {
        if (onSampleSelected)
            onSampleSelected(variation, sample);
    };
    bindSlot();
}

std::array<GUI_OscViewerBase*, 4> GUI_OSCViewer::views() const {
    return {va.get(), wt.get(), smp.get(), fm.get()};
}

std::array<GUI_OscViewerBase*, 3> GUI_OSCViewer::namedViews() const {
    return {va.get(), smp.get(), wt.get()};
}

GUI_OSCViewer::~GUI_OSCViewer() {
    // The views are still alive here, since members are destroyed after the destructor's body.
    unbindSlot();
}

void GUI_OSCViewer::bindSlot() {
    auto& binder = context.getDirectMemory();
    auto& preset = context.getOS().preset;
    // The callback is registered under this object and the address of the type field; unbindSlot
    // needs the same pair to remove it.
    binder.addRefreshCallback([this] { setOscMode(); }, this,
                              Kivo::BoundField(preset.oscillators[size_t(slot)].type), true);
    auto& name = preset.oscillatorNames[size_t(slot)].path;
    for (GUI_OscViewerBase* view : namedViews())
        binder.add(*view, Kivo::BoundField(name));
}

void GUI_OSCViewer::unbindSlot() {
    auto& binder = context.getDirectMemory();
    for (GUI_OscViewerBase* view : namedViews())
        binder.remove(*view);
    binder.removeRefreshCallback(this, &context.getOS().preset.oscillators[size_t(slot)].type);
}

void GUI_OSCViewer::setOscIndex(int newSlot) {
    if (newSlot == slot)
        return;
    // Removal finds the type field through the current slot, so it has to run before the index
    // changes. Afterwards it would look for the new slot's field and leave the old callback
    // registered.
    unbindSlot();
    slot = newSlot;
    setOscillator(slot);
    bindSlot();
    va->setOscIndex(slot);
    wt->setOscIndex(slot);
    smp->setOscIndex(slot);
    fm->setOscIndex(slot);
}

void GUI_OSCViewer::setOscMode() {
    const auto view = viewOf(context.getOS().preset.oscillators[size_t(slot)].type);
    va->setVisible(view == View::virtualAnalog);
    smp->setVisible(view == View::sample);
    wt->setVisible(view == View::wavetable);
    fm->setVisible(view == View::fm);
    updateColours();
    auto& binder = context.getDirectMemory();
    for (GUI_OscViewerBase* shown : namedViews())
        binder.mapToDisplay(*shown);
    if (wt->isVisible())
        wt->reset();
}

juce::Component* GUI_OSCViewer::getVisibleView() const {
    for (GUI_OscViewerBase* view : views())
        if (view->isVisible())
            return view;
    return nullptr;
}

void GUI_OSCViewer::updateVisibleView() {
    for (GUI_OscViewerBase* view : views())
        if (view->isVisible())
            view->updateFromVoice();
}

void GUI_OSCViewer::updateColours() {
    const auto text = findColour(Kivo::Colour::text, true);
    // An id of 0 or below, such as the initial -1, means no background.
    const auto background = backgroundColourId > 0 ? findColour(backgroundColourId, true)
                                                   : juce::Colours::transparentBlack;
    // The renderer is given finished colours rather than ids, so this must run again after a
    // change of skin or background id.
    smp->getRenderer().setColours(text.withMultipliedAlpha(0.5f), text.withMultipliedAlpha(0.4f),
                                  background);
}

void GUI_OSCViewer::skinChanged() {
    updateColours();
    repaint();
}

void GUI_OSCViewer::paintOverChildren(juce::Graphics& g) {
    constexpr float dragAlpha = 0.3f;
    if (isDragOver())
        g.fillAll(juce::Colours::white.withAlpha(dragAlpha));
}

void GUI_OSCViewer::setBackgroundColourId(int id) {
    // Stored first because updateColours reads it. The sample view is the one that gets no id,
    // only the resolved colour.
    backgroundColourId = id;
    va->setBackgroundColourId(id);
    wt->setBackgroundColourId(id);
    fm->setBackgroundColourId(id);
    updateColours();
}

void GUI_OSCViewer::setLayerIndex(int layer) {
    for (GUI_OscViewerBase* view : views())
        view->setLayerIndex(layer);
}

void GUI_OSCViewer::setShowDetails(bool shown) {
    smp->setShowDetails(shown);
}

void GUI_OSCViewer::setShowLivePlayback(bool shown) {
    va->setLivePitch(shown);
    smp->setShowLivePlayback(shown);
}

void GUI_OSCViewer::setCornerFlags(int flags) {
    va->setCornerFlags(flags);
    wt->setCornerFlags(flags);
    fm->setCornerFlags(flags);
    smp->getRenderer().setCornerMask(flags);
}

void GUI_OSCViewer::showSampleHighlight() {
    if (smp->isVisible())
        smp->setHighlight(true);
}

void GUI_OSCViewer::hideSampleHighlight() {
    if (smp->isVisible())
        smp->setHighlight(false);
}

void GUI_OSCViewer::resized() {
    // Hidden views are sized too, so a change of type needs no new layout.
    for (GUI_OscViewerBase* view : views())
        view->setBounds(getLocalBounds());
}
