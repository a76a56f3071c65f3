// Segmented selectors, value bars and number fields.

#include "gallery/sheets/SampleRows.h"
#include "ui/widgets/sliders/GUI_MultiSlider.h"
#include "ui/widgets/sliders/GUI_NumberSlider.h"

namespace Kivo::gallery {
namespace {

// Returns a new component that the caller has to take over. The optional last argument is for the
// sample that shows fitted names.
juce::Component* makeSelector(const char* items, double value, bool fitted = false) {
    auto* slider = new GUI_MultiSlider("Speed");
    slider->setItems(items);
    slider->setValue(value, juce::dontSendNotification);
    slider->fittedText = fitted;
    return slider;
}

juce::Component* makeBar(double minimum, double value, float modulation) {
    auto* slider = new GUI_MultiSlider("Amount");
    // Values move in whole steps up to 100. A minimum of -100 puts zero in the middle and gives
    // the bipolar sample.
    slider->setRange(minimum, 100.0, 1.0);
    slider->setValue(value, juce::dontSendNotification);
    slider->setModulationValue(modulation);
    return slider;
}

juce::Component* makeNumber(double value, bool withArrows) {
    auto* slider = new GUI_NumberSlider("Transpose");
    // The field covers two octaves either way if read as semitones, in whole steps from -24 to 24.
    slider->setRange(-24.0, 24.0, 1.0);
    slider->setValue(value, juce::dontSendNotification);
    slider->setShowArrows(withArrows);
    return slider;
}

/// Opens the slider's field for typing once the sheet has placed it.
template <typename Slider>
juce::Component* typing(Slider* slider, void (*open)(Slider&)) {
    // The call waits in the message queue until the code that builds the sheet has returned. The
    // SafePointer becomes null if the slider is deleted before then, and the field is not opened.
    juce::MessageManager::callAsync([safe = juce::Component::SafePointer<Slider>(slider), open] {
        if (safe != nullptr)
            open(*safe);
    });
    return slider;
}

} // namespace

std::unique_ptr<Sheet> makeSlidersSheet() {
    // The references below point into this vector, so each row is filled before the next one is
    // added.
    std::vector<SampleRow> rows;

    auto& selectors = rows.emplace_back(SampleRow{"Segmented selectors"}).samples;
    selectors += enabledAndDisabled("in a row", 180, 22,
                                    [] { return makeSelector("half | normal | double", 1); });
    selectors +=
        {{"in a column", 40, 90,
          [] { return std::unique_ptr<juce::Component>(makeSelector("1/4 | 1/8 | 1/16", 0)); }},
         {"names fitted", 150, 22, [] {
              return std::unique_ptr<juce::Component>(
                  makeSelector("forward | backward | alternate", 2, true));
          }}};

    auto& bars = rows.emplace_back(SampleRow{"Value bars"}).samples;
    bars += enabledAndDisabled("value", 150, 20, [] { return makeBar(0, 35, 0.0f); });
    // The value -40 lies between the minimum and zero, so this sample shows a bar on the negative
    // side.
    bars += {{"bipolar, from 0", 150, 20,
              [] { return std::unique_ptr<juce::Component>(makeBar(-100, -40, 0.0f)); }},
             {"modulated", 150, 20,
              [] { return std::unique_ptr<juce::Component>(makeBar(0, 50, 0.25f)); }},
             {"typing", 150, 20, [] {
                  // makeBar returns a plain Component, so the cast depends on it creating a
                  // GUI_MultiSlider. The plus turns the lambda into a function pointer, without
                  // which the template could not deduce its type.
                  return std::unique_ptr<juce::Component>(typing(
                      static_cast<GUI_MultiSlider*>(makeBar(0, 35, 0.0f)),
                      +[](GUI_MultiSlider& bar) { bar.startEditing(); }));
              }}};

    auto& numbers = rows.emplace_back(SampleRow{"Number fields"}).samples;
    numbers += enabledAndDisabled("with arrows", 36, 18, [] { return makeNumber(7, true); });
    numbers += {{"without arrows", 36, 18,
                 [] { return std::unique_ptr<juce::Component>(makeNumber(-12, false)); }},
                {"typing", 36, 18, [] {
                     // The cast relies on makeNumber in the same way and is not checked at run
                     // time, so a change of the type created there has to be made here too.
                     return std::unique_ptr<juce::Component>(typing(
                         static_cast<GUI_NumberSlider*>(makeNumber(7, true)),
                         +[](GUI_NumberSlider& number) { number.createEditor(); }));
                 }}};
    return makeSampleSheet(rows);
}

} // namespace Kivo::gallery
