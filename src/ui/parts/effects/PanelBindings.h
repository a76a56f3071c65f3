/// Everything that one effect panel has registered with the editor: bound controls, refresh
/// callbacks, modulation targets and the listeners that commit its edits. Its destructor lets go of
/// all of it, so that no panel unbinds by hand. For the message thread.
#pragma once

#include "ui/widgets/WidgetContext.h"
#include "ui/widgets/binding/BoundField.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace Kivo {
class GUI_ModulationValue;
}

class PanelBindings : private juce::Slider::Listener,
                      private juce::Button::Listener,
                      private juce::ComboBox::Listener,
                      private juce::Timer {
public:
    /// `onEdit` runs a moment after the last of a burst of edits.
    PanelBindings(Kivo::WidgetContext& context, Kivo::ModulationPage page,
                  std::function<void()> onEdit);
    ~PanelBindings() override;

    /// Shows the field in the control and stores the user's edits there.
    void bind(juce::Component& control, Kivo::BoundField field);
    /// Runs whenever the field is refreshed, by an edit, an undo or the host; with
    /// `alsoOnRefreshAll`, also at once and whenever everything is refreshed, as after a load.
    void watch(Kivo::BoundField field, std::function<void()> callback,
               bool alsoOnRefreshAll = false);
    void registerTarget(Kivo::GUI_ModulationValue& target, int index);

    /// Shows the bound fields again.
    void refreshControls();
    int getNumTargets() const { return int(targets.size()); }

    /// Edits within this time make one commit.
    static constexpr int commitDelayMs = 5;

private:
    void edited() { startTimer(commitDelayMs); }
    void timerCallback() override;
    void sliderValueChanged(juce::Slider*) override { edited(); }
    void buttonClicked(juce::Button*) override { edited(); }
    void comboBoxChanged(juce::ComboBox*) override { edited(); }

    Kivo::WidgetContext& context;
    const Kivo::ModulationPage page;
    std::function<void()> onEdit;
    std::vector<juce::Component::SafePointer<juce::Component>> bound;
    std::vector<const void*> watchedAddresses;
    std::vector<const void*> watchedRanges;
    std::vector<const Kivo::GUI_ModulationValue*> targets;
};
