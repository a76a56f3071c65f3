/// The time texts of the envelope knobs of the layer sections: 0..127 shown as "971 ms" or
/// "1.9 s", and a typed time read back ("0.5", "915 ms"). For the message thread.
#pragma once

#include <initializer_list>

namespace juce {
class Slider;
}

void showAsEnvelopeTimes(std::initializer_list<juce::Slider*> knobs);
