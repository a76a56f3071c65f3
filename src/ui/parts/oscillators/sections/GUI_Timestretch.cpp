/*
 * Builds the Timestretch section and has the oscillator's generators rebuilt when the mode or
 * block value changes. Bound controls write the record, while the two change handlers post the
 * rebuild to the message loop. A watch on the mode refreshes the section, so that the controls for
 * the "Pro" mode follow it.
 */
#include "engine/edits/OscillatorEdits.h"
#include "ui/editor/EditorContext.h"
#include "ui/parts/oscillators/sections/OscSections.h"

namespace {

constexpr int lowestTempo = 60, highestTempo = 180;
// 36 semitones are three octaves up or down; the detents mark the octaves in between and zero.
constexpr int factorRange = 36; ///< semitones
constexpr double factorDetentWidth = 0.1;

/// The block values of the "Pro" mode; the item's id is the value plus one.
constexpr Kivo::GUI_DropdownMenu::TokenItem orders[] = {
    {"8 (High pitched)", 8},
    {"16", 16},
    {"32", 32},
    {"64", 64},
    {"128 (Normal)", 128},
    {"256", 256},
    {"512 (Low pitched)", 512},
};

bool isPro(const OSC_PRESET& record) {
    return record.stretchMode == Kivo::TimeStretchMode::pro;
}

} // namespace

GUI_OscItem::GUI_Timestretch::GUI_Timestretch(int oscillator, EditorContext& context)
    : OscSection(context, oscillator, listedCard, "Timestretch", false) {
    setName("Timestretch");
    auto& osc = record();
    // The items are added before the binding, so a stored block value finds its entry.
    order.addTokenItems(orders);
    mode.setRange(1.0, 3.0, 1.0);
    addControls({
        {.control = &card, .name = "card", .maximum = 1, .page = 0, .captioned = false},
        {.control = &bpm,
         .name = "BPM",
         .field = osc.sampleTempo,
         .minimum = lowestTempo,
         .maximum = highestTempo,
         .page = 0},
        {.control = &mode, .name = "Mode", .field = osc.stretchMode, .page = 0},
        {.control = &factor,
         .name = "Factor",
         .field = osc.stretchFactor,
         .minimum = -factorRange,
         .maximum = factorRange,
         .page = 0},
        {.control = &order, .name = "Order", .field = osc.stretchOrder, .page = 0},
        {.control = &oneOctave,
         .name = "1 Oct",
         .field = Kivo::BoundField::onOff(osc.stretchOneOctave),
         .maximum = 1,
         .page = 0},
    });
    factor.setDetents({-24, -12, 0, 12, 24}, factorDetentWidth);

    // The stretchers are made for one mode and block value: new ones for a new choice.
    const auto rebuild = [this] {
        // Posting lets the change callback return before the rebuild starts. The section may be
        // deleted in the meantime; the SafePointer is then null and nothing is rebuilt.
        juce::MessageManager::callAsync([section = SafePointer<GUI_Timestretch>(this)] {
            if (section != nullptr)
                OSHelpers::OSC::rebuildGenerators(section->editor.getOS(), section->slot);
        });
    };
    mode.onValueChange = rebuild;
    order.onChange = rebuild;
    watch(Kivo::BoundField(osc.stretchMode), [this] { refreshControls(); });
    refreshControls();
}

// The base class goes first, and the enabled states are then set from the stored mode, so they
// also hold after a refresh that no click caused.
void GUI_OscItem::GUI_Timestretch::refreshControls() {
    OscSection::refreshControls();
    const bool pro = isPro(record());
    order.setEnabled(pro);
    factor.setEnabled(pro);
}
