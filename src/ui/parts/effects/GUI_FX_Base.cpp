/*
 * Connects the controls of one effect unit to its preset record and to the engine. Derived panels
 * hand their controls to addControl() and addDropdown(), which set them up, put them on `content`
 * and bind them to fields; a watched field then calls updateUnit() or reapply(), so that the
 * engine takes up the change. The record is looked up through the group index at each access and
 * not kept. skinChanged() sets colours on the panel itself, where children that search their
 * parents find them.
 */
#include "ui/parts/effects/GUI_FX_Base.h"

#include "engine/OS.h"
#include "modulation/DestIndex.h"
#include "modulation/ShortLabels.h"
#include "ui/editor/EditorContext.h"
#include "ui/graphics/Colours.h"
#include "ui/widgets/binding/FieldDescriptor.h"
#include "ui/widgets/buttons/PathButton.h"
#include "ui/widgets/dials/GUI_Dial.h"
#include "ui/widgets/envelopes/GUI_Cursors.h"
#include "ui/widgets/menus/GUI_DropdownMenu.h"
#include "ui/widgets/scopes/GUI_AudioVisualization.h"
#include "ui/widgets/visuals/GUI_FX_Visualization.h"

namespace {

/// Where a bipolar dial holds at 0, as a share of its travel.
constexpr double centreDetentWidth = 0.15;
constexpr int bipolarTicks = 3, unipolarTicks = 2;
/// The drop-downs of the panels use the small menu font.
constexpr auto dropdownFontStyle = Kivo::FontStyle::fxDropDown;

juce::String withoutDigits(const juce::String& name) {
    return name.removeCharacters("0123456789");
}

} // namespace

// The movement watcher comes after SkinnedComponent among the bases, so `this` is already a
// component when it is passed on.
GUI_FX_Base::GUI_FX_Base(EditorContext& editorContext, PageId pageId, FXId editedUnit,
                         int groupIndex, const juce::String& name, int accentId)
    : SkinnedComponent(name), ComponentMovementWatcher(this), context(editorContext), page(pageId),
      unit(editedUnit), group(groupIndex), accentColourId(accentId),
      cursors(Kivo::GUI_Cursors::getInstance()),
      bindings(editorContext, Kivo::ModulationPage(int(pageId)), {}) {
    // The digits go so that numbered units share one ID: a name such as "eq2" gives "eq".
    setComponentID(withoutDigits(name));
}

GUI_FX_Base::~GUI_FX_Base() = default;

FX_CHAIN_PRESET& GUI_FX_Base::chain() {
    return os().image().fxGroups[size_t(Kivo::fxGroupIndex(group))].chain;
}

OS& GUI_FX_Base::os() {
    return context.getOS();
}

FXGroupEffects& GUI_FX_Base::groupEngine() {
    return context.getFxGroupForDisplay(Kivo::fxGroupIndex(group));
}

bool GUI_FX_Base::isUnitEnabled() const {
    // chain() is not const because it hands out a writable record; this call only reads it.
    auto& self = const_cast<GUI_FX_Base&>(*this);
    return OSHelpers::FX::isEnabled(self.chain(), unit);
}

void GUI_FX_Base::updateUnit() {
    os().updateFxUnit(Kivo::fxGroupIndex(group), unit);
}

void GUI_FX_Base::bindUnitSwitch(juce::Button& button) {
    auto* enabled = OSHelpers::FX::getPresetData(chain(), unit);
    // A unit without preset data has nothing to switch, and the button stays unbound.
    if (enabled == nullptr)
        return;
    button.setClickingTogglesState(true);
    const auto field = Kivo::BoundField::onOff(*enabled);
    bindings.bind(button, field);
    // The engine is updated first, then the panel reads the record again and shows the new state.
    bindings.watch(field, [this] {
        updateUnit();
        refreshFromRecord();
    });
}

void GUI_FX_Base::addControls(std::initializer_list<Control> controls) {
    for (const auto& control : controls)
        addControl(control);
}

// Sets up one control by its kind, then shows it and binds it. The row points to the control
// without owning it, so the pointer must not be null and the control must outlive the panel's use
// of it.
void GUI_FX_Base::addControl(const Control& row) {
    auto& control = *row.control;
    const auto caption = Kivo::getShortParameterLabel(row.name);
    control.setName(row.name);
    control.setTitle(row.name);

    // The Kivo types are tested before the general JUCE ones, so a dial or menu that also passes
    // as a slider or button still takes its own branch.
    if (auto* dial = dynamic_cast<Kivo::GUI_Dial*>(&control)) {
        dial->setNameAndLabel(row.name, caption);
        dial->setTooltip(row.name);
        dial->setScrollWheelEnabled(false);
        dial->setRange(row.minimum, row.maximum, row.step);
        dial->setTextValueSuffix(row.suffix);
        // A negative minimum marks a bipolar dial: -12 to 12 gets 0 as its default, with a detent
        // there, while 0 to 100 gets no default here.
        if (row.minimum < 0.0)
            dial->setDefaultValue(0.0, centreDetentWidth);
        auto& engine = os();
        const auto fields = Kivo::FieldDescriptor::ofEffectGroup(
            engine.image(), engine.instanceRecords().midiLearn, Kivo::fxGroupIndex(group));
        const int destination = fields.destinationOf(row);
        // Destination 0 means that modulation cannot reach the parameter; such a dial gets another
        // style and tick marks, and is not registered as a target.
        const bool modulatable = destination != 0;
        dial->setStyleName(modulatable ? "routing" : "routingNonMod");
        if (modulatable)
            bindings.registerTarget(*dial, destination);
        else
            dial->getBackground().setTickCount(row.minimum < 0.0 ? bipolarTicks : unipolarTicks);
        // A parameter without a learn slot gives null, and its dial is left without MIDI learn.
        if (auto* slot = fields.learnSlotOf(row))
            dial->setMidiLearnTarget(context.getEngine(), slot);
    } else if (auto* menu = dynamic_cast<Kivo::GUI_DropdownMenu*>(&control)) {
        menu->setScrollWheelEnabled(false);
    } else if (auto* slider = dynamic_cast<juce::Slider*>(&control)) {
        // The range must be in place before the binding below, as a juce::Slider clamps its value
        // to the range it has.
        slider->setRange(row.minimum, row.maximum, row.step);
        slider->setScrollWheelEnabled(false);
    } else if (auto* button = dynamic_cast<juce::Button*>(&control)) {
        button->setButtonText(caption);
        button->setClickingTogglesState(true);
    }

    // Inside a scrolling viewport a drag on the control should move the control and not the view.
    control.setViewportIgnoreDragFlag(true);
    content->addAndMakeVisible(control);
    // A row without a field is shown but left unbound, so its panel has to read and set the
    // control itself.
    if (!row.field.isSet())
        return;
    bindings.bind(control, row.field);
    // Only rows marked for it call reapply(); for the others the binding is enough.
    if (row.reapplies)
        bindings.watch(row.field, [this] { reapply(); });
}

// Leaves the menu unbound; the overload with a field builds on this one and adds the binding.
void GUI_FX_Base::addDropdown(Kivo::GUI_DropdownMenu& menu, const juce::String& name,
                              const juce::String& items, int columns) {
    menu.setName(name);
    menu.setTitle(name);
    menu.addItems(items);
    menu.numColumns = columns;
    menu.setScrollWheelEnabled(false);
    menu.fontStyle = dropdownFontStyle;
    content->addAndMakeVisible(menu);
}

void GUI_FX_Base::addDropdown(Kivo::GUI_DropdownMenu& menu, const juce::String& items,
                              std::span<const ValueName> names, Kivo::BoundField field) {
    addDropdown(menu, "type", items, 1);
    // Maps the shown values to the stored ones, which may differ. The entries and the mapping are
    // complete before bind(), so that the bound value can be shown correctly from the start.
    for (const auto& name : names)
        menu.addValueMapping(name.shown, name.stored);
    bindings.bind(menu, field);
}

void GUI_FX_Base::colourSpectrum(Kivo::GUI_AudioVisualization& spectrum,
                                 const Kivo::GUI_FX_Visualization& curve, float alpha) {
    // The spectrum paints its colour opaque, so the fill's transparency is mixed in here.
    using Spectrum = Kivo::GUI_AudioVisualization;
    const auto ground = findColour(Kivo::Colour::containerFG, true);
    // Multiplies the two transparencies: an alpha of 0.5 over a fill of 0.4 gives a share of 0.2.
    const float share = alpha * curve.getFillColour(true, 1.0f).getFloatAlpha();
    spectrum.setColour(Spectrum::drawColour1Id,
                       Kivo::blendColours(ground, curve.getLineColour(true, 1.0f), share));
    // The disabled colour sits at a fixed offset from the enabled one and uses the same share,
    // with the curve's disabled line colour.
    spectrum.setColour(Spectrum::drawColour1Id + Spectrum::disabledOffset,
                       Kivo::blendColours(ground, curve.getLineColour(false, 1.0f), share));
}

void GUI_FX_Base::addVisualizer(juce::Component& display) {
    display.setName("vis");
    display.setAccessible(false);
    content->addAndMakeVisible(display);
}

void GUI_FX_Base::addDecoration(juce::Component& component) {
    component.setAccessible(false);
    content->addAndMakeVisible(component);
}

// skinChanged() gives these two colours the text box colour again, so a panel that wants them
// transparent has to call this after it.
void GUI_FX_Base::makeComboBoxTransparent() {
    setColour(juce::ComboBox::backgroundColourId, juce::Colours::transparentBlack);
    setColour(juce::ComboBox::buttonColourId, juce::Colours::transparentBlack);
}

juce::MouseCursor GUI_FX_Base::getMouseCursor() {
    // The position is relative to the panel, so the strip at its top shows the hand, and the rest
    // keeps the inherited cursor.
    if (getMouseXYRelative().y < titleStripHeight)
        return cursors->getHandRock();
    return SkinnedComponent::getMouseCursor();
}

void GUI_FX_Base::skinChanged() {
    using namespace Kivo;
    // Looked up without asking the parents, unlike the colours below, so that an accent set on an
    // enclosing component is not picked up.
    setColour(Colour::accent, findColour(accentColourId, false));

    const auto title = findColour(Colour::groupTitleLabel, true);
    const auto back = findColour(Colour::groupTitleBackground, true);
    const auto ground = findColour(Colour::groupBackground, true);
    using Ids = PathButton::ColourIds;
    // The icon takes the ground colour while the button is off and the title colour while it is
    // on; the over states shift the blend so that hovering shows.
    setColour(Ids::backgroundOffColourId, blendColours(back, ground, 0.8f));
    setColour(Ids::iconOffColourId, ground);
    setColour(Ids::backgroundOffOverColourId, blendColours(back, ground, 0.5f));
    setColour(Ids::iconOffOverColourId, blendColours(title, ground, 0.6f));
    setColour(Ids::backgroundOnColourId, back);
    setColour(Ids::iconOnColourId, title);
    setColour(Ids::backgroundOnOverColourId, blendColours(back, title, 0.25f));
    setColour(Ids::iconOnOverColourId, title);

    const auto box = findColour(Colour::textbox, true);
    const auto text = findColour(Colour::text, true);
    // Set on the panel and not on each menu, so one change of skin reaches the menus that look up
    // their colours through their parents.
    setColour(juce::ComboBox::backgroundColourId, box);
    setColour(juce::ComboBox::buttonColourId, box);
    setColour(juce::ComboBox::outlineColourId, juce::Colours::transparentBlack);
    setColour(juce::ComboBox::focusedOutlineColourId, juce::Colours::transparentBlack);
    setColour(juce::ComboBox::textColourId, text);
    setColour(juce::ComboBox::arrowColourId, text);
    setColour(Colour::outlineButtonOn, text);
}
