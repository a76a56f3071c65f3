/*
 * Gives each knob a matching pair of text conversions, so that what it shows and what is typed
 * follow the same rules.
 */
#include "ui/pages/layers/sections/TimeDials.h"

#include "engine/Readouts.h"

#include <juce_gui_basics/juce_gui_basics.h>

void showAsEnvelopeTimes(std::initializer_list<juce::Slider*> knobs) {
    for (auto* knob : knobs) {
        knob->textFromValueFunction = [](double value) { return OSHelpers::getTimeText(value); };
        knob->valueFromTextFunction = [](const juce::String& text) {
            return OSHelpers::parseTimeText(text);
        };
    }
}
