// How a section panel sets up each kind of control it is given: one row per kind, tried in
// order, so that a kind must come before the kinds it derives from.

#include "modulation/ShortLabels.h"
#include "ui/widgets/WidgetContext.h"
#include "ui/widgets/binding/MoraRadioButton.h"
#include "ui/widgets/buttons/GUI_ToggleButton.h"
#include "ui/widgets/buttons/GUI_iOSToggle.h"
#include "ui/widgets/dials/GUI_Dial.h"
#include "ui/widgets/groups/GUI_ComponentGroup.h"
#include "ui/widgets/labels/GUI_Card.h"
#include "ui/widgets/labels/GUI_DecorativeLine.h"
#include "ui/widgets/menus/GUI_DropdownMenu.h"
#include "ui/widgets/sliders/GUI_NumberSlider.h"

namespace Kivo {

// A struct, so that the group can name it as a friend: the set-ups call private members such as
// addCaption and destinationOf. They only configure and place a widget; createControl ties it to
// its field afterwards.
struct ControlSetups {
    using Group = GUI_ComponentGroup;
    using Control = Group::Control;

    /// Where a bipolar control holds at 0, as a share of its travel.
    static constexpr double centreDetentWidth = 0.15;
    static constexpr int smallButtonSize = 20;
    static constexpr int effectToggleHeight = 24; ///< an effect toggle is a dial cell wide
    static constexpr int numberWidth = 36, numberHeight = 18;
    static constexpr int bipolarTicks = 3, unipolarTicks = 2;

    /// False when the widget is not a Widget.
    using Setup = bool (*)(Group&, juce::Component&, const Control&, juce::Component&);

    // The set-up is a template argument, so that every kind yields a function of the same Setup
    // type for the table. The cast also accepts derived classes: a GUI_NumberSlider or GUI_Dial
    // listed after juce::Slider would match that row and get neither range nor size.
    template <typename Widget, void (*setUp)(Group&, Widget&, const Control&, juce::Component&)>
    static bool row(Group& group, juce::Component& widget, const Control& control,
                    juce::Component& container) {
        auto* typed = dynamic_cast<Widget*>(&widget);
        if (typed != nullptr)
            setUp(group, *typed, control, container);
        return typed != nullptr;
    }

    // A step of 0 makes the slider continuous, which a float field needs; other fields move by the
    // row's step. The range has to be in place before a value is set, because a juce::Slider
    // limits values to the range it has.
    static void setRange(juce::Slider& slider, const Control& control) {
        const double step = control.field.kind() == FieldKind::float32 ? 0.0 : control.step;
        slider.setRange(control.minimum, control.maximum, step);
    }

    static void numberSlider(Group& group, GUI_NumberSlider& slider, const Control& control,
                             juce::Component& container) {
        group.bindings.commitEdits(slider);
        setRange(slider, control);
        // A plain double-click opens the number field instead.
        slider.setDoubleClickReturnValue(true, control.defaultValue,
                                         juce::ModifierKeys::altModifier);
        // Only a range that reaches below 0 gets the hold at 0: -64..63 does, 0..127 does not.
        if (control.minimum < 0)
            slider.setDefaultValue(0.0, centreDetentWidth);
        slider.setSize(numberWidth, numberHeight);
        container.addAndMakeVisible(slider);
        group.addCaption(&slider, control, container);
    }

    static void dial(Group& group, GUI_Dial& dial, const Control& control,
                     juce::Component& container) {
        // A destination of 0 means that nothing can modulate the dial. It then takes the other
        // style and a fixed tick count, and is not registered as a modulation target below.
        const int destination = group.destinationOf(control);
        const bool modulatable = destination != 0;
        dial.setStyleName(modulatable ? "editor" : "editorNonMod");
        if (!modulatable)
            dial.getBackground().setTickCount(control.minimum < 0 ? bipolarTicks : unipolarTicks);
        group.bindings.commitEdits(dial);
        setRange(dial, control);
        if (control.minimum < 0)
            dial.setDefaultValue(0.0, centreDetentWidth);
        // The dial's background draws the name itself, so no label is made and getCaption returns
        // null for a dial.
        if (control.name.isNotEmpty())
            dial.getBackground().setText(getShortParameterLabel(control.name));
        // The cell size is read once, here, so a section that changes dialCellSize has to do so
        // before it adds its controls. The default of 40 gives a dial of 38.
        const int side = group.dialCellSize - 2;
        dial.setSize(side, side);
        container.addAndMakeVisible(dial);
        if (modulatable)
            group.bindings.registerTarget(dial, destination);
        if (auto* slot = group.learnSlotOf(control))
            dial.setMidiLearnTarget(group.context.getEngine(), slot);
    }

    static void dropdown(Group& group, GUI_DropdownMenu& menu, const Control& control,
                         juce::Component& container) {
        container.addAndMakeVisible(menu);
        group.bindings.commitEdits(menu);
        group.addCaption(&menu, control, container);
    }

    /// A click commits only what the binder stored. A button of a field of its own (a menu, a
    /// chooser, a view, a solo) acts through its own handler, which commits what it changes, so
    /// that its click costs the engine no update.
    static void commitClicksIfBound(Group& group, juce::Button& button, const Control& control) {
        if (control.field.isSet())
            group.bindings.commitEdits(button);
    }

    static void radioButton(Group& group, MoraRadioButton& button, const Control& control,
                            juce::Component& container) {
        button.setButtonText(control.name);
        // The row's default value serves as the value this button stands for, so buttons that
        // share a field need different defaults, such as 0, 1 and 2.
        button.radioValue = control.defaultValue;
        container.addAndMakeVisible(button);
        commitClicksIfBound(group, button, control);
    }

    static void iosToggle(Group& group, GUI_iOSToggle& toggle, const Control& control,
                          juce::Component& container) {
        toggle.setButtonText(control.name);
        container.addAndMakeVisible(toggle);
        commitClicksIfBound(group, toggle, control);
    }

    static void button(Group& group, juce::Button& button, const Control& control,
                       juce::Component& container) {
        // Comes before the test for a parent, so that a bound button which is already placed still
        // commits its clicks.
        commitClicksIfBound(group, button, control);
        // A button that already has a parent stays there and keeps its text, size and toggling;
        // adding it to the container would move it.
        if (button.getParentComponent() != nullptr)
            return;
        container.addAndMakeVisible(button);
        // A button without a field stays a momentary one, as there is no stored state for it to
        // show.
        if (control.field.isSet())
            button.setClickingTogglesState(true);
        button.setButtonText(control.name);
        // The caption label is hidden from accessibility clients, so the button has to carry the
        // name itself.
        button.setTitle(control.name);
        if (dynamic_cast<GUI_FX_Toggle*>(&button) != nullptr)
            button.setSize(group.dialCellSize, effectToggleHeight);
        else
            button.setSize(smallButtonSize, smallButtonSize);
        group.addCaption(&button, control, container);
    }

    // A plain slider keeps the range and size it came with: the row's limits are not applied and
    // no caption is made.
    static void slider(Group& group, juce::Slider& slider, const Control&,
                       juce::Component& container) {
        container.addAndMakeVisible(slider);
        group.bindings.commitEdits(slider);
    }

    // Gets no caption, so names such as line1 from addLines do not appear as text.
    static void line(Group&, GUI_DecorativeLine& line, const Control&, juce::Component& container) {
        container.addAndMakeVisible(line);
    }

    static void numeric(Group& group, MoraNumericComponent& numeric, const Control& control,
                        juce::Component& container) {
        group.bindings.commitEdits(numeric);
        // A card that is also a numeric component matches this row before the card row, so it has
        // to be hidden from accessibility clients here too.
        if (dynamic_cast<GUI_Card*>(&numeric) != nullptr)
            numeric.setAccessible(false);
        container.addAndMakeVisible(numeric);
        group.addCaption(&numeric, control, container);
    }

    static void card(Group& group, GUI_Card& card, const Control& control,
                     juce::Component& container) {
        card.setAccessible(false);
        container.addAndMakeVisible(card);
        group.addCaption(&card, control, container);
    }

    // Takes whatever no earlier row matched. It does not call commitEdits, so a new kind of
    // control that the user edits needs a row of its own above this one.
    static void other(Group& group, juce::Component& widget, const Control& control,
                      juce::Component& container) {
        container.addAndMakeVisible(widget);
        group.addCaption(&widget, control, container);
    }

    // clang-format off
    static constexpr Setup rows[] = {
        row<GUI_NumberSlider, numberSlider>,
        row<GUI_Dial, dial>,
        row<GUI_DropdownMenu, dropdown>,
        row<MoraRadioButton, radioButton>,
        row<GUI_iOSToggle, iosToggle>,
        row<juce::Button, button>,
        row<juce::Slider, slider>,
        row<GUI_DecorativeLine, line>,
        row<MoraNumericComponent, numeric>,
        row<GUI_Card, card>,
        row<juce::Component, other>,
    };
    // clang-format on
};

void GUI_ComponentGroup::createControl(const Control& control) {
    // Looked up first because this may create the page, and the pages before it, that the row
    // names.
    auto& container = containerFor(control);
    if (control.control != nullptr)
        control.control->setName(control.name);
    // Runs before the test for a control, so that a row with a field but no widget can still grey
    // pages.
    watchNextPages(control);

    if (control.control == nullptr) {
        // A caption alone: nothing to bind or listen to.
        addCaption(nullptr, control, container);
        return;
    }
    // The first match ends the search. The last row accepts any component, so every widget gets
    // exactly one set-up.
    for (const auto setUp : ControlSetups::rows)
        if (setUp(*this, *control.control, control, container))
            break;
    // Binding comes last, when the range, the radio value and the toggling that the set-up gives
    // are in place.
    if (control.field.isSet())
        bindings.bind(*control.control, control.field);
}

} // namespace Kivo
