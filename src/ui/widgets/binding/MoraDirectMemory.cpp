/*
 * Keeps controls and the memory fields they are bound to in step. An edit enters through
 * `componentChanged`, is stored into the field and then spread to the other controls and callbacks
 * that follow its address. Memory written elsewhere enters through the refresh methods, which
 * spread without storing. `bindings` and `controlsByAddress` hold the same links seen from either
 * side and have to change together. Callbacks may alter these tables while they run, so lists are
 * copied before anything on them is called.
 */
#include "ui/widgets/binding/MoraDirectMemory.h"

#include "framework/Mora.h"
#include "framework/parameters/MoraAutoParameter.h"
#include "ui/widgets/WidgetContext.h"
#include "ui/widgets/binding/MoraNumericComponent.h"
#include "ui/widgets/binding/MoraStringComponent.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>

namespace Kivo {

// The parameters and controls may live on, so each must drop this listener or it would later call
// a dead object. The parameters are dereferenced here and must still exist; controls deleted
// earlier have already left `bindings` through `componentBeingDeleted`.
MoraDirectMemory::~MoraDirectMemory() {
    onFieldChanged = nullptr;
    for (auto& [address, parameter] : hostParameters)
        parameter->removeChangeListener(this);
    for (auto& [control, binding] : bindings) {
        detachListener(*control);
        control->removeComponentListener(this);
    }
}

void MoraDirectMemory::add(juce::Component& control, BoundField field) {
    // An entry that is already there is kept, so adding a control again rebinds it. `isNew` tells
    // whether there is an old address to leave and whether the component listener is still
    // missing.
    auto [place, isNew] = bindings.try_emplace(&control);
    auto& binding = place->second;
    const void* previous = isNew ? nullptr : binding.address;
    const auto kind = field.kind();
    binding = {.address = field.address,
               .kind = kind,
               .flags = field.flags(),
               .extra = effectiveExtra(kind, field.extra())};

    // The binding has been overwritten by now, hence the saved address. Without this step a
    // refresh of the old field would still reach the control.
    if (previous != nullptr && previous != field.address)
        leaveAddress(control, previous);
    auto& controls = controlsByAddress[field.address];
    // Rebinding to the same address, say with another kind, must not list the control twice, or
    // each refresh would show it twice.
    if (std::ranges::find(controls, &control) == controls.end())
        controls.push_back(&control);
    if (isNew)
        control.addComponentListener(this);

    // A new control is shown before it gets its listener, so its first display cannot come back as
    // an edit.
    mapToDisplay(control);
    attachListener(control);
}

void MoraDirectMemory::remove(juce::Component& control) {
    if (!bindings.contains(&control))
        return;
    detachListener(control);
    control.removeComponentListener(this);
    forget(control);
}

// JUCE calls this from the base class's destructor, when the slider, button or other derived part
// is already gone and a cast would no longer find it.
void MoraDirectMemory::componentBeingDeleted(juce::Component& control) {
    // Its listener lists go with it, so only our own records need clearing.
    forget(control);
}

void MoraDirectMemory::forget(juce::Component& control) {
    const auto found = bindings.find(&control);
    if (found == bindings.end())
        return;
    // The address is read from the binding, so this has to come before the erase.
    leaveAddress(control, found->second.address);
    bindings.erase(found);
}

void MoraDirectMemory::leaveAddress(juce::Component& control, const void* address) {
    const auto list = controlsByAddress.find(address);
    if (list == controlsByAddress.end())
        return;
    std::erase(list->second, &control);
    // Empty lists are dropped, so the map does not grow with addresses that no control shows any
    // more.
    if (list->second.empty())
        controlsByAddress.erase(list);
}

namespace {

/// Calls `change(broadcaster)` for every kind of broadcaster that the control is, in the order
/// slider, text editor, label, button, combo box, numeric and text component.
template <typename Change>
void forEachBroadcaster(juce::Component& control, Change&& change) {
    // Separate tests instead of an else chain: a control that is several of these gets the
    // listener at each. Attaching and detaching both come through here and so cover the same set.
    if (auto* slider = dynamic_cast<juce::Slider*>(&control))
        change(*slider);
    if (auto* editor = dynamic_cast<juce::TextEditor*>(&control))
        change(*editor);
    if (auto* label = dynamic_cast<juce::Label*>(&control))
        change(*label);
    if (auto* button = dynamic_cast<juce::Button*>(&control))
        change(*button);
    if (auto* box = dynamic_cast<juce::ComboBox*>(&control))
        change(*box);
    if (auto* numeric = dynamic_cast<MoraNumericComponent*>(&control))
        change(*numeric);
    if (auto* text = dynamic_cast<MoraStringComponent*>(&control))
        change(*text);
}

/// The render lock for a store of a plain field. A block is stored by its control, which may
/// refresh and commit, so it holds the lock itself around its copy.
std::unique_lock<std::recursive_mutex> holdRender(juce::Component& control, FieldKind kind) {
    // An empty lock owns no mutex and releases nothing.
    if (kind == FieldKind::block)
        return {};
    return holdRenderFor(control);
}

/// How many bytes a field of this kind takes.
size_t fieldSize(FieldKind kind, uint32_t extra) {
    // `extra` must have had its default applied, or a text of unstated size would count as 0
    // bytes. The one-byte kinds take the default branch, and so does a field of kind `none`.
    switch (kind) {
    case FieldKind::int16:
        return sizeof(int16_t);
    case FieldKind::float32:
    case FieldKind::proportion:
    case FieldKind::int32:
        return sizeof(int32_t);
    case FieldKind::float64:
        return sizeof(double);
    case FieldKind::text:
    case FieldKind::block:
        return extra;
    case FieldKind::string:
        return sizeof(std::string);
    default:
        return 1;
    }
}

} // namespace

void MoraDirectMemory::attachListener(juce::Component& control) {
    // JUCE's listener lists and ours ignore a listener that is already there.
    forEachBroadcaster(control, [this](auto& broadcaster) { broadcaster.addListener(this); });
}

void MoraDirectMemory::detachListener(juce::Component& control) {
    forEachBroadcaster(control, [this](auto& broadcaster) { broadcaster.removeListener(this); });
}

void MoraDirectMemory::mapToDisplay(juce::Component& control) {
    const auto found = bindings.find(&control);
    if (found != bindings.end() && found->second.address != nullptr)
        showField(control, found->second);
}

void MoraDirectMemory::mapFromDisplay(juce::Component& control) {
    const auto found = bindings.find(&control);
    if (found == bindings.end() || found->second.address == nullptr)
        return;
    // A copy, because the edit callbacks may change `bindings` and leave `found` dangling.
    const auto binding = found->second;
    // Edit callbacks run before the store, while the field still holds its old value.
    run(editCallbacks, binding.address);
    {
        // The lock covers the store alone and is released before the spread, so displays and
        // callbacks do not keep the renderer waiting.
        const auto rendering = holdRender(control, binding.kind);
        storeField(control, binding);
    }
    // The edited control is left out, since it shows the value already; showing it again would,
    // for one, put a text editor's caret back to the start.
    spread(binding.address, &control);
    if (onFieldChanged)
        onFieldChanged(binding.address);
    // Only an edit made in a control gets here, whereas `onFieldChanged` is also called by the
    // refreshes of an address or a range.
    if (onUserEdit)
        onUserEdit(binding.address);
}

// Controls and refresh callbacks are found by the exact start address of their field. After a
// write to a larger record use `refreshRange`, which looks for overlaps.
void MoraDirectMemory::refresh(const void* address) {
    spread(address, nullptr);
    if (onFieldChanged)
        onFieldChanged(address);
}

void MoraDirectMemory::refreshRange(const void* start, size_t size) {
    refreshRanges({{start, size}});
}

void MoraDirectMemory::refreshRanges(const WrittenFields& ranges) {
    if (ranges.empty())
        return;
    // Both spans exclude their end. A 4-byte field at offset 8 meets a range of 2 bytes at offset
    // 11, as 8 < 13 and 12 > 11; a range that starts at 12 does not touch it.
    const auto overlaps = [&](const void* address, size_t length) {
        const auto* field = static_cast<const char*>(address);
        return std::ranges::any_of(ranges, [&](const WrittenField& range) {
            const auto* begin = static_cast<const char*>(range.start);
            return field < begin + range.size && field + length > begin;
        });
    };

    std::vector<const void*> addresses;
    for (const auto& [control, binding] : bindings)
        if (binding.address != nullptr &&
            overlaps(binding.address, fieldSize(binding.kind, binding.extra)))
            addresses.push_back(binding.address);
    for (const auto& [address, entries] : refreshCallbacks)
        for (const auto& entry : entries)
            if (const auto kind = entry.field.kind();
                overlaps(address, fieldSize(kind, effectiveExtra(kind, entry.field.extra()))))
                addresses.push_back(address);
    // Several controls and callbacks may share an address, and several ranges may touch it.
    // Sorting brings equal addresses together, as `unique` drops only neighbours, so each field is
    // refreshed once.
    std::ranges::sort(addresses);
    addresses.erase(std::ranges::unique(addresses).begin(), addresses.end());

    for (const auto* address : addresses) {
        // Not `spread`, which would also run the component callbacks for each address; those run
        // once per entry below, however many of their fields were written.
        spreadToControls(address, nullptr);
        run(refreshCallbacks, address);
    }
    std::vector<Callback> matching;
    for (const auto& entry : componentCallbacks)
        if (overlaps(entry.start, entry.length))
            matching.push_back(entry.function);
    for (const auto& function : matching)
        function();
    // Reported once for each range by its start, not for each field inside it.
    if (onFieldChanged)
        for (const auto& range : ranges)
            onFieldChanged(range.start);
}

void MoraDirectMemory::spreadToControls(const void* address, const juce::Component* except) {
    if (const auto list = controlsByAddress.find(address); list != controlsByAddress.end()) {
        // A control may be deleted by what another one's display sets off.
        const auto controls = list->second;
        for (auto* control : controls)
            if (control != except && bindings.contains(control))
                mapToDisplay(*control);
    }
}

// Controls come first, so the callbacks find them showing the new value already.
void MoraDirectMemory::spread(const void* address, const juce::Component* except) {
    spreadToControls(address, except);
    run(refreshCallbacks, address);

    std::vector<Callback> matching;
    for (const auto& entry : componentCallbacks)
        if (entry.covers(address))
            matching.push_back(entry.function);
    for (const auto& function : matching)
        function();
}

// Shows every bound control again and runs only those callbacks that were registered with
// `runOnRefreshAll`: edit callbacks before the controls, refresh and component callbacks after
// them. `onFieldChanged` is not called.
void MoraDirectMemory::refreshAll() {
    const auto runMarked = [](const CallbackMap& map) {
        std::vector<Callback> marked;
        for (const auto& [address, entries] : map)
            for (const auto& entry : entries)
                if (entry.runOnRefreshAll)
                    marked.push_back(entry.function);
        for (const auto& function : marked)
            function();
    };

    runMarked(editCallbacks);
    std::vector<juce::Component*> controls;
    controls.reserve(bindings.size());
    for (const auto& [control, binding] : bindings)
        controls.push_back(control);
    // `mapToDisplay` looks the control up again, so one that was removed meanwhile is skipped.
    for (auto* control : controls)
        mapToDisplay(*control);
    runMarked(refreshCallbacks);

    std::vector<Callback> marked;
    for (const auto& entry : componentCallbacks)
        if (entry.runOnRefreshAll)
            marked.push_back(entry.function);
    for (const auto& function : marked)
        function();
}

void MoraDirectMemory::addEntry(CallbackMap& map, CallbackEntry entry, const void* address) {
    jassert(entry.function != nullptr);
    // Copied before the entry is moved into the map. Running the copy also lets the function
    // remove its own entry.
    auto function = entry.function;
    const bool runNow = entry.runOnRefreshAll;
    map[address].push_back(std::move(entry));
    // An entry marked for `refreshAll` runs at once as well, so its owner starts out in step with
    // the field.
    if (runNow)
        function();
}

// Takes out only the first entry of this owner at the address: an owner that registered twice has
// to remove twice. `removeComponentCallbacks` removes all that match.
void MoraDirectMemory::removeEntry(CallbackMap& map, const void* owner, const void* address) {
    const auto list = map.find(address);
    if (list == map.end())
        return;
    auto& entries = list->second;
    const auto first =
        std::ranges::find_if(entries, [owner](const auto& entry) { return entry.owner == owner; });
    if (first != entries.end())
        entries.erase(first);
    if (entries.empty())
        map.erase(list);
}

void MoraDirectMemory::run(const CallbackMap& map, const void* address) {
    const auto list = map.find(address);
    if (list == map.end())
        return;
    // A callback may remove itself or others.
    std::vector<Callback> functions;
    functions.reserve(list->second.size());
    for (const auto& entry : list->second)
        functions.push_back(entry.function);
    // Runs from the copy, so an entry that an earlier function removes still runs in this round.
    for (const auto& function : functions)
        function();
}

void MoraDirectMemory::addEditCallback(Callback function, const void* owner, BoundField field,
                                       bool runOnRefreshAll) {
    addEntry(editCallbacks, {owner, std::move(function), field, runOnRefreshAll}, field.address);
}

void MoraDirectMemory::removeEditCallback(const void* owner, const void* address) {
    removeEntry(editCallbacks, owner, address);
}

void MoraDirectMemory::addRefreshCallback(Callback function, const void* owner, BoundField field,
                                          bool runOnRefreshAll) {
    // The whole field is kept, not just its address, because `refreshRanges` works out from its
    // kind and extra how many bytes it spans.
    addEntry(refreshCallbacks, {owner, std::move(function), field, runOnRefreshAll}, field.address);
}

void MoraDirectMemory::removeRefreshCallback(const void* owner, const void* address) {
    removeEntry(refreshCallbacks, owner, address);
}

void MoraDirectMemory::addComponentCallback(Callback function, const void* owner, const void* start,
                                            uint32_t length, bool runOnRefreshAll) {
    jassert(function != nullptr);
    componentCallbacks.push_back(
        {owner, function, static_cast<const char*>(start), length, runOnRefreshAll});
    if (runOnRefreshAll)
        function();
}

void MoraDirectMemory::removeComponentCallbacks(const void* owner, const void* start) {
    std::erase_if(componentCallbacks, [&](const auto& entry) {
        return entry.owner == owner && entry.start == static_cast<const char*>(start);
    });
}

void MoraDirectMemory::addAutoParameter(MoraAutoParameter& parameter) {
    const void* address = parameter.getTarget();
    if (address == nullptr)
        return;
    // An address has one host parameter. A later one takes the place of the earlier, which must
    // then no longer report here; adding the same one again changes nothing.
    if (auto* previous = findHostParameter(address); previous != nullptr && previous != &parameter)
        previous->removeChangeListener(this);
    hostParameters[address] = &parameter;
    parameter.addChangeListener(this);
}

void MoraDirectMemory::addAutoParameters(juce::AudioProcessor& processor) {
    for (auto* parameter : processor.getParameters())
        if (auto* automated = dynamic_cast<MoraAutoParameter*>(parameter))
            addAutoParameter(*automated);
}

MoraAutoParameter* MoraDirectMemory::findHostParameter(const void* address) const {
    const auto found = hostParameters.find(address);
    return found == hostParameters.end() ? nullptr : found->second;
}

void MoraDirectMemory::componentChanged(juce::Component& control) {
    const auto found = bindings.find(&control);
    if (found == bindings.end())
        return;
    // The edit's callbacks may delete the control.
    const void* address = found->second.address;
    mapFromDisplay(control);
    // The edit went straight into memory, so the host is told afterwards, by handing the parameter
    // its own current value.
    if (auto* parameter = findHostParameter(address))
        parameter->setValueNotifyingHost(parameter->getValue());
}

// The gesture tells the host that the changes up to `sliderDragEnded` belong together. Both ends
// find the parameter through the slider's binding, which therefore has to stay the same during a
// drag.
void MoraDirectMemory::sliderDragStarted(juce::Slider* slider) {
    if (const auto found = bindings.find(slider); found != bindings.end())
        if (auto* parameter = findHostParameter(found->second.address))
            parameter->beginChangeGesture();
}

void MoraDirectMemory::sliderDragEnded(juce::Slider* slider) {
    if (const auto found = bindings.find(slider); found != bindings.end())
        if (auto* parameter = findHostParameter(found->second.address))
            parameter->endChangeGesture();
}

void MoraDirectMemory::changeListenerCallback(juce::ChangeBroadcaster* source) {
    auto* parameter = dynamic_cast<MoraAutoParameter*>(source);
    if (parameter == nullptr)
        return;
    // The host moved the field; the page need not hear of it as an edit.
    spread(parameter->getTarget(), nullptr);
}

// Looks for the engine through the control's parents. A control outside a `WidgetContext`, or in
// one without an engine, gets an empty lock and its caller goes on without one. The mutex is
// recursive, so a thread that holds it already may enter again. Keep the result in a named
// variable, as the lock ends with it.
std::unique_lock<std::recursive_mutex> holdRenderFor(juce::Component& control) {
    auto* context = control.findParentComponentOfClass<WidgetContext>();
    auto* engine = context != nullptr ? context->getEngine() : nullptr;
    return engine != nullptr ? engine->getCriticalRegion().scopedEnter()
                             : std::unique_lock<std::recursive_mutex>();
}

} // namespace Kivo
