/*
 * Maps registered controls to modulation destinations and looks up or writes the preset rows that
 * modulate them. Registration keeps two views of the same facts: a list per page, which live
 * values and slider updates walk, and a map keyed by the visible component, which answers queries
 * about a control. Both must change together. Row lookups search the preset's own rows first and
 * then those of the layer or effect group that owns the destination. A drop checks its scope,
 * fills a free row under the engine's lock, then refreshes the bound controls and commits. The
 * drag source held here also tells the overlay which handle its cable starts from.
 */
#include "ui/editor/modulation/Front_ModulationManager.h"

#include "base/text/Text.h"
#include "engine/OS.h"
#include "modulation/DestIds.h"
#include "modulation/SourceMenu.h"
#include "modulation/Sources.h"
#include "ui/widgets/binding/MoraDirectMemory.h"
#include "ui/widgets/dials/GUI_ModSlider.h"
#include "ui/widgets/modulation/GUI_ModulationDragSource.h"

#include <cmath>

using namespace Kivo;

namespace {

using Scope = GUI_ModulationDragSource::Scope;

/// A new modulation starts at full positive depth, enabled and unshaped.
constexpr int8_t fullDepth = 127;

bool isFree(const RouteName& destination) {
    return namesNothing(destination);
}

/// The rows of the layer or the effect group that owns the destination, while that one plays.
std::span<MODMATRIX2_SLOT> ownersRows(OS_PRESET& preset, int index) {
    // The number is used as an array index only after the kind has matched, so an owner that is
    // neither a layer nor a group touches no array. A unit that is switched off yields an empty
    // span, which makes its local rows count as absent while the rows themselves stay in the
    // preset.
    const auto owner = ownerOfDest(index);
    const auto unit = static_cast<size_t>(owner.number);
    if (owner.kind == DestOwner::Kind::layer && preset.layers[unit].properties.enabled != 0)
        return preset.layers[unit].modSlots;
    if (owner.kind == DestOwner::Kind::group && preset.fxGroups[unit].properties.enabled != 0)
        return preset.fxGroups[unit].modSlots;
    return {};
}

/// The first row that modulates a destination: one of the preset's, or else one of its owner's by
/// its local name. Names are compared as the engine resolves them, in any case.
struct FoundRow {
    MODMATRIX_SLOT* global = nullptr;
    MODMATRIX2_SLOT* local = nullptr;

    // Needs a found row: with both pointers null this would dereference the null local one, so
    // test the object as a bool first.
    int8_t* amount() const { return global != nullptr ? &global->amount : &local->amount; }
    explicit operator bool() const { return global != nullptr || local != nullptr; }
};

// Rows of a layer or group store the destination without its unit prefix, so the full index is
// first reduced to its local name. Both callers have already checked that the index is a
// destination.
FoundRow findLocalRow(OS_PRESET& preset, int index) {
    const auto localName = localDestId(index);
    for (auto& row : ownersRows(preset, index))
        if (equalsIgnoringCase(row.destination.view(), localName))
            return {.local = &row};
    return {};
}

// Matches the preset's rows by their stored destination number, which spares a text comparison for
// each row. Local rows are still matched by name.
FoundRow findRowByIndex(OS_PRESET& preset, int index) {
    if (!isModDest(index))
        return {};
    for (auto& row : preset.modSlots)
        if (row.destinationIndex == index)
            return {.global = &row};
    return findLocalRow(preset, index);
}

// The same search as findRowByIndex, but the preset's rows are matched by the destination's text.
// A row is found by both searches only if its text and its number name the same destination, which
// is why a drop writes the two together.
FoundRow findRowById(OS_PRESET& preset, int index) {
    if (!isModDest(index))
        return {};
    // The dereference relies on the isModDest test above.
    const auto id = *modDestId(index);
    for (auto& row : preset.modSlots)
        if (equalsIgnoringCase(row.destination.view(), id))
            return {.global = &row};
    return findLocalRow(preset, index);
}

/// The first free row, or null.
template <class Rows>
auto firstFree(Rows&& rows) -> decltype(&*rows.begin()) {
    for (auto& row : rows)
        if (isFree(row.destination))
            return &row;
    return nullptr;
}

/// Whether the drag source names a unit that exists.
bool isKnownUnit(const GUI_ModulationDragSource& source) {
    // Callers use the index to pick a layer or group out of a fixed array, so it has to pass here
    // first. The return after the switch covers a scope value outside the enumeration.
    switch (source.scope) {
    case Scope::global:
        return true;
    case Scope::layer:
        return source.index < static_cast<uint32_t>(numLayers);
    case Scope::effectGroup:
        return source.index < static_cast<uint32_t>(numFxGroups);
    }
    return false;
}

} // namespace

Front_ModulationManager::Front_ModulationManager(OS& os, MoraDirectMemory& memory)
    : engine(os), binder(memory) {}

Front_ModulationManager::~Front_ModulationManager() = default;

// Registration ------------------------------------------------------------------------------------

void Front_ModulationManager::registerTarget(GUI_ModulationValue& target, int index,
                                             ModulationPage page) {
    const auto stored = static_cast<uint16_t>(index);
    if (stored == noDest)
        return;
    // The control on screen can be a different object from the value that receives modulation, so
    // its address is kept in the page record and is also the key of the map. The slider cast is
    // done once here, and forEachSlider then needs just a null test.
    const auto& shownBy = target.getShownBy();
    listOf(page).push_back(
        {&target, &shownBy, dynamic_cast<GUI_ModSlider*>(&target), stored, true});
    registrations[&shownBy].push_back({&target, static_cast<int>(page), stored});
}

void Front_ModulationManager::unregisterTarget(const GUI_ModulationValue* target,
                                               ModulationPage page) {
    // Remembers the map key while the page records are being erased, because the target itself
    // must not be asked for it. It stays null when the page held no such target, and since no key
    // is null the map lookup then ends the call.
    const auto* shownBy = static_cast<const juce::Component*>(nullptr);
    std::erase_if(listOf(page), [&](const Target& record) {
        if (record.value != target)
            return false;
        shownBy = record.shownBy;
        return true;
    });
    const auto found = registrations.find(shownBy);
    if (found == registrations.end())
        return;
    // Registrations of the same target on other pages stay.
    std::erase_if(found->second, [&](const Registration& registration) {
        return registration.value == target && registration.page == static_cast<int>(page);
    });
    // The keys are plain component addresses, so an entry is dropped with its last registration
    // and no key outlives what it stood for.
    if (found->second.empty())
        registrations.erase(found);
}

void Front_ModulationManager::setTargetEnabled(int index, ModulationPage page, bool enabled) {
    // Applies to every record of that destination on the page, so two controls that share a
    // destination are switched together.
    const auto stored = static_cast<uint16_t>(index);
    for (auto& record : listOf(page))
        if (record.index == stored)
            record.enabled = enabled;
}

std::optional<int> Front_ModulationManager::getTargetIndex(const juce::Component& control) {
    const auto found = registrations.find(&control);
    if (found == registrations.end() || found->second.empty())
        return std::nullopt;
    // The lowest page wins; within a page, the earliest registration.
    const auto& all = found->second;
    // For equal pages min_element returns the earliest element, which gives the order of
    // registration its say. Registrations on pages 2, 1 and 1 yield the second one.
    const auto first = std::ranges::min_element(
        all, [](const Registration& a, const Registration& b) { return a.page < b.page; });
    return first->index;
}

// The rows of a destination -----------------------------------------------------------------------

bool Front_ModulationManager::hasModulation(int index) {
    return static_cast<bool>(findRowByIndex(engine.image(), index));
}

int8_t* Front_ModulationManager::getModulationDepthAddress(int index) {
    // The address lies inside the preset image, so a write through it changes the row itself. Null
    // means that nothing modulates the destination.
    const auto row = findRowByIndex(engine.image(), index);
    return row ? row.amount() : nullptr;
}

juce::String Front_ModulationManager::getModulationSourceName(int index) {
    const auto row = findRowById(engine.image(), index);
    // A preset row stores its source as a number, which needs the menu's text; a local row stores
    // the source's name and is shown as it stands.
    if (row.global != nullptr)
        return getModSourceMenuItem(engine.image(), row.global->source).trim();
    if (row.local != nullptr)
        return row.local->source.toString();
    return {};
}

bool Front_ModulationManager::compareLayerDest(const juce::String& id, int layer,
                                               const juce::String& localName) {
    // With layer 2 the prefix is "l3", so "l3Cut" passes the first test and leaves "Cut" to
    // compare with the local name. The prefix test also guarantees that substr starts within the
    // text.
    const auto prefix = DestOwner{DestOwner::Kind::layer, layer}.idPrefix();
    const std::string_view text(id.toRawUTF8());
    return startsWithIgnoringCase(text, prefix) &&
           equalsIgnoringCase(text.substr(prefix.size()), localName.toRawUTF8());
}

// The sign is chosen from the unrounded depth, and a negative number brings its own minus. A depth
// of 2.5 reads "+2" and 3.5 reads "+4".
juce::String Front_ModulationManager::getModulationTooltip(int index, double depth) {
    // Halves go to the even neighbour, as the depth ring's own steps do.
    const auto rounded = juce::String(static_cast<int>(std::nearbyint(depth)));
    return getModulationSourceName(index) + (depth > 0 ? ": +" : ": ") + rounded;
}

void Front_ModulationManager::showModulationPopup(int index) {
    if (onShowPopup)
        onShowPopup(index);
}

// Dropping a source -------------------------------------------------------------------------------

bool Front_ModulationManager::isIndexInScope(int index, const GUI_ModulationDragSource& source) {
    if (!isKnownUnit(source))
        return false;
    // The clamp keeps the owner lookup within the table even for an index that is no destination;
    // isDest then rejects such an index for layer and group sources. A global source is accepted
    // without that test, so assignModulation checks the index itself.
    const auto owner = ownerOfDest(std::clamp(index, 0, numModDests - 1));
    const bool isDest = isModDest(index);
    switch (source.scope) {
    case Scope::global:
        return true;
    case Scope::layer:
        return isDest && owner.kind == DestOwner::Kind::layer &&
               owner.number == static_cast<int>(source.index);
    case Scope::effectGroup:
        return isDest && owner.kind == DestOwner::Kind::group &&
               owner.number == static_cast<int>(source.index);
    }
    return false;
}

bool Front_ModulationManager::assignModulation(juce::Component& target, int index,
                                               const GUI_ModulationDragSource* source) {
    // The kit asks about the scope before it drops; a drop that comes another way is held to it
    // too, so that a source never writes a row that names another unit's destination.
    if (source == nullptr || !isModDest(index) || !isIndexInScope(index, *source))
        return false;
    auto& preset = engine.image();
    const auto unit = static_cast<size_t>(source->index);
    // Collects the addresses of the fields that were written, so that the controls bound to them
    // can be refreshed after the lock is released.
    std::vector<const void*> written;

    if (source->scope == Scope::global) {
        const int sourceNumber = getModSourceNumber(source->name.toRawUTF8());
        auto* row = firstFree(preset.modSlots);
        // Both refusals come before the first write, so a full matrix or an unknown source name
        // leaves the preset as it was.
        if (row == nullptr || sourceNumber == static_cast<int>(GlobalSource::none))
            return false;
        const auto id = *modDestId(index);
        {
            // The lock spans just the field writes. Names are looked up before it is taken, and
            // callbacks, refreshes and the commit follow its release.
            const Mora::ShortLock held(engine);
            row->destination.assign(id);
            row->source = static_cast<int8_t>(sourceNumber);
            row->amount = fullDepth;
            // Kept in step with the name, because hasModulation and the depth address find a
            // preset row by this number.
            row->destinationIndex = static_cast<uint16_t>(findModDest(id));
            row->enabled = 1;
            row->curve = TransferCurve::linear;
            row->bipolar = 0;
        }
        written = {&row->destination, &row->source, &row->amount, &row->destinationIndex,
                   &row->enabled,     &row->curve,  &row->bipolar};
    } else {
        const auto rows = source->scope == Scope::layer
                              ? std::span<MODMATRIX2_SLOT>(preset.layers[unit].modSlots)
                              : std::span<MODMATRIX2_SLOT>(preset.fxGroups[unit].modSlots);
        auto* row = firstFree(rows);
        if (row == nullptr)
            return false;
        const auto localName = localDestId(index);
        {
            // Local rows hold both source and destination as text, so there is no number to keep
            // in step here.
            const Mora::ShortLock held(engine);
            row->source.assign(source->name);
            row->destination.assign(localName);
            row->amount = fullDepth;
            row->enabled = 1;
            row->curve = TransferCurve::linear;
            row->bipolar = 0;
        }
        written = {&row->source,  &row->destination, &row->amount,
                   &row->enabled, &row->curve,       &row->bipolar};
    }

    if (onModulationAssigned)
        onModulationAssigned();
    for (const auto* field : written)
        binder.refresh(field);
    engine.update();
    // The row now exists, so the slider's own lookup finds it. A target that is no slider is left
    // to the callback and the refreshes.
    if (auto* slider = dynamic_cast<GUI_ModSlider*>(&target))
        slider->updateModulation();
    return true;
}

// Live values and highlights ----------------------------------------------------------------------

void Front_ModulationManager::forEachSlider(const std::function<void(GUI_ModSlider&)>& function) {
    for (auto& list : lists)
        for (const auto& record : list)
            if (record.slider != nullptr)
                function(*record.slider);
}

void Front_ModulationManager::updateTargets() {
    forEachSlider([](GUI_ModSlider& slider) { slider.updateModulation(); });
}

void Front_ModulationManager::repaintTargets() {
    forEachSlider([](GUI_ModSlider& slider) { slider.repaint(); });
}

void Front_ModulationManager::updateModulationValues(ModulationPage page) {
    if (!engine.isModulationSettled())
        return;
    auto live = engine.getLiveModulation();
    // A page shows many controls of few layers: look each layer's display voice up once a tick.
    std::array<std::optional<std::optional<int>>, numLayers> displayVoices;
    // The capture moves the original lookup out before the wrapper is assigned over it, so the
    // wrapper calls the original and not itself. The outer optional says whether a layer has been
    // asked yet, the inner one is the answer, so "no voice" is remembered too.
    live.findDisplayVoice = [&displayVoices, find = std::move(live.findDisplayVoice)](int layer) {
        auto& voice = displayVoices[static_cast<size_t>(layer)];
        if (!voice)
            voice = find(layer);
        return *voice;
    };
    for (const auto& record : listOf(page))
        if (record.enabled)
            record.value->setModulationValue(getModValue(live, record.index));
}

void Front_ModulationManager::beginDragHighlight(juce::Component& sourceHandle) {
    // Set before the callback and the repaint, since both the overlay and the sliders may ask the
    // manager for the current drag.
    dragSource = &sourceHandle;
    if (onDragStarted)
        onDragStarted(sourceHandle);
    repaintTargets();
}

void Front_ModulationManager::endDragHighlight() {
    dragSource = nullptr;
    repaintTargets();
}
