/*
 * Ties a panel's controls to the editor's binder and gathers its edits into commits. Any change of
 * a bound slider, button or combo box restarts one short timer, and its expiry runs the panel's
 * callback and then commits. Whatever is registered here is also noted in a list, which the
 * destructor walks to take it back.
 */
#include "ui/parts/effects/PanelBindings.h"

#include "ui/widgets/binding/MoraDirectMemory.h"

PanelBindings::PanelBindings(Kivo::WidgetContext& widgetContext, Kivo::ModulationPage targetPage,
                             std::function<void()> editCallback)
    : context(widgetContext), page(targetPage), onEdit(std::move(editCallback)) {}

PanelBindings::~PanelBindings() {
    stopTimer();
    auto& binder = context.getDirectMemory();
    // A control may be destroyed before its panel's bindings; its safe pointer is then null and
    // there is nothing left to unhook.
    for (auto& control : bound) {
        auto* widget = control.getComponent();
        if (widget == nullptr)
            continue;
        binder.remove(*widget);
        if (auto* slider = dynamic_cast<juce::Slider*>(widget))
            slider->removeListener(this);
        else if (auto* box = dynamic_cast<juce::ComboBox*>(widget))
            box->removeListener(this);
        else if (auto* button = dynamic_cast<juce::Button*>(widget))
            button->removeListener(this);
    }
    for (const auto* address : watchedAddresses)
        binder.removeRefreshCallback(this, address);
    for (const auto* start : watchedRanges)
        binder.removeComponentCallbacks(this, start);
    for (const auto* target : targets)
        context.unregisterModulationTarget(target, page);
}

void PanelBindings::bind(juce::Component& control, Kivo::BoundField field) {
    if (auto* slider = dynamic_cast<juce::Slider*>(&control))
        slider->addListener(this);
    else if (auto* box = dynamic_cast<juce::ComboBox*>(&control))
        box->addListener(this);
    else if (auto* button = dynamic_cast<juce::Button*>(&control))
        button->addListener(this);
    context.getDirectMemory().add(control, field);
    bound.emplace_back(&control);
}

void PanelBindings::watch(Kivo::BoundField field, std::function<void()> callback,
                          bool alsoOnRefreshAll) {
    context.getDirectMemory().addRefreshCallback(std::move(callback), this, field,
                                                 alsoOnRefreshAll);
    // The address is the key, together with `this`, by which the destructor removes the callback.
    watchedAddresses.push_back(field.address);
}

void PanelBindings::registerTarget(Kivo::GUI_ModulationValue& target, int index) {
    // Index 0 registers nothing, so such a control does not count in `getNumTargets` either.
    if (index == 0)
        return;
    context.registerModulationTarget(target, index, page);
    targets.push_back(&target);
}

void PanelBindings::refreshControls() {
    auto& binder = context.getDirectMemory();
    for (auto& control : bound)
        if (auto* widget = control.getComponent())
            binder.mapToDisplay(*widget);
}

void PanelBindings::timerCallback() {
    // JUCE timers repeat, so this makes it a single shot. Stopping before `onEdit` lets an edit
    // made inside the callback start a new delay.
    stopTimer();
    if (onEdit)
        onEdit();
    context.commit();
}
