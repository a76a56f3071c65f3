/*
 * Builds all sections for one slot up front and lets the layout documents of the oscillator type
 * decide which appear. Changes reach it in two ways: the watched fields call `updateLayout()`, and
 * `refresh()` shows all values again before it does the same. The layout is applied only when the
 * type's index or the size differs from the last time, so repeated calls cost little.
 */
#include "ui/parts/oscillators/GUI_OscItem.h"
#include "model/preset/Preset.h"

#include "ui/editor/EditorContext.h"
#include "ui/graphics/Colours.h"
#include "ui/parts/oscillators/OscItemParts.h"
#include "ui/parts/oscillators/OscLayouts.h"
#include "ui/parts/oscillators/sections/OscSections.h"
#include "ui/widgets/headers/GUI_SectionHeader.h"

namespace {

constexpr int cardStyle = 1;

} // namespace

// `watches` is declared last in the class and is therefore destroyed first, before the sections
// and the layout that its callback uses.
GUI_OscItem::GUI_OscItem(int oscillator, EditorContext& context)
    : slot(oscillator), editor(context), frame1(std::make_unique<Kivo::GUI_ComponentGroup>(
                                             context, cardStyle, "frame1", false, oscillator)),
      main(std::make_unique<GUI_OSC>(oscillator, context)),
      mod(std::make_unique<GUI_Mod>(oscillator, context)),
      unison(std::make_unique<GUI_Unison>(oscillator, context)),
      ranges(std::make_unique<GUI_Ranges>(oscillator, context)),
      shift(std::make_unique<GUI_Shift>(oscillator, context)),
      phase(std::make_unique<GUI_Phase>(oscillator, context)),
      oneUp(std::make_unique<GUI_1UP>(oscillator, context)),
      pitch(std::make_unique<GUI_TPitch>(oscillator, context)),
      timestretch(std::make_unique<GUI_Timestretch>(oscillator, context)),
      wavetable(std::make_unique<GUI_WavetablePhase>(oscillator, context)),
      polygonal(std::make_unique<GUI_Polygonal>(oscillator, context)),
      sample(makeOscSampleSection(oscillator, context)), fm(makeOscFmSection(oscillator, context)),
      cloud(std::make_unique<GUI_Cloud>(oscillator, context)),
      retro(std::make_unique<GUI_Retro>(oscillator, context)),
      grain(std::make_unique<GUI_Grain>(oscillator, context)), watches(context) {
    setName("item");
    frame1->setName("frame1");
    // The order of adding is the order of drawing: `frame1` comes first and lies behind the
    // sections.
    for (juce::Component* child : std::initializer_list<juce::Component*>{
             frame1.get(), main.get(), mod.get(), phase.get(), shift.get(), unison.get(),
             oneUp.get(), ranges.get(), pitch.get(), timestretch.get(), sample.get(), fm.get(),
             polygonal.get(), cloud.get(), retro.get(), grain.get(), wavetable.get()})
        addAndMakeVisible(*child);

    auto& record = editor.image().oscillators[size_t(slot)];
    watches.watch({Kivo::BoundField(editor.image().oscillatorNames[size_t(slot)].path),
                   Kivo::BoundField(record.tempoSync), Kivo::BoundField(record.stretchMode)},
                  [this] { updateLayout(); });

    // The sample view marks the start-phase range while either end is dragged.
    for (auto* dial : {&phase->min, &phase->max}) {
        dial->onDragStart = [this] { sample->showSampleHighlight(); };
        dial->onDragEnd = [this] { sample->hideSampleHighlight(); };
    }
}

// Defined here, where the section types are complete, as the `unique_ptr` members need them to be
// for deletion.
GUI_OscItem::~GUI_OscItem() = default;

void GUI_OscItem::resized() {
    updateLayout();
}

void GUI_OscItem::updateTint() {
    // Only a skin that gives the item its own panel colour takes the oscillator's colour as tint;
    // otherwise the item shows the tint of its surroundings.
    if (!isColourSpecified(Kivo::Colour::containerFG))
        return;
    const auto colour = editor.getOscillatorColour(slot, true, false, 0.0f).first;
    // Looked up without asking the parents, so an equal tint inherited from the surroundings is
    // not taken for the item's own.
    if (findColour(Kivo::Colour::tint, false) != colour)
        setColour(Kivo::Colour::tint, colour);
}

void GUI_OscItem::updateLayout() {
    // Comes before the early return, because the oscillator's colour can change while type and
    // size stay the same.
    updateTint();
    const int index = OscLayouts::indexOfType(int(editor.image().oscillators[size_t(slot)].type));
    // The remembered bounds start empty, so the first real size always applies the documents, even
    // for index 0, which `layoutIndex` starts with. Local bounds are compared, so moving the item
    // does not count as a change.
    if (index == layoutIndex && getLocalBounds() == laidOutBounds)
        return;
    // Both are stored before the layout is applied, so a call that comes back here through
    // `resized()` with the same size ends at the test above.
    layoutIndex = index;
    laidOutBounds = getLocalBounds();
    const auto documents = OscLayouts::documentsOf(index);
    layout.setLayout({documents[0], documents[1], documents[2]});
    sample->refreshControls();
}

void GUI_OscItem::refresh() {
    for (Kivo::GUI_ComponentGroup* section : std::initializer_list<Kivo::GUI_ComponentGroup*>{
             main.get(), mod.get(), unison.get(), ranges.get(), shift.get(), phase.get(),
             oneUp.get(), wavetable.get(), polygonal.get(), pitch.get(), timestretch.get(),
             sample.get(), fm.get(), cloud.get(), retro.get(), grain.get()})
        section->refreshControls();
    // Follows the loop, so the section's controls already show the current values when their
    // enabled state is worked out.
    polygonal->updateEnabled();
    updateLayout();
}
