/*
 * Binds the filter's dials, mode menu and drag control to one record and feeds the spectrum from a
 * tap in the engine's filter. The drag control is bound to the whole record, the dials and the
 * menu to single fields, so watches carry their changes over to it. The tap is wanted only from
 * updateDisplay(), and it is given up on a limited tick or when the panel is hidden.
 */
#include "ui/parts/effects/units/GUI_FX_Multi_Filter.h"

#include "dsp/filters/ButterworthFilter.h"
#include "engine/effects/FXGroupEffects.h"
#include "engine/effects/units/GroupFilter.h"
#include "ui/editor/EditorContext.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

namespace {

constexpr const char* modeMenu =
    "#Low-pass | Low-pass 6dB | Low-pass 12dB | Low-pass 24dB | - | #High-pass | High-pass 6dB | "
    "High-pass 12dB | High-pass 24dB | ^ | #Band-pass | Band-pass 6dB | Band-pass 12dB | "
    "Band-pass 24dB | - | #Notch | Notch 6dB | Notch 12dB | Notch 24dB";

// The labels repeat the items of the menu above in the same order, without its headings.
constexpr GUI_FX_Base::ValueName modeNames[] = {
    {"Low-pass 6dB", "lp6"},  {"Low-pass 12dB", "lp12"},  {"Low-pass 24dB", "lp24"},
    {"High-pass 6dB", "hp6"}, {"High-pass 12dB", "hp12"}, {"High-pass 24dB", "hp24"},
    {"Band-pass 6dB", "bp6"}, {"Band-pass 12dB", "bp12"}, {"Band-pass 24dB", "bp24"},
    {"Notch 6dB", "ntch6"},   {"Notch 12dB", "ntch12"},   {"Notch 24dB", "ntch24"},
};

/// The spectrum lies behind the curve, a little fainter than the curve's fill.
constexpr float spectrumAlpha = 0.7f;

} // namespace

GUI_FX_Multi_Filter::GUI_FX_Multi_Filter(EditorContext& editorContext, PageId page, int group)
    : GUI_FX_Base(editorContext, page, FXId::filter, group, "filter", Kivo::Colour::fx2),
      control(editorContext.getDirectMemory()) {
    auto& record = chain().filter;
    addControls({
        {.control = &cutoff, .name = "Cutoff", .field = record.cutoff},
        {.control = &resonance, .name = "Res", .field = record.resonance},
    });
    addDropdown(mode, modeMenu, modeNames, record.type);

    spectrum.setName("spectrum");
    addDecoration(spectrum);
    addVisualizer(visualizer);
    control.setName("filterControl");
    control.onTypeStep = [this] { updateUnit(); };
    addAndMakeVisible(control);
    bind(control, Kivo::BoundField::block(record));

    // The control is bound to the record as a block, so a change to one field has to be mapped to
    // it explicitly.
    const auto followControl = [this] { context.getDirectMemory().mapToDisplay(control); };
    watch(record.cutoff, followControl);
    watch(record.resonance, followControl);
    watch(record.type, [this, followControl] {
        followControl();
        updateUnit();
    });

    // Without such a unit in the group the filter stays null: the share stays empty and the
    // spectrum gets no data.
    if (auto* unit = groupEngine().effect<Kivo::GroupFilter>(FXId::filter))
        filter = &unit->module;
    if (filter != nullptr)
        spectrumShare =
            DisplayShare(filter, [shown = filter](bool on) { shown->setTapEnabled(on); });
    visualizer.setFilter(filter);
}

// Asks for the tap and shows the picture together, so neither is left on without the other.
void GUI_FX_Multi_Filter::showSpectrum(bool shown) {
    spectrumShare.want(shown);
    spectrum.setVisible(shown);
}

// Only gives the tap up; the next full tick of an enabled unit asks for it again.
void GUI_FX_Multi_Filter::componentVisibilityChanged() {
    if (!isShowing())
        showSpectrum(false);
}

void GUI_FX_Multi_Filter::updateDisplay() {
    if (!isUnitEnabled())
        return;
    visualizer.refresh();
    showSpectrum(true);
    if (filter != nullptr)
        spectrum.update(filter->getTap());
}

void GUI_FX_Multi_Filter::updateDisplayLimited() {
    if (!isUnitEnabled())
        return;
    visualizer.refresh();
    showSpectrum(false);
}

void GUI_FX_Multi_Filter::skinChanged() {
    GUI_FX_Base::skinChanged();
    colourSpectrum(spectrum, visualizer, spectrumAlpha);
}
