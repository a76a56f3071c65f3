/*
 * Ties a section to one oscillator slot and converts a few stored control values to shown text and
 * back. The accessors look their record up in the editor's image at each call, so no reference to
 * it is kept here. The text functions come in pairs, and each pair must use the same factor or
 * offset both ways.
 */
#include "ui/parts/oscillators/sections/OscSection.h"
#include "model/preset/Preset.h"

#include "base/text/TypedNumbers.h"
#include "model/preset/Instance.h"
#include "ui/editor/EditorContext.h"
#include "ui/widgets/headers/GUI_SectionHeader.h"

#include <cmath>

#include <algorithm>

namespace {

constexpr int voicesOffset = 2; ///< the stored 0 plays two copies
constexpr double speedScale = 100.0;
constexpr int chanceRange = 127, percent = 100;
constexpr double chanceFactor = 1.27;

} // namespace

OscSection::OscSection(EditorContext& context, int oscillator, Style style,
                       const juce::String& caption, bool headerSwitch)
    : GUI_ComponentGroup(context, style, caption, headerSwitch, oscillator), editor(context),
      slot(oscillator) {
    getHeader().setVisible(true);
    describeOscillatorFields(context.image(), context.instanceRecords().midiLearn, oscillator);
}

OscSection::~OscSection() {
    unbindControls();
}

OSC_PRESET& OscSection::record() const {
    return editor.image().oscillators[size_t(slot)];
}

OSC_NAME_PRESET& OscSection::name() const {
    return editor.image().oscillatorNames[size_t(slot)];
}

CLOUD_PRESET& OscSection::cloudRecord() const {
    return editor.image().cloud[size_t(slot)];
}

RETRO_PRESET& OscSection::retroRecord() const {
    return editor.image().retro[size_t(slot)];
}

GRAIN_PRESET& OscSection::grainRecord() const {
    return editor.image().grain[size_t(slot)];
}

Kivo::GUI_ComponentGroup::Control OscSection::headerSwitch(uint8_t& field) {
    return {.control = &getHeader(),
            .field = Kivo::BoundField::onOff(field),
            .maximum = 1,
            .enablesPages = 1};
}

// Compares the whole stored path with each name, so a partial match does not count and an empty
// list gives false.
bool OscSection::playsWaveform(std::initializer_list<const char*> waveforms) const {
    const auto path = name().path.view();
    return std::ranges::any_of(waveforms, [&](const char* waveform) { return path == waveform; });
}

namespace OscTexts {

juce::String voicesText(double value) {
    return juce::String(juce::roundToInt(value) + voicesOffset);
}

// Typing "4" stores 2. No range is applied here: "1" gives -1.
double voicesFromText(const juce::String& text) {
    return Kivo::typedValue(text) - voicesOffset;
}

juce::String speedText(double value) {
    return juce::String(value / speedScale, 1);
}

double speedFromText(const juce::String& text) {
    return Kivo::typedValue(text) * speedScale;
}

// A value of 64 gives 6400 / 127, which integer division cuts to "50%".
juce::String chanceText(double value) {
    // Whole numbers, so that 127 reads 100 and not 99.99...
    return juce::String(int(std::trunc(value)) * percent / chanceRange) + "%";
}

// Typing 50 gives 63.5; the fraction is kept here.
double chanceFromText(const juce::String& text) {
    return Kivo::typedValue(text) * chanceFactor;
}

} // namespace OscTexts
