/// A button that draws nothing: a click area over something that draws itself, such as a section's
/// title, which takes only the plain click. For the message thread.
#pragma once

#include "ui/widgets/buttons/PrimaryClickOnly.h"

namespace Kivo {

class GUI_InvisibleButton : public PrimaryClickOnly<juce::Button> {
public:
    explicit GUI_InvisibleButton(const juce::String& name) : PrimaryClickOnly(name) {}

    void paintButton(juce::Graphics&, bool, bool) override {}
};

} // namespace Kivo
