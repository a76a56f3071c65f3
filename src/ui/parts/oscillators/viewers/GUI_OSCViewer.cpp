/*
 * Keeps up to four views of one oscillator slot stacked in the same bounds and lets the slot's
 * type decide which one is visible. The watch set up in bindSlot calls setOscMode, which makes the
 * view it needs through a getter, then sets visibility and colours. Settings are stored here and
 * passed to the views made so far; the getters and adopt replay them on a view made later, so a
 * new setting needs both halves. The sample view differs from the rest: it takes its background
 * and corners through its renderer.
 */
#include "ui/parts/oscillators/viewers/GUI_OSCViewer.h"

#include "model/preset/Preset.h"
#include "ui/editor/EditorContext.h"
#include "ui/graphics/Colours.h"
#include "ui/parts/oscillators/viewers/FMViews.h"
#include "ui/parts/oscillators/viewers/GUI_SampleViewer.h"
#include "ui/parts/oscillators/viewers/GUI_VirtualAnalogViewer.h"
#include "ui/parts/oscillators/viewers/GUI_WavetableViewer.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

namespace {

enum class View { none, virtualAnalog, sample, wavetable, fm };

/// Which view each of the eight types shows.
constexpr View viewOfType[Kivo::numOscillatorTypes] = {
    View::virtualAnalog, View::sample, View::sample, View::wavetable,
    View::sample,        View::sample, View::fm,     View::sample};

// The bound check turns a type beyond the table into a blank viewer instead of a read past its
// end: 6 gives the FM view, 8 gives none.
View viewOf(Kivo::OscillatorType type) {
    const auto index = size_t(type);
    return index < std::size(viewOfType) ? viewOfType[index] : View::none;
}

} // namespace

GUI_OSCViewer::GUI_OSCViewer(EditorContext& context, int slot)
    : SkinnedComponent("osc"), GUI_SamplesTarget(context, slot), context(context), slot(slot),
      slotBindings(context, Kivo::BindingSet::Commit::own) {
    // No view exists when this starts, so it finds no names to bind; adopt binds a named view when
    // it is made.
    bindSlot();
}

// Defined here because the header only forward-declares the views, and deleting them through
// unique_ptr needs their full types.
GUI_OSCViewer::~GUI_OSCViewer() = default;

std::vector<GUI_OscViewerBase*> GUI_OSCViewer::views() const {
    std::vector<GUI_OscViewerBase*> made;
    for (GUI_OscViewerBase* view :
         std::initializer_list<GUI_OscViewerBase*>{va.get(), wt.get(), smp.get(), fm.get()})
        if (view != nullptr)
            made.push_back(view);
    return made;
}

// Leaves out the FM view, matching the false that getFMView passes to adopt.
std::vector<GUI_OscViewerBase*> GUI_OSCViewer::namedViews() const {
    std::vector<GUI_OscViewerBase*> made;
    for (GUI_OscViewerBase* view :
         std::initializer_list<GUI_OscViewerBase*>{va.get(), smp.get(), wt.get()})
        if (view != nullptr)
            made.push_back(view);
    return made;
}

int GUI_OSCViewer::getNumMadeViews() const {
    return int(views().size());
}

void GUI_OSCViewer::adopt(GUI_OscViewerBase& view, bool named) {
    // A getter may be called for a view that doesn't fit the type, so a new view stays hidden
    // until setOscMode shows it.
    view.setVisible(false);
    addChildComponent(view);
    view.setBounds(getLocalBounds());
    view.setLayerIndex(layerIndex);
    // The sample view is skipped here and for the corners, since getSampleView sets both on its
    // renderer.
    if (backgroundSet && &view != smp.get())
        view.setBackgroundColourId(backgroundColourId);
    if (cornerFlags && &view != smp.get())
        view.setCornerFlags(*cornerFlags);
    // bindSlot reaches only views that exist when it runs, so one made later has to bind the name
    // itself.
    if (named)
        slotBindings.bind(view,
                          Kivo::BoundField(context.image().oscillatorNames[size_t(slot)].path));
}

GUI_VirtualAnalogViewer& GUI_OSCViewer::getVirtualAnalogView() {
    if (!va) {
        va = std::make_unique<GUI_VirtualAnalogViewer>(context, slot);
        va->setName("va");
        va->setLivePitch(showsLivePlayback);
        adopt(*va, true);
    }
    return *va;
}

GUI_WavetableViewer& GUI_OSCViewer::getWavetableView() {
    if (!wt) {
        wt = std::make_unique<GUI_WavetableViewer>(context, slot);
        wt->setName("wt");
        adopt(*wt, true);
    }
    return *wt;
}

GUI_SampleViewer& GUI_OSCViewer::getSampleView() {
    if (!smp) {
        smp = std::make_unique<GUI_SampleViewer>(context, slot);
        smp->setName("smp");
        smp->setShowDetails(showsDetails);
        smp->setShowLivePlayback(showsLivePlayback);
        // The optional tells "never set" from flags of 0, which are passed on like any other
        // value.
        if (cornerFlags)
            smp->getRenderer().setCornerMask(*cornerFlags);
        // The callback is looked up when a sample changes, so the owner may assign it after this
        // view is made.
        smp->onSampleChanged = [this](int variation, int sample) {
            if (onSampleSelected)
                onSampleSelected(variation, sample);
        };
        adopt(*smp, true);
        // Has to follow the assignment of smp, because updateColours returns at once without a
        // sample view.
        updateColours();
    }
    return *smp;
}

GUI_FMWaveform& GUI_OSCViewer::getFMView() {
    if (!fm) {
        fm = std::make_unique<GUI_FMWaveform>(context, slot);
        adopt(*fm, false);
    }
    return *fm;
}

void GUI_OSCViewer::bindSlot() {
    auto& name = context.image().oscillatorNames[size_t(slot)].path;
    for (GUI_OscViewerBase* view : namedViews())
        slotBindings.bind(*view, Kivo::BoundField(name));
    slotBindings.watch(
        Kivo::BoundField(context.image().oscillators[size_t(slot)].type), [this] { setOscMode(); },
        true);
}

void GUI_OSCViewer::setOscIndex(int newSlot) {
    if (newSlot == slot)
        return;
    // The bindings refer to the old slot's fields, so they go first; the views then learn the new
    // index before bindSlot ties them to the new fields.
    slotBindings.clear();
    slot = newSlot;
    setOscillator(slot);
    for (GUI_OscViewerBase* view : views())
        view->setOscIndex(slot);
    bindSlot();
}

void GUI_OSCViewer::setOscMode() {
    const auto view = viewOf(context.image().oscillators[size_t(slot)].type);
    // The view to be shown is made first, so that it is there to be bound and coloured.
    switch (view) {
    case View::virtualAnalog:
        getVirtualAnalogView();
        break;
    case View::sample:
        getSampleView();
        break;
    case View::wavetable:
        getWavetableView();
        break;
    case View::fm:
        getFMView();
        break;
    case View::none:
        break;
    }
    // Views that no longer fit are hidden, not destroyed, so going from type 0 to 6 and back shows
    // the same virtual analog view again.
    if (va)
        va->setVisible(view == View::virtualAnalog);
    if (smp)
        smp->setVisible(view == View::sample);
    if (wt)
        wt->setVisible(view == View::wavetable);
    if (fm)
        fm->setVisible(view == View::fm);
    updateColours();
    auto& binder = context.getDirectMemory();
    for (GUI_OscViewerBase* shown : namedViews())
        binder.mapToDisplay(*shown);
    if (wt && wt->isVisible())
        wt->reset();
}

// Tests the view's own visibility flag, so the answer doesn't depend on whether this viewer or a
// parent is hidden.
juce::Component* GUI_OSCViewer::getVisibleView() const {
    for (GUI_OscViewerBase* view : views())
        if (view->isVisible())
            return view;
    return nullptr;
}

// Hidden views are skipped, so they do no work on the callers' timers.
void GUI_OSCViewer::updateVisibleView() {
    for (GUI_OscViewerBase* view : views())
        if (view->isVisible())
            view->updateFromVoice();
}

void GUI_OSCViewer::updateColours() {
    if (!smp)
        return;
    const auto text = findColour(Kivo::Colour::text, true);
    // The initial id of -1, or one that definesColour rejects, leaves the background transparent.
    const auto background = backgroundColourId > 0 && definesColour(*this, backgroundColourId)
                                ? findColour(backgroundColourId, true)
                                : juce::Colours::transparentBlack;
    // The factors scale the skin's own alpha: text at 0.8 gives 0.4 and 0.32.
    smp->getRenderer().setColours(text.withMultipliedAlpha(0.5f), text.withMultipliedAlpha(0.4f),
                                  background);
}

void GUI_OSCViewer::skinChanged() {
    updateColours();
    repaint();
}

// The views fill the whole area and would cover anything drawn in paint, so the drag tint goes on
// top of them.
void GUI_OSCViewer::paintOverChildren(juce::Graphics& g) {
    constexpr float dragAlpha = 0.3f;
    if (isDragOver())
        g.fillAll(juce::Colours::white.withAlpha(dragAlpha));
}

void GUI_OSCViewer::setBackgroundColourId(int id) {
    backgroundColourId = id;
    backgroundSet = true;
    for (GUI_OscViewerBase* view :
         {static_cast<GUI_OscViewerBase*>(va.get()), static_cast<GUI_OscViewerBase*>(wt.get()),
          static_cast<GUI_OscViewerBase*>(fm.get())})
        if (view != nullptr)
            view->setBackgroundColourId(id);
    updateColours();
}

void GUI_OSCViewer::setLayerIndex(int layer) {
    layerIndex = layer;
    for (GUI_OscViewerBase* view : views())
        view->setLayerIndex(layer);
}

void GUI_OSCViewer::setShowDetails(bool shown) {
    showsDetails = shown;
    if (smp)
        smp->setShowDetails(shown);
}

void GUI_OSCViewer::setShowLivePlayback(bool shown) {
    showsLivePlayback = shown;
    if (va)
        va->setLivePitch(shown);
    if (smp)
        smp->setShowLivePlayback(shown);
}

void GUI_OSCViewer::setCornerFlags(int flags) {
    cornerFlags = flags;
    for (GUI_OscViewerBase* view :
         {static_cast<GUI_OscViewerBase*>(va.get()), static_cast<GUI_OscViewerBase*>(wt.get()),
          static_cast<GUI_OscViewerBase*>(fm.get())})
        if (view != nullptr)
            view->setCornerFlags(flags);
    if (smp)
        smp->getRenderer().setCornerMask(flags);
}

// The highlight isn't stored, so a sample view made afterwards doesn't pick it up.
void GUI_OSCViewer::showSampleHighlight() {
    if (smp && smp->isVisible())
        smp->setHighlight(true);
}

void GUI_OSCViewer::hideSampleHighlight() {
    if (smp && smp->isVisible())
        smp->setHighlight(false);
}

// Hidden views are sized too, so setOscMode can switch between them without a layout step.
void GUI_OSCViewer::resized() {
    for (GUI_OscViewerBase* view : views())
        view->setBounds(getLocalBounds());
}
