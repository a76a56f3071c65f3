/*
 * Each bound control is registered twice: with the direct memory, which carries the value between
 * control and field, and with this object, which listens only to learn that something changed.
 * Every listener call triggers the same async update, so a burst of changes ends in one commit.
 * The lists remember what was registered, so that releaseAll can undo it.
 */
#include "ui/pages/modulation/BoundControls.h"

#include "ui/editor/EditorContext.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

BoundControls::BoundControls(EditorContext& context) : editor(context) {}

BoundControls::~BoundControls() {
    releaseAll();
}

// A control of another kind is bound as well, but its changes trigger no commit here.
void BoundControls::bind(juce::Component& control, Kivo::BoundField field) {
    editor.getDirectMemory().add(control, field);
    if (auto* button = dynamic_cast<juce::Button*>(&control))
        button->addListener(this);
    else if (auto* slider = dynamic_cast<juce::Slider*>(&control))
        slider->addListener(this);
    else if (auto* box = dynamic_cast<juce::ComboBox*>(&control))
        box->addListener(this);
    controls.emplace_back(&control);
}

void BoundControls::onRefresh(Kivo::BoundField field, std::function<void()> callback) {
    editor.getDirectMemory().addRefreshCallback(std::move(callback), this, field, false);
    refreshAddresses.push_back(field.address);
}

void BoundControls::onEdit(Kivo::BoundField field, std::function<void()> callback) {
    editor.getDirectMemory().addEditCallback(std::move(callback), this, field, false);
    editAddresses.push_back(field.address);
}

void BoundControls::releaseAll() {
    // A commit that is still pending is dropped, not run.
    cancelPendingUpdate();
    auto& binder = editor.getDirectMemory();
    for (const auto& control : controls) {
        // The safe pointer reads null once its control is deleted.
        if (control == nullptr)
            continue;
        binder.remove(*control);
        if (auto* button = dynamic_cast<juce::Button*>(control.getComponent()))
            button->removeListener(this);
        else if (auto* slider = dynamic_cast<juce::Slider*>(control.getComponent()))
            slider->removeListener(this);
        else if (auto* box = dynamic_cast<juce::ComboBox*>(control.getComponent()))
            box->removeListener(this);
    }
    controls.clear();
    for (const auto* address : refreshAddresses)
        binder.removeRefreshCallback(this, address);
    for (const auto* address : editAddresses)
        binder.removeEditCallback(this, address);
    refreshAddresses.clear();
    editAddresses.clear();
}

void BoundControls::handleAsyncUpdate() {
    if (commitEdit)
        commitEdit();
    else
        editor.commit();
}
