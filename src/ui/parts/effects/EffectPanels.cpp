/*
 * Finds the panel, layout document and title of an effect unit. The units that are no inserts come
 * from one compile-time table, which the factory and the document lookup both search with
 * findRow(). Insert slots have no row, since their document and title depend on the type they
 * hold; the overloads that take a panel ask it for its unit and, for an insert, its shown type. A
 * static assertion keeps the table complete.
 */
#include "ui/parts/effects/EffectPanels.h"

#include "ui/parts/effects/inserts/GUI_FX_MultiEffect.h"
#include "ui/parts/effects/units/DelayPanels.h"
#include "ui/parts/effects/units/DynamicsPanels.h"
#include "ui/parts/effects/units/GUI_FX_AAReverb.h"
#include "ui/parts/effects/units/GUI_FX_Equalizer.h"
#include "ui/parts/effects/units/GUI_FX_Glitch.h"
#include "ui/parts/effects/units/GUI_FX_ImpulseReverb.h"
#include "ui/parts/effects/units/GUI_FX_Multi_Filter.h"
#include "ui/parts/effects/units/UnitPanels.h"

#include <algorithm>
#include <array>

namespace {

using OSHelpers::FX::FXId;
using Maker = std::unique_ptr<GUI_FX_Base> (*)(EditorContext&, PageId, int group, int position);

// `make` is a plain function pointer, which lets the whole table be constexpr; a maker therefore
// cannot capture anything.
struct PanelRow {
    FXId unit;
    const char* document;
    Maker make;
};

// The equalizers share one panel class and differ by unit. As a maker cannot capture the unit, it
// comes in as a template argument.
template <FXId unit>
std::unique_ptr<GUI_FX_Base> makeEqPanel(EditorContext& context, PageId page, int group, int) {
    return std::make_unique<GUI_FX_Equalizer>(context, page, unit, group);
}

// Fits a panel constructor without a position to the signature of Maker; the position is dropped.
template <class Panel>
std::unique_ptr<GUI_FX_Base> makeGroupPanel(EditorContext& context, PageId page, int group, int) {
    return std::make_unique<Panel>(context, page, group);
}

// clang-format off
constexpr PanelRow panelRows[] = {
    {FXId::tranceGate, "fx_tg.json", makeGroupPanel<GUI_FX_Trancegate>},
    {FXId::filter, "fx_filter.json", makeGroupPanel<GUI_FX_Multi_Filter>},
    {FXId::eq1, "fx_eq.json", makeEqPanel<FXId::eq1>},
    {FXId::eq2, "fx_eq.json", makeEqPanel<FXId::eq2>},
    {FXId::eq3, "fx_eq.json", makeEqPanel<FXId::eq3>},
    {FXId::eq4, "fx_eq.json", makeEqPanel<FXId::eq4>},
    {FXId::delay, "fx_delay.json", makeGroupPanel<GUI_FX_Delay>},
    {FXId::reverb, "fx_reverb.json", makeGroupPanel<GUI_FX_AAReverb>},
    {FXId::impulse, "fx_impulse.json", makeGroupPanel<GUI_FX_ImpulseReverb>},
    {FXId::glitch, "fx_glitch.json", makeGroupPanel<GUI_FX_Glitch>},
    {FXId::otter, "fx_otter.json", makeGroupPanel<GUI_FX_Otter>},
    {FXId::boost, "fx_bboost.json", makeGroupPanel<GUI_FX_BBoost>},
    {FXId::follower, "fx_follower.json", makeGroupPanel<GUI_FX_EnvFollower>},
    {FXId::ducker, "fx_ducker.json", makeGroupPanel<GUI_FX_Ducker>},
    {FXId::vinylizer, "fx_vinylizer.json", makeGroupPanel<GUI_FX_Vinylizer>},
    {FXId::bucketDelay, "fx_bbd.json", makeGroupPanel<GUI_FX_Bbd>},
    {FXId::vowelFilter, "fx_vowel.json", makeGroupPanel<GUI_FX_Vowel>},
    {FXId::particle, "fx_particle.json", makeGroupPanel<GUI_FX_Particle>},
};
// clang-format on

/// Every unit but the insert slots, whose panel shows the slot's type, has one row with its maker.
constexpr bool everyUnitHasItsRow() {
    for (const auto unit : OSHelpers::FX::getAllFXIds()) {
        // Counts complete rows only: a unit entered twice gives 2, and one whose row lacks a maker
        // gives 0, so both stop the build.
        const auto rows = std::ranges::count_if(panelRows, [unit](const PanelRow& row) {
            return row.unit == unit && row.document != nullptr && row.make != nullptr;
        });
        if (rows != (OSHelpers::FX::isInsert(unit) ? 0 : 1))
            return false;
    }
    // The loop looks only for the units of getAllFXIds(), so a surplus row under some other number
    // would pass it; the total catches that.
    return std::size(panelRows) == OSHelpers::FX::numFXIds - OSHelpers::FX::insertIds.size();
}
static_assert(everyUnitHasItsRow(), "panelRows holds one row for each unit but the inserts");

// The pointer leads into the static table and stays valid. An insert gives null, as does a number
// that names no unit.
const PanelRow* findRow(FXId unit) {
    for (const auto& row : panelRows)
        if (row.unit == unit)
            return &row;
    return nullptr;
}

} // namespace

std::unique_ptr<GUI_FX_Base> createEffectPanel(EditorContext& context, PageId page, FXId unit,
                                               int group, int position) {
    // Has to come before the search, because an insert has no row and would end as null.
    if (OSHelpers::FX::isInsert(unit))
        return std::make_unique<GUI_FX_MultiEffect>(context, page, unit, group, position);
    const auto* row = findRow(unit);
    if (row == nullptr)
        return nullptr;
    // The position is handed on for the common signature, though the makers in this table ignore
    // it.
    return row->make(context, page, group, position);
}

juce::String getEffectLayoutDocument(FXId unit) {
    const auto* row = findRow(unit);
    return row == nullptr ? juce::String() : juce::String(row->document);
}

juce::String getInsertLayoutDocument(Kivo::InsertType type) {
    // The type is checked first, so infoOf() is asked only about types that exist.
    return Kivo::isValid(type) ? "insert_" + juce::String(Kivo::infoOf(type).id) + ".json"
                               : juce::String();
}

juce::String getEffectLayoutDocument(GUI_FX_Base& panel) {
    if (!OSHelpers::FX::isInsert(panel.getUnit()))
        return getEffectLayoutDocument(panel.getUnit());
    // The type is read at the time of the call, so the answer is out of date once the slot changes
    // its type, and a caller has to ask again.
    const auto type = panel.getShownType();
    return type ? getInsertLayoutDocument(*type) : juce::String();
}

juce::String getEffectTitle(GUI_FX_Base& panel) {
    // A unit is named by its slot id, an insert by the name of the type it shows; both pass
    // through getDisplayName().
    if (!OSHelpers::FX::isInsert(panel.getUnit()))
        return OSHelpers::FX::getDisplayName(OSHelpers::FX::getSlotId(panel.getUnit()));
    const auto type = panel.getShownType();
    return type ? OSHelpers::FX::getDisplayName(Kivo::infoOf(*type).name) : juce::String();
}
