/*
 * Passes each registration on to the binder or the widget context and notes it in a list, so that
 * clear() can undo it from the lists alone. Edits reach the set through the widgets' own listeners
 * and end in edited(), which starts one short timer for a whole burst; when it runs out, `onEdit`
 * comes first and then, for Commit::sound, the commit. A counter shared by the sets tells whether
 * such a timer runs anywhere.
 */
#include "ui/widgets/binding/BindingSet.h"

#include "ui/widgets/binding/MoraDirectMemory.h"
#include "ui/widgets/modulation/GUI_ModulationValue.h"

namespace Kivo {

BindingSet::BindingSet(WidgetContext& widgetContext, ModulationPage targetPage,
                       Callback editCallback)
    : context(widgetContext), page(targetPage), onEdit(std::move(editCallback)) {}

BindingSet::BindingSet(WidgetContext& widgetContext, Callback editCallback)
    : context(widgetContext), onEdit(std::move(editCallback)) {}

BindingSet::BindingSet(WidgetContext& widgetContext, ModulationPage targetPage, Commit committer,
                       Callback editCallback)
    : context(widgetContext), page(targetPage), onEdit(std::move(editCallback)), commit(committer) {
}

BindingSet::BindingSet(WidgetContext& widgetContext, Commit committer, Callback editCallback)
    : context(widgetContext), onEdit(std::move(editCallback)), commit(committer) {}

BindingSet::~BindingSet() {
    clear();
}

void BindingSet::clear() {
    // A burst that still waits is dropped here: neither `onEdit` nor the commit runs for it.
    cancelCommit();
    for (const auto& target : targets)
        target.value->releasedBy(*this);
    auto& binder = context.getDirectMemory();
    for (auto& control : bound) {
        auto* widget = control.getComponent();
        // The safe pointer turns null once the control has been deleted, and there is nothing left
        // to detach.
        if (widget == nullptr)
            continue;
        binder.remove(*widget);
        stopListening(*widget);
    }
    for (auto& control : committing)
        if (auto* widget = control.getComponent())
            stopListening(*widget);
    for (const auto* address : watchedFields)
        binder.removeRefreshCallback(this, address);
    for (const auto* address : editedFields)
        binder.removeEditCallback(this, address);
    for (const auto* start : watchedRanges)
        binder.removeComponentCallbacks(this, start);
    for (const auto& target : targets) {
        // The page is present here, since registerTarget records no target without one.
        context.unregisterModulationTarget(target.value, *page);
        target.shownBy->removeComponentListener(this);
    }
    // With the lists empty, a second call, such as the destructor's after an explicit clear(),
    // finds nothing to undo.
    bound.clear();
    committing.clear();
    watchedFields.clear();
    editedFields.clear();
    watchedRanges.clear();
    targets.clear();
}

namespace {

/// Calls `change(control)` as the first of the kinds of control whose edits a set follows, in
/// the order slider, menu, button and the kit's numeric control; false for a control of none.
template <typename Change>
bool asEditedKind(juce::Component& control, Change&& change) {
    // The first match decides, so adding and removing a listener pick the same kind for the same
    // control.
    if (auto* slider = dynamic_cast<juce::Slider*>(&control))
        change(*slider);
    else if (auto* box = dynamic_cast<juce::ComboBox*>(&control))
        change(*box);
    else if (auto* button = dynamic_cast<juce::Button*>(&control))
        change(*button);
    else if (auto* numeric = dynamic_cast<MoraNumericComponent*>(&control))
        change(*numeric);
    else
        return false;
    return true;
}

} // namespace

bool BindingSet::startListening(juce::Component& control) {
    return asEditedKind(control, [this](auto& kind) { kind.addListener(this); });
}

void BindingSet::stopListening(juce::Component& control) {
    // Also reached for depth rings, which never got this listener; JUCE ignores the removal of a
    // listener that is not there.
    asEditedKind(control, [this](auto& kind) { kind.removeListener(this); });
}

void BindingSet::bind(juce::Component& control, BoundField field) {
    startListening(control);
    context.getDirectMemory().add(control, field);
    bound.emplace_back(&control);
}

void BindingSet::bindDepth(juce::Slider& ring, int8_t& depth) {
    // No listener is added, so turning the ring starts no commit, yet it stands in `bound` and is
    // refreshed and released like the others.
    context.getDirectMemory().add(ring, BoundField(depth));
    bound.emplace_back(&ring);
}

void BindingSet::unbind(juce::Component& control) {
    const auto isControl = [&](const juce::Component::SafePointer<juce::Component>& held) {
        return held.getComponent() == &control;
    };
    if (std::erase_if(bound, isControl) == 0)
        return;
    context.getDirectMemory().remove(control);
    stopListening(control);
}

void BindingSet::commitEdits(juce::Component& control) {
    // A control of another kind is not recorded, as there is no listener to take off later.
    if (startListening(control))
        committing.emplace_back(&control);
}

void BindingSet::watch(BoundField field, Callback callback, bool alsoOnRefreshAll) {
    // The set itself is the key of the callback, and clear() needs it together with the field's
    // address to remove it.
    context.getDirectMemory().addRefreshCallback(std::move(callback), this, field,
                                                 alsoOnRefreshAll);
    watchedFields.push_back(field.address);
}

void BindingSet::watch(std::initializer_list<BoundField> fields, const Callback& callback,
                       bool alsoOnRefreshAll) {
    for (const auto field : fields)
        watch(field, callback, alsoOnRefreshAll);
}

void BindingSet::watchEdits(BoundField field, Callback callback, bool alsoOnRefreshAll) {
    context.getDirectMemory().addEditCallback(std::move(callback), this, field, alsoOnRefreshAll);
    editedFields.push_back(field.address);
}

void BindingSet::watchRange(const void* start, size_t length, Callback callback,
                            bool alsoOnRefreshAll) {
    // The length is narrowed to 32 bits, so a range must be shorter than 4 GiB.
    context.getDirectMemory().addComponentCallback(std::move(callback), this, start,
                                                   uint32_t(length), alsoOnRefreshAll);
    watchedRanges.push_back(start);
}

void BindingSet::registerTarget(GUI_ModulationValue& target, int index) {
    // A set made without a page must not register targets: a debug build stops here, a release
    // build registers nothing.
    jassert(page.has_value());
    if (index == 0 || !page)
        return;
    context.registerModulationTarget(target, index, *page);
    auto& shownBy = target.getShownBy();
    shownBy.addComponentListener(this);
    targets.push_back({&target, &shownBy});
    // Told last, when the set already holds the target, so that whatever the target binds through
    // the set in return finds it recorded.
    target.registeredBy(*this);
}

void BindingSet::componentBeingDeleted(juce::Component& component) {
    // One component may show several targets, so the whole list is searched. Only the stored
    // pointers are compared and passed on; the target itself is not touched while its component
    // goes.
    std::erase_if(targets, [&](const Target& target) {
        if (target.shownBy != &component)
            return false;
        context.unregisterModulationTarget(target.value, *page);
        return true;
    });
}

void BindingSet::refreshControls() {
    auto& binder = context.getDirectMemory();
    for (auto& control : bound)
        if (auto* widget = control.getComponent())
            binder.mapToDisplay(*widget);
}

namespace {
/// The sets whose commit timer runs; touched on the message thread alone.
int setsWaitingToCommit = 0;
} // namespace

bool BindingSet::isAnyCommitPending() {
    return setsWaitingToCommit > 0;
}

void BindingSet::edited() {
    // Counted only when the timer starts, so a set counts once however many edits its burst has.
    // Each edit restarts the 5 ms: edits at 0, 3 and 6 ms lead to one run at about 11 ms.
    if (!isTimerRunning())
        ++setsWaitingToCommit;
    startTimer(commitDelayMs);
}

void BindingSet::cancelCommit() {
    // The running timer stands for this set's share of the counter; without this check a second
    // call would take off one too many.
    if (!isTimerRunning())
        return;
    stopTimer();
    --setsWaitingToCommit;
}

void BindingSet::timerCallback() {
    // JUCE timers repeat until stopped. Stopping before the callbacks also lets an edit made
    // within `onEdit` start a burst of its own, which a later stop would cancel.
    cancelCommit();
    if (onEdit)
        onEdit();
    // Read after `onEdit` has returned, so `onEdit` must not destroy the set.
    if (commit == Commit::sound)
        context.commit();
}

} // namespace Kivo
