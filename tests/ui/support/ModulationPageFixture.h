/// The product's editor opened on the modulation page, and the edits that its tests make as the
/// user makes them.
#pragma once

#include "support/MessageLoop.h"
#include "ui/editor/EditorFixture.h"
#include "ui/pages/modulation/ModulationPage.h"

#include <functional>

namespace Kivo::test {

struct ModulationPageTest : EditorTest {
    ModulationPageTest() {
        openEditor();
        front().showPage(PageId::modulation);
        page = dynamic_cast<GUI_Modulation*>(&front().getPage(PageId::modulation).getComponent());
    }

    GUI_Modulation* page = nullptr;
};

inline void setSlider(juce::Slider& slider, double value) {
    slider.setValue(value, juce::sendNotificationSync);
}
inline void pickItem(juce::ComboBox& box, int id) {
    box.setSelectedId(id, juce::sendNotificationSync);
}
inline void toggle(juce::Button& button) {
    button.triggerClick();
    pumpMessages(20);
}

/// The same edits, kept for a table of cases.
inline std::function<void()> slide(juce::Slider& slider, double value) {
    return [&slider, value] { setSlider(slider, value); };
}
inline std::function<void()> pick(juce::ComboBox& box, int id) {
    return [&box, id] { pickItem(box, id); };
}
inline std::function<void()> click(juce::Button& button) {
    return [&button] { toggle(button); };
}

} // namespace Kivo::test
